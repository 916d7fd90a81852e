// libchs.dll's work. The whole file is read and checked and the new CRC-32
// worked out before anything is written; then only the four bytes of the
// field are overwritten. Rewriting just those bytes (instead of a temporary
// copy renamed over the file) cannot shorten or reorder the rest of the file,
// keeps the file's identity (permissions, links) that the caller relies on
// when it goes on with the same path, and a 4-byte write inside one block is
// all or nothing in practice.
#include "libchscommand.h"

#include "firmware/filestore.h"
#include "firmware/littleendian.h"

#include <array>

namespace lumvo::firmware {

ChecksumOutcome runChecksum(const std::filesystem::path& file, ChecksumField field)
{
    const fileio::ReadOutcome read = readFirmwareFile(file);
    if (read.problem)
        return {ToolFailure{file, FirmwareFault::CannotRead, fileio::describeFault(*read.problem)}};
    const Bytes& content = read.bytes;
    const ChecksumResult checksum = computeChecksum(content, field);
    if (checksum.fault != FirmwareFault::None)
        return {ToolFailure{file, checksum.fault}};
    if (!checksum.recognised)
        return {std::nullopt, true};
    if (!checksum.applies)
        return {};

    // Both formats keep the field at the same offset (0x40 or 0x20).
    const auto offset = static_cast<std::size_t>(field);
    if (readLe32(content, offset) == checksum.value)
        return {};  // already right: leave the file untouched
    std::array<std::uint8_t, 4> value{};
    writeLe32(value, 0, checksum.value);
    if (!overwriteInPlace(file, offset, value))
        return {ToolFailure{file, FirmwareFault::CannotWrite}};
    return {};
}

}  // namespace lumvo::firmware
