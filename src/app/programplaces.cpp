// The program directory and the tools' folder, chosen once at start-up.
#include "app/programplaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "engine/tooldirectory.h"

namespace {

// The folder name of the per-user program directory.
constexpr char kPerUserFolderName[] = "Lumvo";

}  // namespace

ProgramPlaces chooseProgramPlaces(const QString& executableDirectory, bool executableDirectoryWritable,
                                  const QString& perUserDirectory)
{
    const QString tools = bundledToolDirectory(executableDirectory);
    const bool toolsBesideExecutable = tools == executableDirectory;
    if (executableDirectoryWritable && toolsBesideExecutable)
        return {RunMode::Portable, executableDirectory, QString()};
    return {RunMode::Installed, perUserDirectory, tools};
}

QString perUserProgramDirectory()
{
    QString base;
#ifdef Q_OS_WIN
    // The roaming application data folder, where Windows programs keep a user's files.
    base = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#endif
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::toNativeSeparators(QDir(base).filePath(QString::fromLatin1(kPerUserFolderName)));
}

ProgramPlaces establishProgramPlaces(const QString& executableDirectory, const QString& perUserDirectory)
{
    const bool writable = QFileInfo(executableDirectory).isWritable();
    const ProgramPlaces places = chooseProgramPlaces(executableDirectory, writable, perUserDirectory);
    if (places.mode == RunMode::Installed) {
        // A folder that cannot be made is left to the start-up sequence,
        // which passes over working folders it cannot create.
        QDir().mkpath(places.programDirectory);
        setToolDirectory(places.toolDirectory);
    }
    return places;
}
