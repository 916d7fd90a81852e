#include "app/programlock.h"

#include <QCoreApplication>
#include <QDir>

namespace lumvo::app {

namespace {

QString lockPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(ProgramDirectoryLock::fileName());
}

}  // namespace

ProgramDirectoryLock::ProgramDirectoryLock(const QString& programDirectory)
    : lock_(lockPath(programDirectory))
{
    // A lock left by a window that was killed names a process that is gone;
    // QLockFile takes such a lock over at once. A live holder is never timed
    // out: an open window may sit idle for days.
    lock_.setStaleLockTime(0);
    held_ = lock_.tryLock(0);
    if (held_)
        return;
    if (lock_.error() != QLockFile::LockFailedError) {
        // No lock file can be made (a read-only folder): nothing to guard.
        held_ = true;
        return;
    }
    QString host;
    QString application;
    lock_.getLockInfo(&otherProcess_, &host, &application);
}

QString ProgramDirectoryLock::refusalText() const
{
    if (held_)
        return {};
    return QCoreApplication::translate(
               "ProgramDirectoryLock",
               "Lumvo 已经在这个程序目录中运行（进程 %1）。两个窗口会互相覆盖 ROML.bin 等工作文件和列表文件。"
               "请使用已经打开的窗口；要同时使用两个窗口，请把程序复制到另一个目录后再启动。")
        .arg(otherProcess_);
}

QString ProgramDirectoryLock::fileName()
{
    return QStringLiteral(".Lumvo.lock");
}

}  // namespace lumvo::app
