// Whole-file reads and safe writes for the firmware tools, with
// std::filesystem and standard streams only, so they build on any platform.
#pragma once

#include "firmware/containerheader.h"

#include <filesystem>
#include <optional>

namespace lumvo::firmware {

// The whole file, or nullopt when it cannot be opened or read to its end.
std::optional<Bytes> readWholeFile(const std::filesystem::path& path);

// Writes the bytes to a fresh temporary file in the target's folder and
// renames it over the target only when every byte is written and the file is
// closed. On failure the temporary file is removed and the target untouched.
bool writeFileAtomically(const std::filesystem::path& target, ByteView bytes);

// Overwrites bytes.size() bytes at offset in an existing file without
// changing its length or any other byte. Returns false when the file cannot
// be opened for update, is shorter than offset + bytes.size(), or the write fails.
bool overwriteInPlace(const std::filesystem::path& path, std::uint64_t offset, ByteView bytes);

// Removes a file (or link) at path so an earlier result cannot pass for a
// new one; a folder is left alone. True when nothing but a folder is left.
bool removeEarlierOutput(const std::filesystem::path& path);

// True when both paths name one existing file (through links or spellings).
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace lumvo::firmware
