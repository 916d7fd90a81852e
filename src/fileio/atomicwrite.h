// Writing a program's output so that it is whole or not there: the output is
// checked before anything is touched, the bytes go to a fresh temporary file
// beside it, and only a complete, closed file is renamed over it. Before a
// temporary file is made, those of the same output whose writer was killed
// are removed.
#pragma once

#include "fileio/fileproblem.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace lumvo::fileio {

// Refuses an output that exists and is not a regular file (a device, a
// folder, a FIFO, also behind a symbolic link) or that is one of `inputs`
// (the same file, through links and other spellings). Touches nothing.
FileOutcome checkOutputTarget(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs = {});

// An output's bytes in a complete temporary file beside it, not yet in
// place, so that a program can write several outputs first and put them in
// place only when all were written. The temporary file is named
// ".OUT.<process id>.<16 hex digits>.partial"; before it is made, files of
// exactly that form for the same OUT whose process has ended are removed
// (what a killed writer left), never one of a process that still runs. The
// temporary file is removed when the object goes unless it was put in place.
class PendingOutput {
public:
    PendingOutput() = default;
    ~PendingOutput();
    PendingOutput(PendingOutput&& other) noexcept;
    PendingOutput& operator=(PendingOutput&& other) noexcept;
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // Writes the bytes to a new temporary file created exclusively beside
    // `output` and closes it; on failure nothing is left.
    FileOutcome write(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);

    // After a successful write: renames the temporary file over the output.
    FileOutcome placeOver();

    // After a successful write: links the temporary file to the output's
    // name, which fails with OutputExists when the name is taken, also when
    // another process took it after this one looked. Where the file system
    // has no hard links, the temporary file is renamed instead.
    FileOutcome placeAsNew();

    // Removes the temporary file if it is not in place.
    void discard();

private:
    std::filesystem::path output_;
    std::filesystem::path temporary_;  // empty when nothing is pending
};

// Checks the output as above (without inputs), writes the bytes to a
// uniquely named temporary file created exclusively in the output's folder,
// closes it and renames it over the output. On any failure the temporary file
// is removed and the output is as it was.
FileOutcome writeFileAtomically(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);

// As writeFileAtomically, but never replaces anything: the finished
// temporary file is put in place by PendingOutput::placeAsNew.
FileOutcome writeNewFileAtomically(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);

// After a failed run: removes an earlier output so it cannot pass for this
// run's result, but only a regular file or a symbolic link (never what it
// points to); anything else, and a missing output, is left alone.
FileOutcome removeEarlierOutput(const std::filesystem::path& output);

}  // namespace lumvo::fileio
