// File access for the firmware tools, a thin layer over lumvo_fileio that
// adds the firmware's read cap: whole-file reads, atomic writes, and the
// in-place overwrite libchs.dll uses for a checksum field.
#pragma once

#include "firmware/containerheader.h"

#include "fileio/cappedread.h"

#include <filesystem>
#include <optional>

namespace lumvo::firmware {

// The largest firmware file any tool reads: a container's 1 GiB body plus its
// 0x70-byte header, plus room for deflate's worst-case growth of an
// incompressible 1 GiB body (about 0.03 %, some 330 KiB) and for the header of
// an 8202-family image. Anything longer cannot be a legal input.
inline constexpr std::uint64_t kMaxFirmwareFileBytes = kMaxUnpackedLength + (std::uint64_t{1} << 20);

// A firmware file is always a regular file: a device or FIFO is refused
// rather than read towards a gigabyte.
inline constexpr fileio::ReadLimit kFirmwareReadLimit{kMaxFirmwareFileBytes, false};

// The whole firmware file, or the reason it cannot be had.
fileio::ReadOutcome readFirmwareFile(const std::filesystem::path& path);

// The whole file within the firmware cap, or nullopt when it cannot be read.
std::optional<Bytes> readWholeFile(const std::filesystem::path& path);

// Writes the bytes to a fresh temporary file in the target's folder and
// renames it over the target only when every byte is written and the file is
// closed. On failure the temporary file is removed and the target untouched;
// a target that is not a regular file is refused.
bool writeFileAtomically(const std::filesystem::path& target, ByteView bytes);

// Overwrites bytes.size() bytes at offset in an existing file without
// changing its length or any other byte. Returns false when the file cannot
// be opened for update, is shorter than offset + bytes.size(), or the write fails.
bool overwriteInPlace(const std::filesystem::path& path, std::uint64_t offset, ByteView bytes);

}  // namespace lumvo::firmware
