// The signal handler only writes the signal's number to a pipe (all it may
// safely do); a thread reads it, removes the registered folders and raises
// the signal again with its default action, so the run still ends as
// killed by that signal.
#include "workfoldercleanup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace lumvo::cli {

namespace {

const QString kFolderPrefix = QStringLiteral("lumvo-cli-");

std::mutex& registryLock()
{
    static std::mutex lock;
    return lock;
}

std::set<std::string>& liveFolders()
{
    static std::set<std::string> folders;
    return folders;
}

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void removeTree(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

#ifndef _WIN32
// The item's thread (or its tool) may still be writing into the folder while
// it is removed: a file made after remove_all read the folder keeps it from
// going. Once the folder itself is gone nothing more can be made in it, so a
// few more tries finish the job.
void removeWhileWrittenTo(const std::string& path)
{
    constexpr int tries = 50;
    for (int attempt = 0; attempt < tries; ++attempt) {
        removeTree(path);
        std::error_code error;
        if (!std::filesystem::exists(path, error) && !error)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int signalPipe[2] = {-1, -1};

void onStopSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

void cleanUpOnSignal()
{
    unsigned char number = 0;
    while (::read(signalPipe[0], &number, 1) != 1) {
        if (errno != EINTR)
            return;
    }
    {
        const std::lock_guard<std::mutex> guard(registryLock());
        for (const std::string& folder : liveFolders())
            removeWhileWrittenTo(folder);
        liveFolders().clear();
    }
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// A folder of ours whose process is gone: "lumvo-cli-<pid>-XXXXXX" with no
// process of that id.
bool abandoned(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^lumvo-cli-(\\d+)-\\w{6}$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 pid = match.captured(1).toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
#endif

}  // namespace

QString workFolderTemplate()
{
    return QDir(QDir::tempPath())
        .filePath(kFolderPrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
}

void registerWorkFolder(const QString& path)
{
    const std::lock_guard<std::mutex> guard(registryLock());
    liveFolders().insert(nativePath(path));
}

void unregisterWorkFolder(const QString& path)
{
    const std::lock_guard<std::mutex> guard(registryLock());
    liveFolders().erase(nativePath(path));
}

void startWorkFolderCleanup()
{
#ifndef _WIN32
    if (::pipe(signalPipe) == 0) {
        std::thread(cleanUpOnSignal).detach();
        struct sigaction action = {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        for (const int stop : {SIGINT, SIGTERM, SIGHUP})
            ::sigaction(stop, &action, nullptr);
    }
    const QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden))
        if (abandoned(name))
            removeTree(nativePath(temporary.filePath(name)));
#endif
}

}  // namespace lumvo::cli
