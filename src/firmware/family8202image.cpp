// Stored and plain forms of the 8202-family image. The reader trusts nothing
// it cannot check: the stored end must reproduce the outer sum, the plain end
// the inner sum, and the plain form must show `rese`.
#include "firmware/family8202image.h"

#include "firmware/littleendian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace lumvo::firmware::family8202 {

namespace {

// The keys of modes 3 and 4 are runs of one byte value, listed by rows of
// 16 bytes. Mode 3's rows are each four bytes of a, four of b, four of a,
// four of b; mode 4's rows are sixteen copies of one value.
struct KeyRowPair {
    std::uint8_t a;
    std::uint8_t b;
};
constexpr std::array<KeyRowPair, 8> kKeyedRows{
    {{0xA5, 0xA1}, {0xB5, 0xB1}, {0xA5, 0xA1}, {0xB5, 0xB1}, {0xE5, 0xE1}, {0xF5, 0xF1}, {0xE5, 0xE1}, {0xF5, 0xF1}}};
constexpr std::array<std::uint8_t, 32> kLongKeyedRows{0xA5, 0xA1, 0xA5, 0xA1, 0xB5, 0xB1, 0xB5, 0xB1, 0xA5, 0xA1, 0xA5,
                                                      0xA1, 0xB5, 0xB1, 0xB5, 0xB1, 0xE5, 0xE1, 0xE5, 0xE1, 0xF5, 0xF1,
                                                      0xF5, 0xF1, 0xE5, 0xE1, 0xE5, 0xE1, 0xF5, 0xF1, 0xF5, 0xF1};
constexpr std::size_t kKeyRow = 16;

constexpr std::array<std::uint8_t, kKeyedRows.size() * kKeyRow> makeKeyedKey()
{
    std::array<std::uint8_t, kKeyedRows.size() * kKeyRow> key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const KeyRowPair& row = kKeyedRows[i / kKeyRow];
        key[i] = (i % kKeyRow) / 4 % 2 == 0 ? row.a : row.b;
    }
    return key;
}

constexpr std::array<std::uint8_t, kLongKeyedRows.size() * kKeyRow> makeLongKeyedKey()
{
    std::array<std::uint8_t, kLongKeyedRows.size() * kKeyRow> key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = kLongKeyedRows[i / kKeyRow];
    return key;
}

constexpr auto kKeyedKey = makeKeyedKey();
constexpr auto kLongKeyedKey = makeLongKeyedKey();
static_assert(offsets::kKeyedStart % 8 == 0 && kKeyedKey.size() % 8 == 0 && kLongKeyedKey.size() % 8 == 0);

constexpr std::uint64_t roundUp(std::uint64_t value, std::uint64_t grid)
{
    return (value + grid - 1) / grid * grid;
}

std::uint32_t wordAt(ByteView bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8;
}

StoredReading refused(FirmwareFault fault)
{
    StoredReading reading;
    reading.fault = fault;
    return reading;
}

// XORs bytes [from, to) with key[offset mod key size]; from is 8-aligned, as
// is the key's length, so eight bytes of key are always contiguous.
template <std::size_t KeySize>
void applyKey(std::span<std::uint8_t> image, std::size_t from, std::size_t to,
              const std::array<std::uint8_t, KeySize>& key)
{
    std::size_t at = from;
    for (; at + 8 <= to; at += 8) {
        std::uint64_t bytes = 0;
        std::uint64_t mask = 0;
        std::memcpy(&bytes, image.data() + at, 8);
        std::memcpy(&mask, key.data() + at % KeySize, 8);
        bytes ^= mask;
        std::memcpy(image.data() + at, &bytes, 8);
    }
    for (; at < to; ++at)
        image[at] ^= key[at % KeySize];
}

// Byte i of a block moving to i XOR 0x14 keeps its place inside its 4-byte
// unit and moves unit k to k XOR 5, so each block is handled as eight units.
void applySwap(std::span<std::uint8_t> image, std::size_t end)
{
    for (std::size_t block = offsets::kSwappedStart; block + kSwapBlock <= end; block += kSwapBlock) {
        std::array<std::uint32_t, 8> units{};
        std::memcpy(units.data(), image.data() + block, kSwapBlock);
        std::array<std::uint32_t, 8> moved{};
        for (std::size_t k = 0; k < units.size(); ++k)
            moved[k ^ 5] = units[k] ^ 0xA5A5A5A5u;
        std::memcpy(image.data() + block, moved.data(), kSwapBlock);
    }
}

}  // namespace

