// fork, alarm (which survives exec and ends a hung child), exec, wait4.
#include "boundedrun.h"

#include "filetree.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumvo::fileio::testing {

BoundedRun runBounded(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile,
                      unsigned maxSeconds)
{
    // argv points into the strings of arguments, which outlive execv, and ends with the null entry
    // that execv requires.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    BoundedRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        // In the child both files are opened before any redirection, so if either fails the child
        // exits with 127 instead of running with the parent's streams.
        const int errorOutput = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = ::open("/dev/null", O_RDWR);
        if (errorOutput < 0 || nothing < 0)
            ::_exit(127);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(errorOutput, STDERR_FILENO);
        ::alarm(maxSeconds);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // If fork fails, the default run is returned: exit code -1, signal 0, no output.
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    // wait4 blocks until this one child ends and fills usage with that child's resources only.
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    // On Linux, ru_maxrss is measured in kilobytes.
    run.peakMemoryKiB = usage.ru_maxrss;
    // The error file is read only after the child has ended, so it holds everything the child
    // wrote.
    run.standardError = readBytes(errorFile);
    return run;
}

}  // namespace lumvo::fileio::testing
