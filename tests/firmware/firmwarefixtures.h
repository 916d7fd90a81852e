// Fixtures for the firmware tests, made in code: bodies of chosen sizes and
// kinds, valid containers in both forms, and a table of malformed containers
// each derived from a valid one by a single lie.
#pragma once

#include "firmware/containerheader.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"
#include "firmware/zlibbody.h"

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

// mt19937's sequence is fixed by the standard, so a given seed gives the same bytes on every run
// and platform. Each byte is the low 8 bits of one draw; pass another seed for different content
// of the same size.
inline Bytes randomBytes(std::size_t size, std::uint32_t seed = 7)
{
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// Text-like data that deflates well, as firmware full of tables does.
inline Bytes compressibleBytes(std::size_t size)
{
    const std::string pattern = "8202L boot logo table 0123456789 ABCDEF\n";
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(pattern[(i + i / 4096) % pattern.size()]);
    return bytes;
}

inline Bytes convertOrEmpty(const Bytes& file)
{
    // Only the converted bytes of convertFirmware's result are kept; the rest of the result is
    // dropped here.
    return convertFirmware(file).output;
}

inline void storeChecksum(Bytes& file, ChecksumField field)
{
    // The enum value of the field is its byte offset in the header. When the checksum does not
    // apply to this file, the file is left as it was.
    const ChecksumResult checksum = computeChecksum(file, field);
    if (checksum.applies)
        writeLe32(file, static_cast<std::size_t>(field), checksum.value);
}

// A packed container whose CRC fields are both set, as the replacement makes it.
inline Bytes checkedPackedContainer(const Bytes& body, std::string_view label = "TEST")
{
    Bytes unpacked = wrapRawImage(body, label);
    // The unpacked-body CRC is stored before conversion and the stored-body CRC after it, since
    // the packed form's stored body exists only once convertOrEmpty has run.
    storeChecksum(unpacked, ChecksumField::UnpackedBody);
    Bytes packed = convertOrEmpty(unpacked);
    storeChecksum(packed, ChecksumField::StoredBody);
    return packed;
}

// Rebuilds a packed container around another stored body, keeping the header.
inline Bytes withStoredBody(const Bytes& packed, const Bytes& stored)
{
    // Needs packed to hold at least layout::kSize bytes. The stored length is set to match the new
    // body, so cases built on this get past the length check. The stored CRC is set to 0 rather
    // than left holding the old body's value; the unpacked length and the unpacked CRC stay as
    // they were.
    Bytes file(packed.begin(), packed.begin() + layout::kSize);
    file.insert(file.end(), stored.begin(), stored.end());
    writeLe64(file, layout::kStoredLength, stored.size());
    writeLe32(file, layout::kStoredCrc, 0);
    return file;
}

// make builds the file afresh on every call, so no case can see another case's changes; fault is
// what conversion must report for that file.
struct MalformedCase {
    std::string name;
    std::function<Bytes()> make;
    FirmwareFault fault;
};

// Test names and failure messages show the case's name, not its bytes.
inline void PrintTo(const MalformedCase& malformedCase, std::ostream* stream)
{
    *stream << malformedCase.name;
}

inline const Bytes& sampleBody()
{
    // Built once per process; every container case wraps these same 20000 bytes.
    static const Bytes body = compressibleBytes(20000);
    return body;
}

inline std::vector<MalformedCase> malformedCases()
{
    // These builders are captured by copy into each case's make, so each call rebuilds a valid
    // container from scratch.
    const auto packed = [] { return checkedPackedContainer(sampleBody()); };
    const auto unpacked = [] { return wrapRawImage(sampleBody(), "TEST"); };
    const auto stored = [packed] {
        const Bytes p = packed();
        return Bytes(p.begin() + layout::kSize, p.end());
    };
    // file is taken by value, so the patch lands on a copy and the caller's container is left as
    // it was.
    const auto patched32 = [](Bytes file, std::size_t at, std::uint32_t value) {
        writeLe32(file, at, value);
        return file;
    };
    const auto patched64 = [](Bytes file, std::size_t at, std::uint64_t value) {
        writeLe64(file, at, value);
        return file;
    };
    // Each case below starts from a valid packed or unpacked container and changes one thing, so
    // the fault named is the only one the file carries.
    return {
        {"PackedMagicOnly",
         [packed] {
             const Bytes p = packed();
             // Eight bytes is as long as the "LVFWPACK" magic, so only the magic remains.
             return Bytes(p.begin(), p.begin() + 8);
         },
         FirmwareFault::TruncatedHeader},
        {"PackedHeaderOneShort",
         [packed] {
             const Bytes p = packed();
             // One byte short of a full header, so every field except the last byte is present.
             return Bytes(p.begin(), p.begin() + 0x6F);
         },
         FirmwareFault::TruncatedHeader},
        {"UnpackedHeaderHalf",
         [unpacked] {
             const Bytes u = unpacked();
             // Half of the 0x70-byte header: 0x38 bytes.
             return Bytes(u.begin(), u.begin() + 0x38);
         },
         FirmwareFault::TruncatedHeader},
        {"HeaderLength0x71", [=] { return patched32(packed(), layout::kHeaderLength, 0x71); },
         FirmwareFault::WrongHeaderLength},
        {"UnknownFlagBit1", [=] { return patched32(packed(), layout::kFlags, 0x3); }, FirmwareFault::UnknownFlags},
        {"UnknownFlagBit31", [=] { return patched32(unpacked(), layout::kFlags, 0x80000000u); },
         FirmwareFault::UnknownFlags},
        {"PackedWithoutDeflateFlag", [=] { return patched32(packed(), layout::kFlags, 0); },
         FirmwareFault::FlagsDisagreeWithForm},
        {"UnpackedWithDeflateFlag", [=] { return patched32(unpacked(), layout::kFlags, 1); },
         FirmwareFault::FlagsDisagreeWithForm},
        {"ReservedAfterStoredCrc", [=] { return patched32(packed(), 0x30, 5); }, FirmwareFault::ReservedNotZero},
        {"ReservedAfterUnpackedCrc", [=] { return patched32(unpacked(), 0x4C, 5); }, FirmwareFault::ReservedNotZero},
        {"PackedFileTruncated",
         [packed] {
             Bytes p = packed();
             // Dropping the last body byte leaves the file one byte shorter than its stored length
             // says.
             p.pop_back();
             return p;
         },
         FirmwareFault::StoredLengthDisagrees},
        {"PackedFileExtended",
         [packed] {
             Bytes p = packed();
             // One trailing byte past the length the header declares.
             p.push_back(0);
             return p;
         },
         FirmwareFault::StoredLengthDisagrees},
        {"UnpackedFileTruncated",
         [unpacked] {
             Bytes u = unpacked();
             u.pop_back();
             return u;
         },
         FirmwareFault::StoredLengthDisagrees},
        {"StoredLengthHuge", [=] { return patched64(packed(), layout::kStoredLength, ~std::uint64_t{0}); },
         FirmwareFault::StoredLengthDisagrees},
        {"UnpackedLengthsDiffer",
         [=] {
             const Bytes u = unpacked();
             // u.size() - layout::kSize is the body's real length, so this declares one byte
             // fewer; for the 20000-byte sample, 19999.
             return patched64(u, layout::kUnpackedLength, u.size() - layout::kSize - 1);
         },
         FirmwareFault::UnpackedLengthDisagrees},
        {"UnpackedLengthOver1GiB", [=] { return patched64(packed(), layout::kUnpackedLength, kMaxUnpackedLength + 1); },
         FirmwareFault::AbsurdUnpackedLength},
        {"UnpackedLengthMaximal", [=] { return patched64(packed(), layout::kUnpackedLength, ~std::uint64_t{0}); },
         FirmwareFault::AbsurdUnpackedLength},
        {"UnpackedLengthOverDeflateRatio",
         [=] {
             const Bytes p = packed();
             // One byte more than the stored body's real length, times the ratio, is just past the
             // bound. Example: a 600-byte stored body gives 601 * kMaxDeflateRatio, which is more
             // than 600 * kMaxDeflateRatio.
             return patched64(p, layout::kUnpackedLength, (p.size() - layout::kSize + 1) * kMaxDeflateRatio);
         },
         FirmwareFault::AbsurdUnpackedLength},
        {"StoredCrcWrong",
         [=] {
             const Bytes p = packed();
             // XOR with 1 flips the lowest bit, so the patched value is never the correct CRC.
             return patched32(p, layout::kStoredCrc, readLe32(p, layout::kStoredCrc) ^ 1);
         },
         FirmwareFault::StoredCrcMismatch},
        {"UnpackedCrcWrong",
         [=] {
             const Bytes p = packed();
             // The stored body and its CRC stay valid, so this mismatch can appear only after the
             // body is inflated.
             return patched32(p, layout::kUnpackedCrc, readLe32(p, layout::kUnpackedCrc) ^ 1);
         },
         FirmwareFault::UnpackedCrcMismatch},
        {"GarbageDeflateData", [packed] { return withStoredBody(packed(), randomBytes(3000)); },
         FirmwareFault::InflateFailed},
        {"EmptyDeflateData", [=] { return patched64(withStoredBody(packed(), {}), layout::kUnpackedLength, 0); },
         FirmwareFault::InflateFailed},
        {"DeflateStreamCut",
         [=] {
             Bytes s = stored();
             // Keeps the first half of the deflate stream; withStoredBody then fixes the stored
             // length, so the failure comes at inflate and not at the length check.
             s.resize(s.size() / 2);
             return withStoredBody(packed(), s);
         },
         FirmwareFault::InflateFailed},
        {"BytesAfterDeflateStream",
         [=] {
             Bytes s = stored();
             // One byte after a complete deflate stream; the lengths agree, so it is inflation
             // that must refuse the extra byte.
             s.push_back(0);
             return withStoredBody(packed(), s);
         },
         FirmwareFault::InflateFailed},
        {"UnpackedLengthOneShort",
         [=] { return patched64(packed(), layout::kUnpackedLength, sampleBody().size() - 1); },
         FirmwareFault::InflateLengthDisagrees},
        {"UnpackedLengthOneLong", [=] { return patched64(packed(), layout::kUnpackedLength, sampleBody().size() + 1); },
         FirmwareFault::InflateLengthDisagrees},
    };
}

}  // namespace lumvo::firmware::testing