std::vector<Mode> markedModes(ByteView file)
{
    std::vector<Mode> modes;
    if (file.size() < offsets::kMarkerEnd)
        return modes;
    const std::uint32_t modeField = readLe32(file, offsets::kModeMarker);
    if (readLe32(file, offsets::kSwappedMarker) == kSwappedMarkerValue)
        modes.push_back(Mode::Swapped);
    if (modeField == kKeyedMarkerValue)
        modes.push_back(Mode::Keyed);
    if (modeField == kLongKeyedMarkerValue)
        modes.push_back(Mode::LongKeyed);
    if (modeField == 0 && hasPlainMarker(file))
        modes.push_back(Mode::Plain);
    return modes;
}

Mode modeOf(ByteView file)
{
    const std::vector<Mode> modes = markedModes(file);
    return modes.empty() ? Mode::None : modes.front();
}

bool hasPlainMarker(ByteView image)
{
    return image.size() >= offsets::kMarkerEnd && readLe32(image, offsets::kReservedArea) == kPlainMarker;
}

std::uint32_t wordSum(ByteView bytes, std::size_t from, std::size_t to)
{
    std::uint32_t sum = 0;
    std::size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: words 0 and 2 and words 1 and 3 of each
        // chunk go into the two 32-bit lanes of one accumulator. A lane gains
        // at most 2 * 0xFFFF per chunk, so it is folded into the sum well
        // before it could carry into its neighbour.
        constexpr std::uint64_t lanes = 0x0000FFFF0000FFFFull;
        constexpr std::size_t chunksPerFold = 16384;
        while (at + 8 <= to) {
            std::uint64_t accumulator = 0;
            for (std::size_t chunk = 0; chunk < chunksPerFold && at + 8 <= to; ++chunk, at += 8) {
                std::uint64_t word4 = 0;
                std::memcpy(&word4, bytes.data() + at, sizeof word4);
                accumulator += (word4 & lanes) + ((word4 >> 16) & lanes);
            }
            sum += static_cast<std::uint32_t>(accumulator) + static_cast<std::uint32_t>(accumulator >> 32);
        }
    }
    for (; at + 1 < to; at += 2)
        sum += wordAt(bytes, at);
    return sum;
}

std::uint64_t transformEndFor(Mode mode, std::uint64_t plainEnd)
{
    switch (mode) {
    case Mode::None:
    case Mode::Plain:
        return 0;
    case Mode::Swapped:
        return roundUp(plainEnd, kSwapBlock);
    case Mode::Keyed:
    case Mode::LongKeyed:
        return plainEnd;
    }
    return 0;
}

std::uint64_t storedEndFor(std::uint64_t plainEnd)
{
    return roundUp(roundUp(plainEnd, kSwapBlock), kStoredEndGrid);
}

void applyTransform(std::span<std::uint8_t> image, std::uint64_t plainEnd, Mode mode)
{
    const auto end = static_cast<std::size_t>(std::min<std::uint64_t>(transformEndFor(mode, plainEnd), image.size()));
    switch (mode) {
    case Mode::None:
    case Mode::Plain:
        return;
    case Mode::Swapped:
        applySwap(image, end);
        return;
    case Mode::Keyed:
        if (end > offsets::kKeyedStart)
            applyKey(image, offsets::kKeyedStart, end, kKeyedKey);
        return;
    case Mode::LongKeyed:
        if (end > offsets::kKeyedStart)
            applyKey(image, offsets::kKeyedStart, end, kLongKeyedKey);
        return;
    }
}

