// The C array writer: turns a byte buffer (a logo stream) into the text of a
// C source file that declares it as one constant unsigned char array.
#pragma once

#include "engine/progress.h"

#include <QByteArray>

#include <chrono>
#include <optional>

namespace lumvo::engine {

// The declarator a C array needs from the name a user typed: "name []" stays
// as it is (a size inside the brackets too), a bare identifier "name" gets
// " []" appended; surrounding spaces are dropped. Anything else (empty, not
// a C identifier, stray characters) gives nothing: no compiler would accept it.
std::optional<QByteArray> completeArrayDeclarator(const QByteArray& typed);

// Builds the C array text for bytes: the banner, the declaration line with
// arrayName inserted unchanged, 14 entries "0xHH," per line, a closing
// "0x00" element, "};" padded with spaces so its line is at least 48 bytes
// long, and a final line break. Every line break is CR LF.
// Reports progress(0, n) first and progress(n, n) last, with the bytes done
// in between about every 16 ms of work, so that a front end on another
// thread is not flooded with reports.
QByteArray buildArrayText(const QByteArray& bytes, const QByteArray& arrayName, const ProgressCallbacks& callbacks);

// The same with another interval between two reports; an interval of zero
// reports after every block of a few thousand bytes. Lets tests observe the
// cadence without depending on the speed of the machine.
QByteArray buildArrayText(const QByteArray& bytes, const QByteArray& arrayName, const ProgressCallbacks& callbacks,
                          std::chrono::milliseconds reportInterval);

}  // namespace lumvo::engine
