// libFuzzer target for the 8202-family reader. Half of the inputs go to the
// converter as they are; the other half are first made into a well-formed
// stored image (mode, padding, content and maybe a module table of deflated
// modules taken from the input) and then
// damaged at one input-chosen byte, so the fuzzer reaches deep into the
// reader without seeds. Properties, reported through a trap when broken:
// a well-formed image is accepted, an accepted stored image packs back to
// itself byte for byte, and an accepted unpacked image unpacks back to itself.
#include "firmware/family8202convert.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"
#include "firmware/rawdeflate.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <array>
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

constexpr std::size_t kBuiltTableOffset = 0x200;

struct Built {
    Bytes stored;
    bool mustRead = false;
};

// The plain content: the input's bytes as they are, or (when the input asks)
// a header of 0x200 bytes and a module table of three slots made from them:
// a deflated module, the raw slot and another deflated module.
Bytes plainContent(ByteView content, bool withModules)
{
    Bytes plain(std::max<std::size_t>(content.size(), offsets::kMinimumContent + 1), 0x5A);
    std::copy(content.begin(), content.end(), plain.begin());
    if (withModules) {
        constexpr std::size_t tableOffset = kBuiltTableOffset;
        plain.resize(tableOffset + 12);
        const std::size_t third = content.size() / 3;
        std::vector<Bytes> modules;
        for (std::size_t k = 0; k < 3; ++k) {
            const ByteView part = content.subspan(k * third, k == 2 ? content.size() - 2 * third : third);
            Bytes module(part.begin(), part.end());
            if (k != 1) {
                Bytes stream = deflateRawFixed(part).value_or(Bytes{});
                std::array<std::uint8_t, kModuleTrailerSize> trailerBytes{};
                writeLe32(trailerBytes, 0, crc32Of(part));
                writeLe32(trailerBytes, 4, static_cast<std::uint32_t>(part.size()));
                stream.insert(stream.end(), trailerBytes.begin(), trailerBytes.end());
                module = std::move(stream);
            }
            modules.push_back(std::move(module));
        }
        std::size_t offset = 0;
        for (std::size_t k = 0; k < modules.size(); ++k) {
            writeLe32(plain, tableOffset + 4 * k, static_cast<std::uint32_t>(offset));
            plain.insert(plain.end(), modules[k].begin(), modules[k].end());
            offset += modules[k].size();
        }
    }
    writeLe32(plain, offsets::kReservedArea, kPlainMarker);
    // The markers are zero plain bytes seen through the transform; mode 2
    // moves them in from elsewhere in [0x60, 0x80).
    std::fill(plain.begin() + 0x60, plain.begin() + 0x80, 0);
    if (plain.size() % 2 != 0)
        plain.push_back(0);
    return plain;
}

// The input's bytes can also form a table in the header area in front of the
// one built (a zero word, entries, a stream with its trailer), which the
// reader takes for the table; such an image is not the one meant. The reader
// may see L anywhere up to E (zero fill), so both ends are asked.
bool tableAsBuilt(ByteView plain, std::size_t plainEnd, bool withModules)
{
    const ModuleTable table = readModuleTable(plain, plainEnd);
    return table.fault == FirmwareFault::None &&
           (!withModules || (table.found && table.tableOffset == kBuiltTableOffset));
}

// A stored image written by our own writer from the input's bytes: header and
// content from the input, `rese` at 0x100, at least 0x400 bytes of content.
Built buildImage(ByteView input)
{
    const auto mode = static_cast<Mode>(1 + input[0] % kHighestMode);
    const std::size_t padding = (input[1] % 4) * kStoredEndGrid;
    const bool withModules = (input[1] & 4) != 0;
    Bytes plain = plainContent(input.subspan(2), withModules);
    Layout layout;
    layout.mode = mode;
    layout.plainEnd = plain.size();
    layout.storedEnd = storedEndFor(layout.plainEnd);
    layout.fileLength = layout.storedEnd + padding;
    plain.resize(layout.storedEnd, 0);
    plain.resize(layout.fileLength, 0xFF);

    Built built;
    built.stored = storeImage(plain, layout);
    // What the reader cannot see back (and refuses): stored content ending
    // in 0xFF bytes that reach back over a 0x400 boundary, and input bytes
    // that happen to form a module table with a bad module.
    std::size_t unpadded = built.stored.size();
    while (unpadded > 0 && built.stored[unpadded - 1] == 0xFF)
        --unpadded;
    built.mustRead = roundUp(unpadded, kStoredEndGrid) == layout.storedEnd &&
                     tableAsBuilt(plain, static_cast<std::size_t>(layout.plainEnd), withModules) &&
                     tableAsBuilt(plain, static_cast<std::size_t>(layout.storedEnd), withModules);
    return built;
}

// An accepted stored image packs back to itself, and libchs.dll 32 finds
// its outer sum holding.
void checkStored(ByteView stored, const ConvertResult& unpacked)
{
    const ConvertResult packed = convertFirmware(unpacked.output);
    require(packed.fault == FirmwareFault::None);
    require(std::equal(packed.output.begin(), packed.output.end(), stored.begin(), stored.end()));
    const ChecksumResult outer = computeChecksum(stored, ChecksumField::StoredBody);
    require(outer.applies && outer.value == readLe32(stored, offsets::kOuterSum));
}

// An accepted unpacked image packs to a stored image that unpacks to the same
// content, except for the two sums packing sets.
void checkUnpacked(ByteView unpacked, const ConvertResult& packed)
{
    const ConvertResult back = convertFirmware(packed.output);
    require(back.fault == FirmwareFault::None);
    const UnpackedImage before = readUnpackedImage(unpacked);
    const UnpackedImage after = readUnpackedImage(back.output);
    require(before.fault == FirmwareFault::None && after.fault == FirmwareFault::None);
    require(before.content.size() == after.content.size());
    Bytes expected(before.content.begin(), before.content.end());
    writeLe32(expected, offsets::kOuterSum, readLe32(after.content, offsets::kOuterSum));
    writeLe32(expected, offsets::kInnerSum, readLe32(after.content, offsets::kInnerSum));
    require(std::equal(expected.begin(), expected.end(), after.content.begin(), after.content.end()));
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
    // Its unpacked form cut at an input-chosen length (cut trailers, records).
    if (unpacked.fault == FirmwareFault::None) {
        const std::size_t cut = std::size_t{data[5]} % (trailer::kSize + 1);
        checkConversion(ByteView(unpacked.output).first(unpacked.output.size() - cut));
    }
    return 0;
}