StoredReading readStoredImage(ByteView file, Mode mode, const std::uint32_t* outerSumOverride)
{
    if (mode == Mode::None)
        return refused(FirmwareFault::FamilyLayoutUnknown);
    const std::size_t fileLength = file.size();
    if (fileLength < offsets::kMinimumContent)
        return refused(FirmwareFault::FamilyContentTooShort);

    // The stored end starts as the last byte that is not flash padding,
    // rounded up to the 0x400 grid, and is shortened word by word until the
    // running sum equals the outer sum.
    std::size_t unpadded = fileLength;
    while (unpadded > 0 && file[unpadded - 1] == 0xFF)
        --unpadded;
    const std::uint64_t firstGuess =
        std::max<std::uint64_t>(roundUp(unpadded, kStoredEndGrid), offsets::kMinimumContent);
    if (firstGuess > fileLength)
        return refused(FirmwareFault::FamilyContentPastFileEnd);
    std::size_t storedEnd = static_cast<std::size_t>(firstGuess);
    std::uint32_t sum = wordSum(file, offsets::kSummedFrom, storedEnd);
    const std::uint32_t outerSum = outerSumOverride ? *outerSumOverride : readLe32(file, offsets::kOuterSum);
    if (!outerSumOverride) {
        while (sum != outerSum && storedEnd > offsets::kMinimumContent) {
            storedEnd -= 2;
            sum -= wordAt(file, storedEnd);
        }
    }
    if (sum != outerSum)
        return refused(FirmwareFault::FamilyOuterSumMismatch);

    // The plain end: with the transform undone below E, shorten from E word
    // by word until the sum over the plain bytes equals the inner sum. The
    // first match from above is the writer's L (or L up to plain zero bytes
    // it cannot be told from, which the round trip keeps as they are).
    StoredReading reading;
    reading.plain.assign(file.begin(), file.end());
    applyTransform(reading.plain, storedEnd, mode);
    const std::uint32_t innerSum = readLe32(reading.plain, offsets::kInnerSum);
    const std::size_t lowest = std::max(offsets::kMarkerEnd, storedEnd - std::min(storedEnd, kPlainEndSearch));
    std::size_t plainEnd = storedEnd;
    std::uint32_t plainSum = wordSum(reading.plain, offsets::kSummedFrom, plainEnd);
    while (plainSum != innerSum && plainEnd > lowest) {
        plainEnd -= 2;
        plainSum -= wordAt(reading.plain, plainEnd);
    }
    if (plainSum != innerSum)
        return refused(FirmwareFault::FamilyInnerSumMismatch);
    // The fill from the transformed area's end to E was never transformed.
    const auto transformEnd = static_cast<std::size_t>(transformEndFor(mode, plainEnd));
    if (transformEnd > storedEnd)
        return refused(FirmwareFault::FamilyLayoutUnknown);
    if (mode != Mode::Plain)
        std::copy(file.begin() + static_cast<std::ptrdiff_t>(transformEnd),
                  file.begin() + static_cast<std::ptrdiff_t>(storedEnd),
                  reading.plain.begin() + static_cast<std::ptrdiff_t>(transformEnd));
    if (!hasPlainMarker(reading.plain))
        return refused(FirmwareFault::FamilyPlainMarkerMissing);
    reading.layout = Layout{mode, fileLength, plainEnd, storedEnd};
    return reading;
}

StoredReading readStoredImage(ByteView file, const std::uint32_t* outerSumOverride)
{
    const std::vector<Mode> modes = markedModes(file);
    if (modes.empty())
        return refused(FirmwareFault::FamilyLayoutUnknown);
    StoredReading first = readStoredImage(file, modes.front(), outerSumOverride);
    for (std::size_t i = 1; i < modes.size() && first.fault != FirmwareFault::None; ++i) {
        StoredReading other = readStoredImage(file, modes[i], outerSumOverride);
        if (other.fault == FirmwareFault::None)
            return other;
    }
    return first;
}

Bytes storeImage(ByteView plain, const Layout& layout)
{
    Bytes stored(plain.begin(), plain.end());
    writeLe32(stored, offsets::kInnerSum,
              wordSum(plain, offsets::kSummedFrom, static_cast<std::size_t>(layout.plainEnd)));
    applyTransform(stored, layout.plainEnd, layout.mode);
    writeLe32(stored, offsets::kOuterSum,
              wordSum(stored, offsets::kSummedFrom, static_cast<std::size_t>(layout.storedEnd)));
    return stored;
}

}  // namespace lumvo::firmware::family8202
