/*
 * Chooses the tool folder by checking for the encoder file, first beside the executable, then in
 * the package folder relative to it.
 */
#include "engine/tooldirectory.h"

#include "engine/programfiles.h"

#include <QDir>
#include <QFileInfo>

namespace lumvo::engine {

QString bundledToolDirectory(const QString& executableDirectory)
{
    const QString encoder = QString::fromLatin1(kEncoderTool);
    if (QFileInfo::exists(programFile(executableDirectory, encoder)))
        return executableDirectory;
    // cleanPath folds the "..": for /opt/lumvo/bin this gives /opt/lumvo/libexec/lumvo.
    const QString installed =
        QDir::cleanPath(QDir(executableDirectory).filePath(QString::fromLatin1(kInstalledToolFolder)));
    if (QFileInfo::exists(programFile(installed, encoder)))
        return QDir::toNativeSeparators(installed);
    return executableDirectory;
}

}  // namespace lumvo::engine
