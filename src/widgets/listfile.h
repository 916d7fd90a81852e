// The list-file format of Lumvo_list.ini, H_list.ini and saved *.pvl lists:
// one entry per line, each entry's bytes exactly as they are followed by
// CR LF, nothing else; an empty list is a file of zero bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumvo::widgets {

// The bytes of a list file holding `entries` in order.
QByteArray listFileBytes(const QList<QByteArray>& entries);

// The entries of a list file. A line ends at LF, and a CR right before the LF
// belongs to the line ending; a lone CR stays part of its entry. A last line
// without a line ending still counts. Reading stops at the first empty line,
// so an entry is never empty. Lines are not trimmed; duplicates stay.
QList<QByteArray> parseListFile(const QByteArray& bytes);

// Reads the list file at `path` into `entries`. Returns false, with `entries`
// empty, when the file cannot be opened or read.
bool readListFile(const QString& path, QList<QByteArray>& entries);

// Writes `entries` to `path` in the list-file format through a temporary file
// renamed into place: on failure (false) an earlier file stays whole.
bool writeListFile(const QString& path, const QList<QByteArray>& entries);

}  // namespace lumvo::widgets
