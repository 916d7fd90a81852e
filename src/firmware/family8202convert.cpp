// Unpacking and packing 8202-family images with the safety rules of the
// format: nothing is handed back that was not read back and compared first.
#include "firmware/family8202convert.h"

#include "firmware/littleendian.h"

#include <algorithm>

namespace lumvo::firmware::family8202 {

namespace {

Conversion refused(FirmwareFault fault)
{
    Conversion conversion;
    conversion.fault = fault;
    return conversion;
}

bool sameLayout(const Layout& a, const Layout& b)
{
    return a.mode == b.mode && a.fileLength == b.fileLength && a.plainEnd == b.plainEnd &&
           a.transformEnd == b.transformEnd && a.storedEnd == b.storedEnd;
}

// The plain form equals the expected one everywhere but the two sum fields,
// which packing sets (the outer one sits untransformed in both forms).
bool samePlainBesideSums(ByteView plain, ByteView expected)
{
    if (plain.size() != expected.size() || plain.size() < offsets::summedFrom)
        return false;
    const auto same = [&](std::size_t from, std::size_t to) {
        return std::equal(plain.begin() + static_cast<std::ptrdiff_t>(from),
                          plain.begin() + static_cast<std::ptrdiff_t>(to),
                          expected.begin() + static_cast<std::ptrdiff_t>(from));
    };
    return same(0, offsets::outerSum) && same(offsets::outerSum + 4, offsets::innerSum) &&
           same(offsets::innerSum + 4, plain.size());
}

}  // namespace

Form imageFormOf(ByteView file)
{
    // Only lib02L.dll writes the trailer: a file ending in one is an unpacked
    // image even when its marker was damaged, and is then refused by the
    // trailer checks rather than copied through as an unknown image.
    if (trailerPresence(file) != TrailerPresence::Absent)
        return Form::Unpacked;
    return modeOf(file) == Mode::None ? Form::None : Form::Stored;
}

Conversion unpackImage(ByteView stored)
{
    StoredReading reading = readStoredImage(stored);
    if (reading.fault != FirmwareFault::None)
        return refused(reading.fault);
    const auto trailerBytes = makeTrailer(reading.plain, reading.layout);
    Conversion conversion;
    conversion.layout = reading.layout;
    conversion.output = std::move(reading.plain);
    conversion.output.insert(conversion.output.end(), trailerBytes.begin(), trailerBytes.end());
    // The packing lib02L.dll would do next (trailer checks, sums, transform)
    // must give the file back. Its own read-back is left out here: equality
    // with the file, which was just read, covers it.
    const CarriedImage carried = readCarriedImage(conversion.output);
    if (carried.fault != FirmwareFault::None)
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    const Bytes repacked = storeImage(carried.plain, carried.layout);
    if (!std::equal(repacked.begin(), repacked.end(), stored.begin(), stored.end()))
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    return conversion;
}

Conversion packImage(ByteView unpacked)
{
    const CarriedImage carried = readCarriedImage(unpacked);
    if (carried.fault != FirmwareFault::None)
        return refused(carried.fault);
    Bytes stored = storeImage(carried.plain, carried.layout);
    const StoredReading reading = readStoredImage(stored);
    if (reading.fault != FirmwareFault::None || !sameLayout(reading.layout, carried.layout) ||
        !samePlainBesideSums(reading.plain, carried.plain))
        return refused(FirmwareFault::FamilyRoundTripMismatch);
    Conversion conversion;
    conversion.layout = carried.layout;
    conversion.output = std::move(stored);
    return conversion;
}

SumResult innerSumFor(ByteView file)
{
    SumResult result;
    if (imageFormOf(file) != Form::Unpacked)
        return result;
    const CarriedImage carried = readCarriedImage(file);
    if (carried.fault != FirmwareFault::None) {
        result.fault = carried.fault;
        return result;
    }
    result.applies = true;
    result.value = wordSum(carried.plain, offsets::summedFrom, static_cast<std::size_t>(carried.layout.plainEnd));
    return result;
}

SumResult outerSumFor(ByteView file)
{
    SumResult result;
    if (imageFormOf(file) != Form::Stored)
        return result;
    const StoredReading reading = readStoredImage(file);
    if (reading.fault == FirmwareFault::None) {
        result.applies = true;
        result.value = readLe32(file, offsets::outerSum);
        return result;
    }
    if (reading.fault != FirmwareFault::FamilyOuterSumMismatch) {
        result.fault = reading.fault;
        return result;
    }
    // Only the outer sum failed: try the sum over the writer's stored end
    // (the padding-free end on the 0x400 grid), and accept it only when the
    // image then reads and packs back to itself with that sum in place.
    std::size_t storedEnd = file.size();
    while (storedEnd > 0 && file[storedEnd - 1] == 0xFF)
        --storedEnd;
    storedEnd = std::max((storedEnd + storedEndGrid - 1) / storedEndGrid * storedEndGrid, offsets::minimumContent);
    const std::uint32_t candidate = wordSum(file, offsets::summedFrom, storedEnd);
    const StoredReading withCandidate = readStoredImage(file, &candidate);
    if (withCandidate.fault != FirmwareFault::None) {
        result.fault = reading.fault;
        return result;
    }
    Bytes expected(file.begin(), file.end());
    writeLe32(expected, offsets::outerSum, candidate);
    if (storeImage(withCandidate.plain, withCandidate.layout) != expected) {
        result.fault = FirmwareFault::FamilyRoundTripMismatch;
        return result;
    }
    result.applies = true;
    result.value = candidate;
    return result;
}

}  // namespace lumvo::firmware::family8202
