// Reads a binary PPM (P6, maxval 255) into an RgbPicture. "Cannot read" and
// "malformed" are told apart; the message names the fault, not the file.
#pragma once

#include "picture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumvo::codec {

struct PpmReadResult {
    RgbPicture picture;
    bool unreadable = false;  // the file could not be opened or read
    std::string error;        // empty on success
};

// Takes the file's bytes; on success they become the picture's pixels
// (moved, not copied: pictures are large and start-up time counts).
PpmReadResult parsePpm(std::vector<std::uint8_t> bytes);
PpmReadResult readPpmFile(const std::filesystem::path& path);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

}  // namespace lumvo::codec
