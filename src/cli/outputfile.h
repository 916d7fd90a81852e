// Putting an item's outputs in place: a file that exists is kept unless
// --force allows replacing it, and every output is written through a
// temporary file renamed into place, so a reader never sees half a file.
#pragma once

#include "clitext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumvo::cli {

// folder + "/" + fileName; fileName alone when folder is empty (the current folder).
QString outputPath(const QString& folder, const QString& fileName);

// Why the outputs cannot be written: the first that exists while force is
// off. Checked for all of an item's outputs before any is written.
std::optional<CliText> refuseExisting(const QStringList& paths, bool force);

// Writes bytes to path atomically, making its folder when needed; the reason
// when it could not. Without force the name must still be free when the file
// is put in place (a run that took it meanwhile wins, this one says it
// exists); with force a link at the name is replaced, never its target, and
// an output that is one of `inputs` is refused.
std::optional<CliText> writeOutput(const QString& path, const QByteArray& bytes, bool force, const QStringList& inputs);

}  // namespace lumvo::cli
