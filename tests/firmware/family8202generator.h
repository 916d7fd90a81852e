// Test images of the players' 8202-family format, made from the facts we
// have about it and nothing from the code under test: the word sum, the four
// transforms (keys built from their rows), the module table, the deflated
// modules with their trailers and the writer's steps are written out again
// (family8202generator.cpp), plainly, so a fault in the library cannot hide
// behind the same fault in its fixtures.
#pragma once

#include "ffmpegstills.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

using ImageBytes = std::vector<std::uint8_t>;

std::uint32_t le32(const ImageBytes& bytes, std::size_t at);
void putLe32(ImageBytes& bytes, std::size_t at, std::uint32_t value);
void appendLe32(ImageBytes& bytes, std::uint32_t value);

// 16-bit little-endian words of [from, to) added into 32 bits, odd byte left out.
std::uint32_t referenceSum(const ImageBytes& bytes, std::size_t from, std::size_t to);

std::size_t roundUpTo(std::size_t value, std::size_t grid);

// The mode's transform of the bytes below plainEnd (mode 2: of the 0x20-byte
// blocks from 0x40 that begin below it), byte by byte as the table of modes
// describes it. Each mode is its own inverse: the same call stores a plain
// form and undoes a stored one.
ImageBytes transformBelow(const ImageBytes& image, int mode, std::size_t plainEnd);

// The writer's steps 3 to 5 on a plain form whose inner sum is already in
// place: transform below L, outer sum over stored [0x50, E) at 0x20.
ImageBytes storeImage(const ImageBytes& plain, int mode, std::size_t plainEnd);

// A raw DEFLATE stream as the known writer makes it: level 9, fixed Huffman
// codes only, a 32 KiB window.
ImageBytes rawDeflate(const ImageBytes& data);

std::uint32_t crcOf(const ImageBytes& data);

enum class StillWhere { None, Header, RawSlot, Module };

// Where a still picture sits: at a plain offset of the header area, at an
// offset of the raw slot's bytes, or at an offset of a deflated module's
// inflated bytes.
struct StillPlace {
    StillWhere where = StillWhere::None;
    std::size_t slot = 0;  // Module only
    std::size_t offset = 0;
};

struct ImageRecipe {
    std::string name;
    int mode = 1;
    std::size_t headerLength = 0x2000;  // the table follows the header at once
    std::size_t slotCount = 27;
    std::size_t rawSlot = 12;  // stored as it is; >= slotCount: none
    StillPlace logo{StillWhere::Module, 3, 0x300};
    StillPlace secondStill = {};
    std::size_t paddedSlot = 0;
    std::size_t padding = 0;  // zero bytes after the trailer of paddedSlot
    // When set, the content ends at this offset of its 0x400-byte block
    // (before the writer makes it even): filler is added to the raw slot.
    std::optional<std::size_t> endInBlock = std::nullopt;
    std::size_t flashSize = 0;   // file padded with 0xFF to this size; 0 = file ends at E
    std::size_t settingsAt = 0;  // 0x800 bytes of other data there, after E (0 = none)
};

void PrintTo(const ImageRecipe& recipe, std::ostream* stream);

struct GeneratedModule {
    std::size_t offset = 0;        // plain offset of its first byte
    ImageBytes stored;             // its bytes in the plain form, up to the next module (the last: up to L)
    std::size_t streamLength = 0;  // deflated: the stream and its 8-byte trailer; raw: all its bytes
    ImageBytes inflated;           // raw: its bytes
    bool raw = false;
};

struct GeneratedStill {
    StillPlace place;
    ImageBytes bytes;
    std::size_t plainOffset = 0;     // header or raw slot only: where it lies in the plain form
    std::size_t unpackedOffset = 0;  // where it lies in the unpacked form's content part
};

struct GeneratedImage {
    int mode = 1;
    ImageBytes stored;  // the file
    ImageBytes plain;   // the file with the transform undone
    std::size_t plainEnd = 0, storedEnd = 0;
    std::size_t tableOffset = 0, slotCount = 0;
    std::vector<GeneratedModule> modules;
    std::optional<GeneratedStill> logo, secondStill;

    std::size_t tableEnd() const { return tableOffset + 4 * slotCount; }

    // What lib02L.dll's unpacked form holds in front of its layout record:
    // plain [0, table), every module's inflated bytes in table order (the raw
    // slot's as stored), then the file from E to its end.
    ImageBytes unpackedContent() const;
};

// The names of slots 0 to 16; later slots have none.
extern const char* const kSlotNames[17];

// The writer's steps: even content of length L, inner sum over plain
// [0x50, L) at 0x40, transform below L, stored end E = L rounded up to 0x20
// and then to 0x400 with zero fill, outer sum over stored [0x50, E) at 0x20.
// A recipe with a second still needs its bytes.
GeneratedImage makeImage(const ImageRecipe& recipe, const ImageBytes& logo, const ImageBytes& secondStill = {});

// The recipes every test of the tool sequence runs: the four modes, both
// header lengths, flash and bare files, a module padded after its trailer,
// data after E, the logo in a deflated module, the raw slot and the header
// area, two stills, odd contents and a content end on the 0x400 grid.
std::vector<ImageRecipe> imageRecipes();

// One of imageRecipes() by its name; throws std::invalid_argument for an unknown name.
const ImageRecipe& namedRecipe(const std::string& name);

// The image of a recipe with the stock logo (and the small second still).
GeneratedImage makeStockImage(const ImageRecipe& recipe);

}  // namespace lumvo::firmware::testing
