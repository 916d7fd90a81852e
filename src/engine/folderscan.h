// Finding files by wildcard patterns in a folder and all its subfolders, for
// Open Directory (pictures) and the replace page (firmware images). Widget
// free: the caller gets each folder's matches through a callback and decides
// how to show them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace lumvo::engine {

// The picture and firmware pattern lists.
inline constexpr char kPicturePatterns[] = "*.bmp;*.jpeg;*.jpg";
inline constexpr char kFirmwarePatterns[] = "*.bin;";

// Splits a pattern list at every ";" and drops the empty pieces.
QStringList splitPatternList(const QString& patternText);

// Whether a file name matches a wildcard pattern ("*" any run of characters,
// "?" exactly one), ignoring case, over the whole name.
bool matchesPattern(QStringView name, QStringView pattern);

// Whether a folder path already ends with a separator ("/"; on Windows "\" or "/").
bool endsWithSeparator(const QString& folder);

struct FolderScanCallbacks {
    // Asked once per folder, before the folder is listed; true ends the scan
    // there (a window that closes while the scan runs). May be empty.
    std::function<bool()> stopRequested;
    // The full paths of one folder's matching files, in the order they are
    // listed; each path is the folder's path, its separator and the file name,
    // in the system's 8-bit encoding. Not called for a folder without matches.
    std::function<void(const QList<QByteArray>& paths)> filesFound;
};

// Lists every file under `folder` whose name matches one of the patterns of
// `patternText`. In each folder every pattern is applied to the folder's own
// files, in pattern order, and then each subfolder is entered once, depth
// first. Names are taken in case-insensitive order so the result is the same
// on every file system. Only regular files (or links to them) are listed,
// hidden ones included; folders whose names begin with "." and links to
// folders are not entered, so a link loop cannot make the scan endless. A
// folder that cannot be listed adds nothing and the scan goes on.
// `folder` gets a trailing separator when it lacks one; the caller sees it.
// An empty `folder` is left empty and nothing is scanned.
void scanFolderTree(QString& folder, const QString& patternText, const FolderScanCallbacks& callbacks);

}  // namespace lumvo::engine
