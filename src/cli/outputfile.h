// Putting an item's outputs in place: a file that exists is kept unless
// --force allows replacing it, and every output is written through a
// temporary file renamed into place, so a reader never sees half a file.
// An item's outputs are written all or none: each goes to its temporary file
// first, and they are put in place only when all were written.
#pragma once

#include "itemresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumvo::cli {

// folder + "/" + fileName; fileName alone when folder is empty (the current folder).
QString outputPath(const QString& folder, const QString& fileName);

// Why the outputs cannot be written: the first that exists while force is
// off. Checked for all of an item's outputs before any is written.
std::optional<ItemFailure> refuseExisting(const QStringList& paths, bool force);

struct OutputFile {
    QString path;
    QByteArray bytes;
};

// Writes every output atomically, making their folders when needed, or none
// of them; the reason of the first that could not be written. Without force
// each name must still be free when its file is put in place (a run that
// took it meanwhile wins, this one says it exists); with force a link at the
// name is replaced, never its target, and an output that is one of `inputs`
// is refused. When one fails, the others are not put in place, or when they
// already were, those this call made are removed; an output that replaced an
// earlier file (with force) stays, since the earlier file is gone. Folders
// made on the way stay: another item may be writing into them.
std::optional<ItemFailure> writeOutputs(const std::vector<OutputFile>& outputs, bool force, const QStringList& inputs);

// writeOutputs of one output.
std::optional<ItemFailure> writeOutput(const QString& path, const QByteArray& bytes, bool force,
                                       const QStringList& inputs);

}  // namespace lumvo::cli
