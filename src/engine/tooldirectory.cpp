#include "engine/tooldirectory.h"

#include "engine/programfiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString& configuredToolDirectory()
{
    static QString directory;
    return directory;
}

QString& threadToolDirectory()
{
    thread_local QString directory;
    return directory;
}

}  // namespace

void setToolDirectory(const QString& directory)
{
    configuredToolDirectory() = directory;
}

QString toolDirectory()
{
    return configuredToolDirectory();
}

ThreadToolDirectory::ThreadToolDirectory(const QString& directory)
    : previous_(threadToolDirectory())
{
    threadToolDirectory() = directory;
}

ThreadToolDirectory::~ThreadToolDirectory()
{
    threadToolDirectory() = previous_;
}

QString toolPath(const QString& programDirectory, const QString& toolFileName)
{
    const QString& ownThread = threadToolDirectory();
    if (!ownThread.isEmpty())
        return programFile(ownThread, toolFileName);
    const QString& tools = configuredToolDirectory();
    return programFile(tools.isEmpty() ? programDirectory : tools, toolFileName);
}

QString bundledToolDirectory(const QString& executableDirectory)
{
    const QString encoder = QString::fromLatin1(kEncoderTool);
    if (QFileInfo::exists(programFile(executableDirectory, encoder)))
        return executableDirectory;
    const QString installed =
        QDir::cleanPath(QDir(executableDirectory).filePath(QString::fromLatin1(kInstalledToolFolder)));
    if (QFileInfo::exists(programFile(installed, encoder)))
        return QDir::toNativeSeparators(installed);
    return executableDirectory;
}
