/*
 * Builds a stored 8202-family test image in memory. A zeroed header gets the version text and the
 * plain marker, and a slot table follows it. Each slot's module is appended after the table:
 * synthetic bytes from a generator seeded with the slot number, so one recipe always gives the
 * same image. Slot 12 goes in as raw bytes; each other module is raw-deflated and followed by a
 * trailer. The result is padded to the layout's stored end and the flash size, then handed to
 * storeImage.
 */
#include "family8202sample.h"

#include "firmware/family8202modules.h"
#include "firmware/littleendian.h"
#include "firmware/rawdeflate.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <random>

namespace lumvo::bench {

namespace {

using namespace lumvo::firmware;
namespace f8202 = lumvo::firmware::family8202;

// Code-like bytes: runs of a small alphabet with repeats, which deflate to
// about half, as firmware modules do.
Bytes moduleBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = i >= 64 && random() % 3 == 0 ? bytes[i - 1 - random() % 64] : std::uint8_t(random() % 48);
    return bytes;
}

Bytes storedModule(ByteView inflated)
{
    // If deflating fails, the stored module is the trailer alone.
    Bytes stored = deflateRawFixed(inflated).value_or(Bytes{});
    Bytes trailer(f8202::kModuleTrailerSize);
    // The trailer holds the inflated bytes' CRC-32 at offset 0 and their length at offset 4, both
    // little-endian.
    writeLe32(trailer, 0, crc32Of(inflated));
    writeLe32(trailer, 4, static_cast<std::uint32_t>(inflated.size()));
    stored.insert(stored.end(), trailer.begin(), trailer.end());
    return stored;
}

}  // namespace

Bytes makeSampleImage(const SampleRecipe& recipe)
{
    // Zero-filled up to the end of the slot table: the table offset plus 4 bytes per slot.
    Bytes plain(f8202::kUsualTableOffset + 4 * f8202::kUsualSlotCount, 0);
    const char version[] = "02L-D-07";
    std::copy(version, version + 8, plain.begin() + f8202::offsets::kVersionText);
    writeLe32(plain, f8202::offsets::kReservedArea, f8202::kPlainMarker);
    std::size_t offset = 0;
    for (std::size_t k = 0; k < f8202::kUsualSlotCount; ++k) {
        // Offsets count from the end of the table, where the first module starts, not from the
        // start of the image.
        writeLe32(plain, f8202::kUsualTableOffset + 4 * k, static_cast<std::uint32_t>(offset));
        Bytes module;
        if (k == 12) {
            module = moduleBytes(0x4000, unsigned(k));
        } else if (k == recipe.logoModule && !recipe.logo.empty()) {
            Bytes inflated = moduleBytes(recipe.logoModuleSize, unsigned(k));
            // The logo starts 0x1000 bytes into the module, so logoModuleSize must hold 0x1000
            // plus the logo's length.
            std::copy(recipe.logo.begin(), recipe.logo.end(), inflated.begin() + 0x1000);
            module = storedModule(inflated);
        } else {
            module = storedModule(moduleBytes(recipe.inflatedPerModule, unsigned(k)));
        }
        plain.insert(plain.end(), module.begin(), module.end());
        offset += module.size();
    }
    // Keeps plainEnd even.
    if (plain.size() % 2 != 0)
        plain.push_back(0);
    f8202::Layout layout;
    layout.mode = recipe.mode;
    layout.plainEnd = plain.size();
    layout.storedEnd = f8202::storedEndFor(layout.plainEnd);
    // Zeros fill from plainEnd to storedEnd and 0xFF from there to fileLength. When storedEnd
    // passes the flash size, the image cannot fit, so nothing is returned.
    layout.fileLength = std::max<std::uint64_t>(recipe.flashSize, layout.storedEnd);
    if (layout.storedEnd > recipe.flashSize)
        return {};
    plain.resize(layout.storedEnd, 0);
    plain.resize(layout.fileLength, 0xFF);
    return f8202::storeImage(plain, layout);
}

}  // namespace lumvo::bench
