// Runs a program as a child with a wall-clock bound and reports its exit,
// its stderr and its peak memory (wait4's rusage of that one child), so a
// test can show that a tool refuses an endless input without hanging or
// filling memory, with no timing assertion.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumvo::fileio::testing {

struct BoundedRun {
    int exitCode = -1;  // -1 when the child did not exit by itself
    int signal = 0;     // the signal that ended it, if one did (SIGALRM: the bound)
    std::string standardError;
    long peakMemoryKiB = 0;
};

// arguments[0] is the program's path; stderr is collected through errorFile.
BoundedRun runBounded(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile,
                      unsigned maxSeconds);

}  // namespace lumvo::fileio::testing
