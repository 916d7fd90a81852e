// Writing a program's output so that it is whole or not there: the output is
// checked before anything is touched, the bytes go to a fresh temporary file
// beside it, and only a complete, closed file is renamed over it.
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

// Checks the output as above (without inputs), writes the bytes to a
// uniquely named temporary file created exclusively in the output's folder,
// closes it and renames it over the output. On any failure the temporary file
// is removed and the output is as it was.
FileOutcome writeFileAtomically(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);

// As writeFileAtomically, but never replaces anything: the finished
// temporary file is linked to the output's name, which fails with
// OutputExists when the name is taken, also when another process took it
// after this one looked. Where the file system has no hard links, the name
// is checked just before the rename instead.
FileOutcome writeNewFileAtomically(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);

// After a failed run: removes an earlier output so it cannot pass for this
// run's result, but only a regular file or a symbolic link (never what it
// points to); anything else, and a missing output, is left alone.
FileOutcome removeEarlierOutput(const std::filesystem::path& output);

}  // namespace lumvo::fileio
