// Reading and writing list files. The entries are file paths in the system's
// 8-bit encoding and are kept as bytes, so a name that is not valid text in
// that encoding survives a load and a save unchanged.
#include "widgets/listfile.h"

#include <QFile>

#include "engine/filebytes.h"

using namespace lumvo::engine;

namespace lumvo::widgets {

QByteArray listFileBytes(const QList<QByteArray>& entries)
{
    QByteArray bytes;
    for (const QByteArray& entry : entries) {
        bytes += entry;
        bytes += "\r\n";
    }
    return bytes;
}

QList<QByteArray> parseListFile(const QByteArray& bytes)
{
    QList<QByteArray> entries;
    qsizetype lineStart = 0;
    while (lineStart < bytes.size()) {
        qsizetype lineEnd = bytes.indexOf('\n', lineStart);
        const qsizetype nextLine = lineEnd < 0 ? bytes.size() : lineEnd + 1;
        if (lineEnd < 0)
            lineEnd = bytes.size();
        else if (lineEnd > lineStart && bytes.at(lineEnd - 1) == '\r')
            --lineEnd;
        if (lineEnd == lineStart)
            break;  // the first empty line ends the list
        entries.append(bytes.mid(lineStart, lineEnd - lineStart));
        lineStart = nextLine;
    }
    return entries;
}

bool readListFile(const QString& path, QList<QByteArray>& entries)
{
    entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    entries = parseListFile(bytes);
    return true;
}

bool writeListFile(const QString& path, const QList<QByteArray>& entries)
{
    return writeFileAtomically(path, listFileBytes(entries)).ok();
}

}  // namespace lumvo::widgets
