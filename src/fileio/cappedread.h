// Reads a whole file into memory, never more than the largest input the
// caller can use: a file over the cap is refused from its size before any
// byte is read, and an endless device or pipe is cut off just past the cap.
#pragma once

#include "fileio/fileproblem.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lumvo::fileio {

struct ReadLimit {
    std::uint64_t maxBytes = 0;  // the largest legal input
    // Devices and FIFOs are read to their end (or just past maxBytes) when
    // true, refused as "not a regular file" when false. Keep it false for
    // caps too large to hold in memory for a moment.
    bool acceptStreams = false;
};

struct ReadOutcome {
    std::vector<std::uint8_t> bytes;  // the whole file when problem is empty
    FileOutcome problem;
};

ReadOutcome readWholeFile(const std::filesystem::path& path, ReadLimit limit);

}  // namespace lumvo::fileio
