// Running one external tool of the program directory and waiting for its end.
#pragma once

#include <QString>
#include <QStringList>

#include "engine/failure.h"
#include "engine/workspace.h"

namespace lumvo::engine {

// How a tool run ended: whether it counts as a success, and if not why: the
// tool could not be started (ToolMissing), or it failed (ToolFailed) with the
// last line it wrote to its error output, its one-line message, as detail.
// What it wrote to its standard output is kept for its caller to read.
struct ToolRun {
    bool succeeded = false;
    Failure failure;
    QString output{};
};

// Runs the tool (toolFileName in the workspace's tool folder) with the arguments as a vector (no shell, no
// quoting: each element reaches the tool as one argument), working directory the workspace's folder D, no console
// window, and waits until it ends; when the workspace's stop signal is raised meanwhile, the tool is killed and the run
// fails as Stopped (as it does at once, without starting the tool, when the signal was raised before). It succeeded
// when it started and exited normally with exit code 0. The tool's standard output is kept in the run (not shown); its
// error output is kept for the message. On Linux its environment carries glibc malloc tunables for large buffers
// (GLIBC_TUNABLES), each unless the user set it.
ToolRun runToolForOutcome(const Workspace& workspace, const QString& toolFileName, const QStringList& arguments);

}  // namespace lumvo::engine
