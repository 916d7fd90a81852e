// The entries of a picture list as bytes. An entry read from a list file
// keeps its original bytes beside its display text, so a path that is not
// valid text in the system's 8-bit encoding is written back unchanged.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

namespace lumvo::widgets {

class CheckListBox;

// Appends an unchecked entry for `bytes` and returns its index.
int addEntryBytes(CheckListBox& list, const QByteArray& bytes);

// The bytes of entry `index`: its original bytes while its text is still the
// text they decode to, otherwise its text in the 8-bit encoding.
QByteArray entryBytes(const CheckListBox& list, int index);
QList<QByteArray> entryBytesOfList(const CheckListBox& list);

// The whole content of the file whose path is `pathBytes` (8-bit encoding,
// used as the file system names it); empty when it cannot be read.
QByteArray readFileNamedByBytes(const QByteArray& pathBytes);

// The bytes of every checked entry.
QSet<QByteArray> checkedEntryBytes(const CheckListBox& list);
// Checks every entry whose bytes are in `checked`; the others are left as they are.
void checkEntries(CheckListBox& list, const QSet<QByteArray>& checked);

}  // namespace lumvo::widgets
