// Starts a tool with QProcess and blocks the calling thread until it ends.
// Jobs on several threads may each run a tool at the same time.
#include "engine/toolrunner.h"

#include <QProcess>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

namespace lumvo::engine {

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

// On Linux the tools' time on a 4 MiB image goes largely into page faults on
// their fresh multi-megabyte buffers (a thousand per 4 MiB, each costly in a
// virtual machine). These glibc malloc tunables back such buffers with
// transparent huge pages and keep them in the heap for reuse; they take effect
// only when set before a program starts, so they travel in its environment.
// A tunable the user set is kept as it is.
QProcessEnvironment toolEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_LINUX
    static const char* const kLargeBufferTunables[][2] = {
        {"glibc.malloc.hugetlb", "1"},
        {"glibc.malloc.mmap_threshold", "33554432"},
        {"glibc.malloc.top_pad", "33554432"},
    };
    const QString variable = QStringLiteral("GLIBC_TUNABLES");
    QStringList tunables = environment.value(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const auto& [name, value] : kLargeBufferTunables) {
        const QString prefix = QString::fromLatin1(name) + QLatin1Char('=');
        const bool userSetIt = std::any_of(tunables.cbegin(), tunables.cend(),
                                           [&prefix](const QString& tunable) { return tunable.startsWith(prefix); });
        if (!userSetIt)
            tunables.append(prefix + QString::fromLatin1(value));
    }
    environment.insert(variable, tunables.join(QLatin1Char(':')));
#endif
    return environment;
}

}  // namespace

// How long a tool may run before the stop signal is looked at again.
constexpr int kStopPollMilliseconds = 50;

ToolRun runToolForOutcome(const Workspace& workspace, const QString& toolFileName, const QStringList& arguments)
{
    if (workspace.stop.stopRequested())
        return {false, {FailureKind::Stopped, toolFileName, {}}};
    QProcess tool;
    tool.setProgram(workspace.toolPath(toolFileName));
    tool.setArguments(arguments);
    tool.setWorkingDirectory(workspace.folder);
    tool.setProcessEnvironment(toolEnvironment());
    // A tool never waits for input.
    tool.setStandardInputFile(QProcess::nullDevice());
    // Both outputs are read: the error output for the message, the standard
    // output for what a tool reports (the encoder's softened line).
    tool.setProcessChannelMode(QProcess::SeparateChannels);
#ifdef Q_OS_WIN
    tool.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* startup) { startup->flags |= CREATE_NO_WINDOW; });
#endif
#ifdef Q_OS_LINUX
    // A tool ends with the thread that waits for it: when Lumvo or lumvo-cli
    // is killed, no encoder or packer goes on writing into the working
    // folder behind a later run's back.
    tool.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    tool.start();
    if (!tool.waitForStarted(-1))
        return {false, {FailureKind::ToolMissing, toolFileName, tool.errorString()}};
    // The wait looks at the stop signal a few times a second and ends a tool
    // that is no longer wanted. waitForFinished's own result is false for a
    // tool that has already ended, so the end is read from the process state.
    while (tool.state() != QProcess::NotRunning) {
        if (workspace.stop.stopRequested()) {
            tool.kill();
            tool.waitForFinished(-1);
            return {false, {FailureKind::Stopped, toolFileName, {}}};
        }
        tool.waitForFinished(kStopPollMilliseconds);
    }
    const QString message = lastLine(tool.readAllStandardError());
    ToolRun run;
    run.output = QString::fromLocal8Bit(tool.readAllStandardOutput());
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

}  // namespace lumvo::engine
