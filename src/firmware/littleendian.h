// Explicit little-endian field readers and writers for the firmware container.
// Fields are always read byte by byte, never by laying a struct over the bytes,
// so the code is independent of the host's byte order and alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumvo::firmware {

// The caller guarantees offset + 4 (or + 8) lies inside the span; every caller
// reads a header whose full length it has already checked.
inline std::uint32_t readLe32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

inline std::uint64_t readLe64(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value |= std::uint64_t{bytes[offset + i]} << (8 * i);
    return value;
}

inline void writeLe32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void writeLe64(std::span<std::uint8_t> bytes, std::size_t offset, std::uint64_t value)
{
    for (std::size_t i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace lumvo::firmware
