// What went wrong with a file, as a value: the path, the step that failed and
// the operating system's words for it. The library never prints; a program's
// main turns a problem into its one line with describeProblem.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lumvo::fileio {

enum class FileFault {
    CannotOpen,             // missing, no permission, ...
    NotRegularFile,         // a directory, device or FIFO where a file must be
    LargerThanCap,          // more bytes than the largest legal input
    ReadError,              // the read failed or ended before the file's size
    OutputNotRegularFile,   // the output names a device, directory or FIFO
    OutputIsInput,          // the output names one of the run's inputs
    CannotInspectOutput,    // the output's folder cannot be looked into
    CannotCreateTemporary,  // no temporary file could be made beside the output
    WriteError,             // a write failed (full disk, file-size limit) or was short
    CannotReplaceOutput,    // the finished temporary file could not be renamed over the output
    CannotRemoveOutput,     // an earlier output could not be removed after a failed run
    OutputExists,           // a file that must be new found its name taken
};

struct FileProblem {
    std::filesystem::path path;
    FileFault fault = FileFault::CannotOpen;
    std::string osError;    // strerror text; empty when the fault is not the system's
    std::uint64_t cap = 0;  // the read cap, for LargerThanCap
};

using FileOutcome = std::optional<FileProblem>;  // nullopt = success

// The fault in words without the path, e.g. "larger than the 1048576-byte
// limit" or "cannot write (File too large)".
std::string describeFault(const FileProblem& problem);

// "PATH: " followed by describeFault.
std::string describeProblem(const FileProblem& problem);

}  // namespace lumvo::fileio
