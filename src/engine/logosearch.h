// Finding byte strings in a firmware image: every occurrence of a whole
// logo stream, and the boot logo itself by the rule of codec/startcodes.h,
// on Qt's byte arrays. Images run to many megabytes, so the search skips
// ahead with memchr/Horspool instead of comparing at every byte.
#pragma once

#include "codec/startcodes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace lumvo::engine {

// The two MPEG-1 start codes that open and close a video sequence.
inline const QByteArrayView kSequenceHeaderCode(lumvo::codec::kSequenceHeaderCodeBytes.data(),
                                                qsizetype(lumvo::codec::kSequenceHeaderCodeBytes.size()));
inline const QByteArrayView kSequenceEndCode(lumvo::codec::kSequenceEndCodeBytes.data(),
                                             qsizetype(lumvo::codec::kSequenceEndCodeBytes.size()));

// Offset (0-based) of the first occurrence of needle in haystack at or after
// `from`, or -1 when there is none. An empty needle is never found.
qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0);

// Offsets of every occurrence of needle in haystack, from the start, in
// increasing order and without overlap: after a match the search goes on
// behind its last byte, which is what replacing every occurrence with a
// stream of the same length needs. An empty needle gives no offsets.
QList<qsizetype> findAllOccurrences(QByteArrayView haystack, QByteArrayView needle);

// Where a logo lies in an unpacked image (codec::StreamPlace in Qt's offsets).
struct LogoLocation {
    qsizetype headerOffset = -1;  // its sequence header code, -1 when absent
    qsizetype endOffset = -1;     // its sequence end code, -1 when absent
    // Both codes are present. For the boot logo an end code before the
    // header code still counts: the stream is then empty.
    bool found() const { return headerOffset >= 0 && endOffset >= 0; }
    // The stream runs from the header code through the last byte of the end code.
    qsizetype streamOffset() const { return headerOffset; }
    qsizetype streamLength() const
    {
        return found() && endOffset > headerOffset ? endOffset - headerOffset + kSequenceEndCode.size() : 0;
    }
};

// Logo number logoNumber of the image (codec::findLogo): 1 the boot logo,
// n > 1 the n-th still.
LogoLocation locateLogo(QByteArrayView image, int logoNumber = 1);

// How many stills the image holds (codec::findStills).
qsizetype stillCount(QByteArrayView image);

// The logo stream's bytes of an image (empty when not found or when the end
// code comes first).
QByteArray logoStreamOf(QByteArrayView image, const LogoLocation& location);

}  // namespace lumvo::engine
