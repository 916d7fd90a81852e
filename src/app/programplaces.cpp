// The program directory and the tools' folder, chosen once at start-up.
#include "app/programplaces.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "engine/tooldirectory.h"

using namespace lumvo::engine;

namespace lumvo::app {

namespace {

// The folder name of the per-user program directory.
constexpr char kPerUserFolderName[] = "Lumvo";

// Whether a file can be made in the folder, found by making one (removed at
// once). Permission bits alone do not tell: Windows reports folders under
// Program Files as writable to Qt, and access control lists decide there.
bool folderAcceptsFiles(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".lumvo-write-check-XXXXXX")));
    return probe.open();
}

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
    const bool writable = folderAcceptsFiles(executableDirectory);
    const ProgramPlaces places = chooseProgramPlaces(executableDirectory, writable, perUserDirectory);
    if (places.mode == RunMode::Installed) {
        // A folder that cannot be made is left to the start-up sequence,
        // which passes over working folders it cannot create.
        QDir().mkpath(places.programDirectory);
    }
    return places;
}

}  // namespace lumvo::app
