// Starts a tool with QProcess and blocks until it ends. The program is
// single-threaded by design; the tools are short-lived and run one at a time.
#include "engine/toolrunner.h"

#include "engine/programfiles.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

int runTool(const QString& programDirectory, const QString& toolFileName, const QStringList& arguments)
{
    QProcess tool;
    tool.setProgram(programFile(programDirectory, toolFileName));
    tool.setArguments(arguments);
    tool.setWorkingDirectory(programDirectory);
    // A tool never waits for input, and its messages go where ours go
    // instead of filling a buffer nobody reads.
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
#ifdef Q_OS_WIN
    tool.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* startup) { startup->flags |= CREATE_NO_WINDOW; });
#endif
    tool.start();
    if (!tool.waitForStarted(-1))
        return 0;
    // waitForFinished's own result is false for a tool that has already
    // ended, so the outcome is read from the process state instead.
    tool.waitForFinished(-1);
    if (tool.state() != QProcess::NotRunning)
        return 0;
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0 ? 1 : 0;
}
