// Starts a tool with QProcess and blocks until it ends. The program is
// single-threaded by design; the tools are short-lived and run one at a time.
#include "engine/toolrunner.h"

#include "engine/tooldirectory.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The tools say what went wrong in one line; the last non-empty line of their
// error output is that line even when something else was printed before it.
QString lastLine(const QByteArray& output)
{
    const QList<QByteArray> lines = output.split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QByteArray trimmed = line->trimmed();
        if (!trimmed.isEmpty())
            return QString::fromLocal8Bit(trimmed);
    }
    return {};
}

}  // namespace

ToolRun runToolForOutcome(const QString& programDirectory, const QString& toolFileName, const QStringList& arguments)
{
    QProcess tool;
    tool.setProgram(toolPath(programDirectory, toolFileName));
    tool.setArguments(arguments);
    tool.setWorkingDirectory(programDirectory);
    // A tool never waits for input.
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setProcessChannelMode(QProcess::ForwardedOutputChannel);
#ifdef Q_OS_WIN
    tool.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* startup) { startup->flags |= CREATE_NO_WINDOW; });
#endif
    tool.start();
    if (!tool.waitForStarted(-1))
        return {false, {FailureKind::ToolMissing, toolFileName, tool.errorString()}};
    // waitForFinished's own result is false for a tool that has already
    // ended, so the outcome is read from the process state instead.
    tool.waitForFinished(-1);
    const QString message = lastLine(tool.readAllStandardError());
    ToolRun run;
    run.succeeded =
        tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (run.succeeded)
        return run;
    QString detail = message;
    if (detail.isEmpty())
        detail = tool.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                          : QStringLiteral("exit code %1").arg(tool.exitCode());
    run.failure = {FailureKind::ToolFailed, toolFileName, detail};
    return run;
}

int runTool(const QString& programDirectory, const QString& toolFileName, const QStringList& arguments)
{
    return runToolForOutcome(programDirectory, toolFileName, arguments).succeeded ? 1 : 0;
}
