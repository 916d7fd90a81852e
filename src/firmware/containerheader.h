// The 0x70-byte header of the firmware container: its layout as named
// offsets, a reader that checks everything the header alone can tell, and a
// writer. Bodies (inflate, CRC) are handled in firmwareconvert.
#pragma once

#include "firmware/firmwarefault.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumvo::firmware {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

namespace layout {
inline constexpr std::size_t kMagic = 0x00;           // 8 bytes
inline constexpr std::size_t kHeaderLength = 0x08;    // u32
inline constexpr std::size_t kFlags = 0x0C;           // u32
inline constexpr std::size_t kUnpackedLength = 0x10;  // u64
inline constexpr std::size_t kStoredLength = 0x18;    // u64
inline constexpr std::size_t kStoredCrc = 0x20;       // u32, packed form only
inline constexpr std::size_t kReserved1 = 0x24;       // 28 bytes
inline constexpr std::size_t kUnpackedCrc = 0x40;     // u32
inline constexpr std::size_t kReserved2 = 0x44;       // 12 bytes
inline constexpr std::size_t kLabel = 0x50;           // 32 bytes
inline constexpr std::size_t kSize = 0x70;
inline constexpr std::size_t kMagicSize = 8;
inline constexpr std::size_t kReserved1Size = 28;
inline constexpr std::size_t kReserved2Size = 12;
inline constexpr std::size_t kLabelSize = 32;
}  // namespace layout

inline constexpr std::uint32_t kFlagDeflated = 1u;

// A body larger than this is never announced or accepted: it keeps a hostile
// header from making the reader allocate without bound.
inline constexpr std::uint64_t kMaxUnpackedLength = std::uint64_t{1} << 30;
// zlib's deflate never expands by more than this factor, so a larger ratio
// between unpacked and stored length can only be a lie.
inline constexpr std::uint64_t kMaxDeflateRatio = 1032;

enum class ContainerForm { Raw, Packed, Unpacked };

struct ContainerHeader {
    ContainerForm form = ContainerForm::Raw;
    std::uint32_t flags = 0;
    std::uint64_t unpackedLength = 0;
    std::uint64_t storedLength = 0;
    std::uint32_t storedCrc = 0;    // 0 = not set
    std::uint32_t unpackedCrc = 0;  // 0 = not set
    std::array<std::uint8_t, layout::kLabelSize> label{};
};

struct HeaderReading {
    FirmwareFault fault = FirmwareFault::None;
    ContainerHeader header;  // form Raw when the file carries no container magic
};

// Which form the bytes claim by their magic; Raw when neither magic is present.
ContainerForm formOf(ByteView file);

// Reads and checks the header of a whole file: the magic, the header length,
// the flags, the reserved bytes, the stored length against the file size and
// the unpacked length against the stored length and the 1 GiB bound. It does
// not look at the body. A raw file gives form Raw and no fault.
HeaderReading readHeader(ByteView file);

// Writes the header fields (reserved bytes zero) as 0x70 bytes.
std::array<std::uint8_t, layout::kSize> writeHeader(const ContainerHeader& header);

}  // namespace lumvo::firmware
