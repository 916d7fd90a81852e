// The paths of a command's items as the user gave them. A shell that does
// not expand patterns (Windows, or a quoted pattern) leaves "*.bin" to the
// program, which expands the last part of such a path itself.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace lumvo::cli {

// An argument as the file system names it; empty when its bytes do not
// decode and encode back to the same bytes in the system's encoding.
QString decodedPath(const std::string& argument);

// Each argument decoded; one that holds *, ? or [ and names no existing file
// is replaced by the files of its folder that match its last part, sorted by
// name. A pattern that matches nothing stays as it is, so its item fails as
// a missing file.
QStringList expandPatterns(const QStringList& arguments);

// The path for a job: the jobs run their tools in a private folder, so a
// relative path is made absolute against the current folder first.
QString jobPath(const QString& path);

// The first argument that does not decode, or an empty string.
std::string firstUndecodable(const std::vector<std::string>& arguments);

}  // namespace lumvo::cli
