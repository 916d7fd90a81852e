// Writing and checking the layout trailer of unpacked 8202-family images.
#include "firmware/family8202trailer.h"

#include "firmware/littleendian.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <zlib.h>

namespace lumvo::firmware::family8202 {

namespace {

// The header frame is the first bytes of the plain form up to where both sums start.
constexpr std::size_t headerFrame = offsets::summedFrom;
// A cut trailer is still recognised when at least this many leading magic bytes end the file.
constexpr std::size_t halfMagic = 4;

// A reading that carries only the fault, with the layout and plain bytes left at their defaults.
CarriedImage refused(FirmwareFault fault)
{
    CarriedImage carried;
    carried.fault = fault;
    return carried;
}

// Continues a running CRC-32 over bytes; zlib's crc32 takes a uInt length, so long inputs go in
// pieces of at most 1 GiB (a 3 GiB view takes three calls).
std::uint32_t crcAppend(std::uint32_t crc, ByteView bytes)
{
    // zlib's combine would need the lengths; feeding pieces in order is simpler.
    uLong value = crc;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        value = crc32(value, bytes.data() + at, piece);
        at += piece;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// CRC-32 of the header frame with both sum fields zeroed, followed by every byte from L to the
// file's end; the content below L is left out. A plain form shorter than the frame is zero-padded.
std::uint32_t frameCrcOf(ByteView plain, std::uint64_t plainEnd)
{
    std::array<std::uint8_t, headerFrame> header{};
    std::copy_n(plain.begin(), std::min(plain.size(), headerFrame), header.begin());
    writeLe32(header, offsets::outerSum, 0);
    writeLe32(header, offsets::innerSum, 0);
    std::uint32_t crc = crcAppend(0, header);
    // When L is at or past the file's end, only the header frame counts.
    if (plainEnd < plain.size())
        crc = crcAppend(crc, plain.subspan(static_cast<std::size_t>(plainEnd)));
    return crc;
}

// The trailer CRC covers every byte before its own field, so it is written last, after all other
// fields are set.
std::array<std::uint8_t, trailer::size> makeTrailer(ByteView plain, const Layout& layout)
{
    std::array<std::uint8_t, trailer::size> bytes{};
    std::copy(trailer::magicBytes.begin(), trailer::magicBytes.end(), bytes.begin() + trailer::magic);
    writeLe32(bytes, trailer::length, trailer::size);
    writeLe32(bytes, trailer::version, trailer::currentVersion);
    writeLe32(bytes, trailer::mode, static_cast<std::uint32_t>(layout.mode));
    writeLe64(bytes, trailer::fileLength, layout.fileLength);
    writeLe64(bytes, trailer::plainEnd, layout.plainEnd);
    writeLe64(bytes, trailer::storedEnd, layout.storedEnd);
    writeLe32(bytes, trailer::frameCrc, frameCrcOf(plain, layout.plainEnd));
    writeLe32(bytes, trailer::trailerCrc, crc32Of(ByteView(bytes).first(trailer::trailerCrc)));
    return bytes;
}

TrailerPresence trailerPresence(ByteView file)
{
    const ByteView magic(trailer::magicBytes);
    // Whole only when the magic starts exactly trailer::size bytes before the end.
    if (file.size() >= trailer::size && std::equal(magic.begin(), magic.end(), file.end() - trailer::size))
        return TrailerPresence::Whole;
    // A cut trailer leaves its magic somewhere in the last 0x3F bytes, or at
    // least its first half at the very end.
    const ByteView tail = file.last(std::min(file.size(), trailer::size - 1));
    if (std::search(tail.begin(), tail.end(), magic.begin(), magic.end()) != tail.end())
        return TrailerPresence::Truncated;
    // Prefixes from half the magic up to one byte short of it; the whole magic inside the tail was
    // already found by the search above.
    for (std::size_t kept = halfMagic; kept < magic.size(); ++kept)
        if (tail.size() >= kept && std::equal(magic.begin(), magic.begin() + kept, tail.end() - kept))
            return TrailerPresence::Truncated;
    return TrailerPresence::Absent;
}

// The checks run in order: trailer presence, its length, version and own CRC, the layout's ranges,
// the file length, and finally the frame against the plain bytes.
CarriedImage readCarriedImage(ByteView unpacked)
{
    switch (trailerPresence(unpacked)) {
    case TrailerPresence::Absent:
        return refused(FirmwareFault::FamilyTrailerMissing);
    case TrailerPresence::Truncated:
        return refused(FirmwareFault::FamilyTrailerTruncated);
    case TrailerPresence::Whole:
        break;
    }
    const ByteView bytes = unpacked.last(trailer::size);
    if (readLe32(bytes, trailer::length) != trailer::size ||
        readLe32(bytes, trailer::version) != trailer::currentVersion ||
        readLe32(bytes, trailer::trailerCrc) != crc32Of(bytes.first(trailer::trailerCrc)))
        return refused(FirmwareFault::FamilyTrailerMalformed);

    Layout layout;
    const std::uint32_t mode = readLe32(bytes, trailer::mode);
    layout.fileLength = readLe64(bytes, trailer::fileLength);
    layout.plainEnd = readLe64(bytes, trailer::plainEnd);
    layout.storedEnd = readLe64(bytes, trailer::storedEnd);
    layout.transformEnd = transformEndFor(layout.plainEnd);
    const bool reservedZero = readLe32(bytes, trailer::reserved1) == 0 && readLe64(bytes, trailer::reserved2) == 0;
    // Example: L 0x3FE fails because it is below the minimum content, and an odd L fails as well.
    const bool endsInOrder = layout.plainEnd % 2 == 0 && layout.plainEnd >= offsets::minimumContent &&
                             layout.transformEnd <= layout.storedEnd && layout.storedEnd <= layout.fileLength;
    // Only modes 1 to 3 are accepted, and both reserved fields must be zero.
    if (mode < 1 || mode > 3 || !reservedZero || !endsInOrder)
        return refused(FirmwareFault::FamilyTrailerMalformed);
    layout.mode = static_cast<Mode>(mode);

    // The plain form is everything before the trailer and must be exactly the recorded file
    // length.
    const ByteView plain = unpacked.first(unpacked.size() - trailer::size);
    if (plain.size() != layout.fileLength)
        return refused(FirmwareFault::FamilyTrailerLengthMismatch);
    // Besides `rese` and the frame CRC, L is worked out again from the image's own bytes below the
    // transform end and must equal the recorded L.
    if (!hasPlainMarker(plain) || frameCrcOf(plain, layout.plainEnd) != readLe32(bytes, trailer::frameCrc) ||
        plainEndOf(plain, layout.transformEnd) != layout.plainEnd)
        return refused(FirmwareFault::FamilyTrailerFrameMismatch);
    return CarriedImage{FirmwareFault::None, layout, plain};
}

}  // namespace lumvo::firmware::family8202
