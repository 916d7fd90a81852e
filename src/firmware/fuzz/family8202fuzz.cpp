// libFuzzer target for the 8202-family reader. Half of the inputs go to the
// converter as they are; the other half are first made into a well-formed
// stored image (mode, padding and content taken from the input) and then
// damaged at one input-chosen byte, so the fuzzer reaches deep into the
// reader without seeds. Properties, reported through a trap when broken:
// a well-formed image is accepted, an accepted stored image packs back to
// itself byte for byte, and an accepted unpacked image unpacks back to itself.
#include "firmware/family8202convert.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace lumvo::firmware;
using namespace lumvo::firmware::family8202;

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

std::size_t roundUp(std::size_t value, std::size_t grid)
{
    return (value + grid - 1) / grid * grid;
}

struct Built {
    Bytes stored;
    bool mustRead = false;
};

// A stored image written by our own writer from the input's bytes: header and
// content from the input, `rese` at 0x100, at least 0x400 bytes of content.
Built buildImage(ByteView input)
{
    const auto mode = static_cast<Mode>(1 + input[0] % 3);
    const std::size_t padding = (input[1] % 4) * storedEndGrid;
    const ByteView content = input.subspan(2);
    Bytes plain(std::max<std::size_t>(content.size(), offsets::minimumContent + 1), 0x5A);
    std::copy(content.begin(), content.end(), plain.begin());
    writeLe32(plain, offsets::reservedArea, plainMarker);
    plain.back() = plain.back() == 0 ? 1 : plain.back();  // the content's end shows in its bytes
    Layout layout;
    layout.mode = mode;
    layout.plainEnd = roundUp(plain.size(), 2);
    layout.transformEnd = transformEndFor(layout.plainEnd);
    layout.storedEnd = roundUp(layout.transformEnd, storedEndGrid);
    layout.fileLength = layout.storedEnd + padding;
    plain.resize(layout.storedEnd, 0);
    plain.resize(layout.fileLength, 0xFF);

    Built built;
    built.stored = storeImage(plain, layout);
    // Two layouts the reader cannot see back (and refuses): a last transformed
    // group that came out all zero, and stored content ending in 0xFF bytes
    // that reach back over a 0x400 boundary.
    const auto groupEnd = static_cast<std::ptrdiff_t>(layout.transformEnd);
    const bool lastGroupZero = std::all_of(built.stored.begin() + groupEnd - static_cast<std::ptrdiff_t>(groupSize),
                                           built.stored.begin() + groupEnd, [](std::uint8_t b) { return b == 0; });
    std::size_t unpadded = built.stored.size();
    while (unpadded > 0 && built.stored[unpadded - 1] == 0xFF)
        --unpadded;
    built.mustRead = !lastGroupZero && roundUp(unpadded, storedEndGrid) == layout.storedEnd;
    return built;
}

// An accepted stored image packs back to itself; its unpacked form carries
// the same length plus the trailer.
void checkStored(ByteView stored, const ConvertResult& unpacked)
{
    require(unpacked.output.size() == stored.size() + trailer::size);
    const ConvertResult packed = convertFirmware(unpacked.output);
    require(packed.fault == FirmwareFault::None);
    require(std::equal(packed.output.begin(), packed.output.end(), stored.begin(), stored.end()));
    const ChecksumResult outer = computeChecksum(stored, ChecksumField::StoredBody);
    require(outer.applies && outer.value == readLe32(stored, offsets::outerSum));
}

// An accepted unpacked image packs to a stored image that unpacks to the same
// bytes, except for the two sums packing sets.
void checkUnpacked(ByteView unpacked, const ConvertResult& packed)
{
    require(packed.output.size() + trailer::size == unpacked.size());
    const ConvertResult back = convertFirmware(packed.output);
    require(back.fault == FirmwareFault::None && back.output.size() == unpacked.size());
    Bytes expected(unpacked.begin(), unpacked.end());
    writeLe32(expected, offsets::outerSum, readLe32(back.output, offsets::outerSum));
    writeLe32(expected, offsets::innerSum, readLe32(back.output, offsets::innerSum));
    require(back.output == expected);
}

void checkConversion(ByteView input)
{
    const ConvertResult result = convertFirmware(input);
    if (result.fault != FirmwareFault::None) {
        require(result.output.empty());
        return;
    }
    if (result.familyForm == Form::Stored)
        checkStored(input, result);
    else if (result.familyForm == Form::Unpacked)
        checkUnpacked(input, result);
    computeChecksum(input, ChecksumField::UnpackedBody);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteView input(data, size);
    if (size < 8 || data[0] % 2 == 0) {
        checkConversion(input);
        return 0;
    }
    const Built built = buildImage(input.subspan(1));
    const ConvertResult unpacked = convertFirmware(built.stored);
    if (built.mustRead) {
        require(unpacked.fault == FirmwareFault::None);
        checkStored(built.stored, unpacked);
        checkConversion(unpacked.output);
    }
    // The same image with one byte changed where the input says.
    Bytes damaged = built.stored;
    const std::size_t at = (std::size_t{data[2]} << 8 | data[3]) % damaged.size();
    damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ (data[4] | 1));
    checkConversion(damaged);
    // Its unpacked form cut at an input-chosen length (cut trailers, lengths).
    if (unpacked.fault == FirmwareFault::None) {
        const std::size_t cut = std::size_t{data[5]} % (trailer::size + 1);
        checkConversion(ByteView(unpacked.output).first(unpacked.output.size() - cut));
    }
    return 0;
}
