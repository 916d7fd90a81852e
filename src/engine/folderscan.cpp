// The folder walk behind scanFolder: one listing per folder, names sorted
// without regard to case, patterns matched without regard to case.
#include "engine/folderscan.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lumvo::engine {

namespace {

namespace fs = std::filesystem;

// A name as the file system gives it: its 8-bit bytes for the list entry and
// its text for matching and ordering.
struct ListedName {
    QByteArray bytes;
    QString text;
    fs::path path;  // the full path, kept for subfolders only
};

struct FolderListing {
    std::vector<ListedName> files;
    std::vector<ListedName> subfolders;
};

fs::path fileSystemPath(const QString& path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    const QByteArray bytes = path.toLocal8Bit();
    return fs::path(std::string(bytes.constData(), size_t(bytes.size())));
#endif
}

// The last component of an entry's path, without splitting the whole path.
ListedName listedName(const fs::directory_entry& entry)
{
#ifdef Q_OS_WIN
    const QString text = QString::fromStdWString(entry.path().filename().native());
    return {text.toLocal8Bit(), text, {}};
#else
    const std::string& native = entry.path().native();
    const size_t start = native.rfind('/') + 1;  // npos + 1 == 0 when there is no separator
    QByteArray bytes(native.data() + start, qsizetype(native.size() - start));
    QString text = QString::fromLocal8Bit(bytes);
    return {std::move(bytes), std::move(text), {}};
#endif
}

bool comesBefore(const ListedName& a, const ListedName& b)
{
    const int byText = QString::compare(a.text, b.text, Qt::CaseInsensitive);
    // Names that differ only in case keep one fixed order.
    return byText != 0 ? byText < 0 : a.bytes < b.bytes;
}

// The folder's regular files and the subfolders to enter, each sorted. A
// folder that cannot be opened, or stops being readable, yields what was read.
FolderListing listFolder(const fs::path& folder)
{
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        std::error_code typeError;
        if (entry.is_symlink(typeError)) {
            // A link is listed when it leads to a file; a link to a folder is not followed.
            if (entry.is_regular_file(typeError))
                listing.files.push_back(listedName(entry));
        } else if (entry.is_directory(typeError)) {
            ListedName name = listedName(entry);
            if (!name.text.startsWith(u'.')) {
                name.path = entry.path();
                listing.subfolders.push_back(std::move(name));
            }
        } else if (entry.is_regular_file(typeError)) {
            listing.files.push_back(listedName(entry));
        }
    }
    std::sort(listing.files.begin(), listing.files.end(), comesBefore);
    std::sort(listing.subfolders.begin(), listing.subfolders.end(), comesBefore);
    return listing;
}

QByteArray separatorBytes()
{
    return QString(QDir::separator()).toLocal8Bit();
}

// Matches `name` against a pattern whose letters are already case-folded;
// a "*" first takes the shortest run and widens it, remembering only the
// last star.
bool matchFolded(QStringView name, QStringView pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;
    qsizetype nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || pattern[p] == name[n] || pattern[p] == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

QStringList splitPatternList(const QString& patternText)
{
    return patternText.split(u';', Qt::SkipEmptyParts);
}

bool matchesPattern(QStringView name, QStringView pattern)
{
    return matchFolded(name, pattern.toString().toCaseFolded());
}

bool endsWithSeparator(const QString& folder)
{
#ifdef Q_OS_WIN
    return folder.endsWith(u'\\') || folder.endsWith(u'/');
#else
    return folder.endsWith(u'/');
#endif
}

void scanFolderTree(QString& folder, const QString& patternText, const FolderScanCallbacks& callbacks)
{
    // An empty text names no folder; with a separator added it would name
    // the root of the file system.
    if (folder.isEmpty())
        return;
    QStringList patterns = splitPatternList(patternText);
    for (QString& pattern : patterns)
        pattern = pattern.toCaseFolded();
    if (!endsWithSeparator(folder))
        folder += QDir::separator();
    const QByteArray separator = separatorBytes();

    // Folders still to scan, the next one last: a folder's subfolders are
    // pushed in reverse order so they are taken in order, each one's whole
    // tree before the next sibling. No recursion, so depth costs no stack.
    struct PendingFolder {
        fs::path path;
        QByteArray prefix;  // the folder's path with its trailing separator, 8-bit
    };
    std::vector<PendingFolder> pending;
    pending.push_back({fileSystemPath(folder), folder.toLocal8Bit()});

    QList<QByteArray> found;
    while (!pending.empty()) {
        PendingFolder current = std::move(pending.back());
        pending.pop_back();
        if (callbacks.stopRequested && callbacks.stopRequested())
            return;

        const FolderListing listing = listFolder(current.path);
        found.clear();
        for (const QString& pattern : patterns)
            for (const ListedName& file : listing.files)
                if (matchFolded(file.text, pattern))
                    found.append(current.prefix + file.bytes);
        if (!found.isEmpty() && callbacks.filesFound)
            callbacks.filesFound(found);

        for (auto sub = listing.subfolders.rbegin(); sub != listing.subfolders.rend(); ++sub)
            pending.push_back({sub->path, current.prefix + sub->bytes + separator});
    }
}

}  // namespace lumvo::engine
