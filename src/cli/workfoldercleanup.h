// Working folders that outlive their run: a run stopped by SIGINT, SIGTERM
// or SIGHUP removes the folders of its live items before it ends, and every
// run removes the folders that runs no longer alive left behind (a kill -9,
// a power cut). Each folder carries its process's id in its name.
#pragma once

#include <QString>

namespace lumvo::cli {

// The name pattern of this process's working folders, for QTemporaryDir
// ("lumvo-cli-<pid>-XXXXXX").
QString workFolderTemplate();

// Live folders, removed when a stop signal arrives.
void registerWorkFolder(const QString& path);
void unregisterWorkFolder(const QString& path);

// Installs the stop-signal handlers (POSIX; nothing elsewhere) and removes
// the working folders in the temporary folder whose process has ended.
void startWorkFolderCleanup();

}  // namespace lumvo::cli
