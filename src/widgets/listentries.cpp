// Entry bytes on the items of a check-list box (kept under Qt::UserRole).
#include "widgets/listentries.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "widgets/checklistbox.h"

namespace lumvo::widgets {

namespace {

// Qt::UserRole stores the entry's original bytes beside its decoded display text.
constexpr int kEntryBytesRole = Qt::UserRole;

}  // namespace

int addEntryBytes(CheckListBox& list, const QByteArray& bytes)
{
    // Bytes that are not valid in the local 8-bit encoding decode lossily. The raw bytes are
    // stored so the path can be written back unchanged.
    const int index = list.addEntry(QString::fromLocal8Bit(bytes));
    list.item(index)->setData(kEntryBytesRole, bytes);
    return index;
}

QByteArray entryBytes(const CheckListBox& list, int index)
{
    const QListWidgetItem* entry = list.item(index);
    if (!entry)
        return {};
    const QVariant original = entry->data(kEntryBytesRole);
    if (original.isValid()) {
        const QByteArray bytes = original.toByteArray();
        // The stored bytes count only while the item's text is still what they decode to. Once the
        // text has been changed, they are stale and the text is used instead.
        if (QString::fromLocal8Bit(bytes) == entry->text())
            return bytes;
    }
    // Entries added with plain addEntry have no stored bytes, so they also get their text encoded
    // here.
    return entry->text().toLocal8Bit();
}

QList<QByteArray> entryBytesOfList(const CheckListBox& list)
{
    QList<QByteArray> entries;
    entries.reserve(list.entryCount());
    for (int i = 0; i < list.entryCount(); ++i)
        entries.append(entryBytes(list, i));
    return entries;
}

QByteArray readFileNamedByBytes(const QByteArray& pathBytes)
{
    // A std::filesystem::path made from a narrow string takes its bytes as the
    // system names files (unchanged on POSIX, the ANSI code page on Windows).
    std::error_code error;
    const std::filesystem::path path(std::string(pathBytes.constData(), size_t(pathBytes.size())));
    // An empty path, a missing path, a directory, or an is_regular_file error each return empty.
    // An empty file also returns empty, so callers cannot tell it from an unreadable one.
    if (pathBytes.isEmpty() || !std::filesystem::is_regular_file(path, error))
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() counts as failure, since reading to the end of the file leaves eof and fail set
    // as normal.
    if (in.bad())
        return {};
    return QByteArray(content.data(), qsizetype(content.size()));
}

QSet<QByteArray> checkedEntryBytes(const CheckListBox& list)
{
    QSet<QByteArray> checked;
    for (int index = 0; index < list.entryCount(); ++index)
        if (list.isEntryChecked(index))
            checked.insert(entryBytes(list, index));
    return checked;
}

void checkEntries(CheckListBox& list, const QSet<QByteArray>& checked)
{
    // With an empty set no entry could match, so the walk over the list is skipped.
    if (checked.isEmpty())
        return;
    for (int index = 0; index < list.entryCount(); ++index)
        if (checked.contains(entryBytes(list, index)))
            list.setEntryChecked(index, true);
}

}  // namespace lumvo::widgets
