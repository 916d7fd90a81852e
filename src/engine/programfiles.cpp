// Joining and splitting paths of files beside the program. Separators follow
// the platform so that paths shown to the user look native.
#include "engine/programfiles.h"

#include <QDir>

#include <algorithm>

namespace lumvo::engine {

QString programFile(const QString& programDirectory, const QString& name)
{
    return programDirectory + QDir::separator() + name;
}

QString fileNameOfPath(const QString& path)
{
#ifdef Q_OS_WIN
    const qsizetype lastSeparator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
#else
    const qsizetype lastSeparator = path.lastIndexOf(u'/');
#endif
    return path.mid(lastSeparator + 1);
}

QString baseNameOfPath(const QString& path)
{
    // The name is cut by bytes of the system's 8-bit encoding, as the output
    // file names have always been made; the usual extensions are ASCII.
    const QByteArray name = fileNameOfPath(path).toLocal8Bit();
    if (name.size() <= 4)
        return QString();
    return QString::fromLocal8Bit(name.left(name.size() - 4));
}

}  // namespace lumvo::engine
