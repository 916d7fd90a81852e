// One window per program directory: a second lock on a held folder is
// refused and names the holder; a lock left by a killed process is taken
// over; and the real program, started twice on one folder, opens one window
// and refuses the second with the reason on its terminal.
#include "app/programlock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace lumvo::app;

namespace {

TEST(ProgramDirectoryLock, SecondLockOnAHeldFolderIsRefusedAndNamesTheHolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        const ProgramDirectoryLock first(folder.path());
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(first.refusalText().isEmpty());
        const ProgramDirectoryLock second(folder.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.refusalText().contains(QString::number(QCoreApplication::applicationPid())))
            << second.refusalText().toStdString();
    }
    // Released with the window: the next one opens.
    EXPECT_TRUE(ProgramDirectoryLock(folder.path()).held());
}

TEST(ProgramDirectoryLock, LockOfAKilledWindowIsTakenOver)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(ProgramDirectoryLock::fileName());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the lock and ends without releasing it, as a killed window would.
        QLockFile lock(path);
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(path)) << "the killed holder's lock file should be left behind";
    EXPECT_TRUE(ProgramDirectoryLock(folder.path()).held());
}

// The built program, copied into a folder of its own (a portable copy).
TEST(ProgramDirectoryLock, SecondProgramOnOneFolderOpensNoWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = QDir(folder.path()).filePath(QStringLiteral("lumvo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMVO_PROGRAM_DIR "/lumvo"), program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString lockFile = QDir(folder.path()).filePath(ProgramDirectoryLock::fileName());
    for (int wait = 0; wait < 600 && !QFile::exists(lockFile); ++wait)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(lockFile)) << "the first window took no lock";

    QProcess second;
    environment.insert(QStringLiteral("LUMVO_QUIT_AFTER_START"), QStringLiteral("1"));
    second.setProcessEnvironment(environment);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(said.contains(QString::number(first.processId()))) << said.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "the first window must stay open";

    first.kill();
    first.waitForFinished();
}

}  // namespace
