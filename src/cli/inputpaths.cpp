/*
 * Turns command-line arguments into file paths: it checks that each argument decodes in the
 * system's encoding, makes job paths absolute, and expands a wildcard pattern in a path's last
 * part when the shell left it untouched.
 */
#include "inputpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumvo::cli {

namespace {

bool holdsPattern(const QString& text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('['));
}

}  // namespace

QString decodedPath(const std::string& argument)
{
    const QByteArray bytes = QByteArray::fromStdString(argument);
    const QString path = QFile::decodeName(bytes);
    // The bytes must decode and encode back to themselves; any other argument yields an empty
    // path.
    return QFile::encodeName(path) == bytes ? path : QString();
}

QString jobPath(const QString& path)
{
    return path.isEmpty() ? path : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::string firstUndecodable(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (!argument.empty() && decodedPath(argument).isEmpty())
            return argument;
    return {};
}

QStringList expandPatterns(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments) {
        const QFileInfo literal(argument);
        const QString namePattern = literal.fileName();
        // An existing file wins even if its name holds pattern characters, e.g. a file named
        // "a[1].bin" is kept as it is.
        if (literal.exists() || !holdsPattern(namePattern)) {
            paths << argument;
            continue;
        }
        const QDir folder = literal.dir();
        // Only files match, hidden ones included, never folders.
        const QStringList matches = folder.entryList({namePattern}, QDir::Files | QDir::Hidden, QDir::Name);
        if (matches.isEmpty()) {
            paths << argument;
            continue;
        }
        // Keep the folder as typed ("fw/*.bin" gives "fw/a.bin"), not made absolute.
        const QString prefix = argument.left(argument.size() - namePattern.size());
        for (const QString& match : matches)
            paths << prefix + match;
    }
    return paths;
}

}  // namespace lumvo::cli
