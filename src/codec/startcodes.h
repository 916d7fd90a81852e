// The MPEG-1 start codes, and the rule that finds the video streams they
// bound in firmware bytes: which stream is the boot logo, and which is the
// n-th still. Standard C++ only, so the encoder, the firmware library and
// its tools, the engine and lumvo-cli all take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumvo::codec {

// Start code values: the byte after the start code prefix.
inline constexpr std::uint8_t kPictureStartCode = 0x00;
inline constexpr std::uint8_t kFirstSliceStartCode = 0x01;
inline constexpr std::uint8_t kLastSliceStartCode = 0xAF;
inline constexpr std::uint8_t kUserDataStartCode = 0xB2;
inline constexpr std::uint8_t kSequenceHeaderCode = 0xB3;
inline constexpr std::uint8_t kExtensionStartCode = 0xB5;
inline constexpr std::uint8_t kSequenceEndCode = 0xB7;
inline constexpr std::uint8_t kGroupStartCode = 0xB8;

// start_code_prefix: 23 zero bits and a one, byte aligned.
inline constexpr std::array<std::uint8_t, 3> kStartCodePrefix{0x00, 0x00, 0x01};
inline constexpr std::size_t kStartCodeLength = kStartCodePrefix.size() + 1;

// A whole start code as it stands in a stream: the prefix and the value.
constexpr std::array<std::uint8_t, kStartCodeLength> startCodeBytes(std::uint8_t value)
{
    return {kStartCodePrefix[0], kStartCodePrefix[1], kStartCodePrefix[2], value};
}
inline constexpr std::array<std::uint8_t, kStartCodeLength> kSequenceHeaderCodeBytes =
    startCodeBytes(kSequenceHeaderCode);
inline constexpr std::array<std::uint8_t, kStartCodeLength> kSequenceEndCodeBytes = startCodeBytes(kSequenceEndCode);

using StreamBytes = std::span<const std::uint8_t>;
inline constexpr std::size_t kNoStartCode = static_cast<std::size_t>(-1);

// Offset of the first start code at or after `from` whose value byte lies
// inside the bytes (a prefix cut off by the end counts as none);
// kNoStartCode when there is none.
std::size_t findStartCode(StreamBytes bytes, std::size_t from = 0);
// Offset of the first start code with this value at or after `from`;
// kNoStartCode when there is none.
std::size_t findStartCode(StreamBytes bytes, std::uint8_t value, std::size_t from = 0);

// Where a stream lies: its sequence header code and the end code that
// closes it, each kNoStartCode when absent.
struct StreamPlace {
    std::size_t headerOffset = kNoStartCode;
    std::size_t endOffset = kNoStartCode;
    bool found() const { return headerOffset != kNoStartCode && endOffset != kNoStartCode; }
    // From the first byte of the header code through the last byte of the
    // end code; empty when the end code comes first.
    std::size_t offset() const { return headerOffset; }
    std::size_t length() const
    {
        return found() && endOffset > headerOffset ? endOffset - headerOffset + kStartCodeLength : 0;
    }
};

// Every still: each sequence header code through the first end code after
// it; the search goes on behind that end code. A header code without an
// end code after it ends the list.
std::vector<StreamPlace> findStills(StreamBytes image);

// Where logo number `logoNumber` lies. Number 1 is the boot logo: the first
// sequence header code and the first sequence end code, both searched from
// the start of the image, so an end code in front of the header code leaves
// a found but empty stream. Number n > 1 is
// the n-th still of findStills. Not found when either code is missing or the
// image holds fewer stills.
StreamPlace findLogo(StreamBytes image, int logoNumber = 1);

}  // namespace lumvo::codec
