// Reads a binary PPM (P6, maxval 255) into an RgbPicture. "Cannot read" and
// "malformed" are told apart by the fault; the message names it, not the file.
#pragma once

#include "codec/codecfault.h"
#include "codec/picture.h"

#include "fileio/fileproblem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lumvo::codec {

struct PpmReadResult {
    RgbPicture picture;
    CodecError error;  // fault None on success; PpmUnreadable when the file could not be read
    std::optional<fileio::FileProblem> fileProblem;  // set with PpmUnreadable
};

// Takes the file's bytes; on success they become the picture's pixels
// (moved, not copied: pictures are large and start-up time counts).
PpmReadResult parsePpm(std::vector<std::uint8_t> bytes);
PpmReadResult readPpmFile(const std::filesystem::path& path);

// The largest picture file read: the largest picture the encoder accepts
// (4095 x 4095, three bytes a pixel) plus room for a header with comments.
// A longer file, or an endless device, is refused before it fills memory.
inline constexpr std::uint64_t kMaxPpmHeaderBytes = 64 * 1024;
inline constexpr std::uint64_t kMaxPpmFileBytes = std::uint64_t{4095} * 4095 * 3 + kMaxPpmHeaderBytes;

}  // namespace lumvo::codec
