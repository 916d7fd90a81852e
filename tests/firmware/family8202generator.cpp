// The generator of family8202generator.h: the format's sums, transforms,
// module table and writer's steps, and the stand-in contents of the header
// area and the slots.
#include "family8202generator.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace lumvo::firmware::testing {

// Names of the first 17 slots; defaultSlotContent names any later slot "slot N".
const char* const kSlotNames[17] = {"dvd", "mpeg", "jpeg", "ap1",  "cdrom", "iop", "iop_rst", "drv_other", "srvdsp",
                                    "ap2", "ap3",  "free", "rom3", "mp4",   "wma", "dvb",     "dvd_ipod"};

namespace {

// Length of the settings block placed after the stored end: 0x800 = 2048 bytes.
constexpr std::size_t kSettingsLength = 0x800;

// key3: 8 rows of 16 bytes, each row a a a a b b b b a a a a b b b b.
const std::array<std::uint8_t, 0x80>& modeThreeKey()
{
    // Built once on first use. Within a row, (i / 4) % 2 alternates a and b every four bytes; byte
    // 0x14 is row 1, i = 4, which gives 0xB1.
    static const std::array<std::uint8_t, 0x80> key = [] {
        const std::uint8_t rows[8][2] = {{0xA5, 0xA1}, {0xB5, 0xB1}, {0xA5, 0xA1}, {0xB5, 0xB1},
                                         {0xE5, 0xE1}, {0xF5, 0xF1}, {0xE5, 0xE1}, {0xF5, 0xF1}};
        std::array<std::uint8_t, 0x80> bytes{};
        for (std::size_t row = 0; row < 8; ++row)
            for (std::size_t i = 0; i < 16; ++i)
                bytes[row * 16 + i] = rows[row][(i / 4) % 2];
        return bytes;
    }();
    return key;
}

// key4: 32 rows of 16 copies of one value.
const std::array<std::uint8_t, 0x200>& modeFourKey()
{
    // Byte at offset k is rows[k / 16]; offset 0x45 is row 4, which gives 0xB5.
    static const std::array<std::uint8_t, 0x200> key = [] {
        const std::uint8_t rows[32] = {0xA5, 0xA1, 0xA5, 0xA1, 0xB5, 0xB1, 0xB5, 0xB1,  //
                                       0xA5, 0xA1, 0xA5, 0xA1, 0xB5, 0xB1, 0xB5, 0xB1,  //
                                       0xE5, 0xE1, 0xE5, 0xE1, 0xF5, 0xF1, 0xF5, 0xF1,  //
                                       0xE5, 0xE1, 0xE5, 0xE1, 0xF5, 0xF1, 0xF5, 0xF1};
        std::array<std::uint8_t, 0x200> bytes{};
        for (std::size_t row = 0; row < 32; ++row)
            for (std::size_t i = 0; i < 16; ++i)
                bytes[row * 16 + i] = rows[row];
        return bytes;
    }();
    return key;
}

ImageBytes textData(std::size_t size, const std::string& words)
{
    // Byte i is words[(i*7 + i/64) % words.size()], so words must not be empty. Byte 0 is
    // words[0]; byte 64 is words[449 % size].
    ImageBytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(words[(i * 7 + i / 64) % words.size()]);
    return data;
}

// Code-like bytes that are never 0x00 or 0x01, so they hold no start code.
// With seed 0 the first byte is 0x87, a final DEFLATE block of the reserved
// type: the raw slot never reads as a stream.
ImageBytes binaryData(std::size_t size, std::size_t seed)
{
    ImageBytes data(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t n = i + seed;
        // Setting 0x80 puts every byte at 0x80 or above. For n = 0 the formula gives 0x8B, which
        // the seed-0 case then replaces with 0x87.
        data[i] = static_cast<std::uint8_t>(0x80 | ((n * 37 + 11) ^ (n >> 3) ^ (n >> 9)));
    }
    if (!data.empty() && seed == 0)
        data[0] = 0x87;
    return data;
}

// A slot's inflated bytes before any still goes in: text of a few KB, the
// raw slot code-like bytes, some slots empty.
ImageBytes defaultSlotContent(std::size_t slot, std::size_t rawSlot)
{
    // Tested first, so the raw slot gets 0x640 code-like bytes even if its number is among the
    // empty slots below.
    if (slot == rawSlot)
        return binaryData(0x640, 0);
    // Slot 5 and slots 17 to 25 except 20 start empty; slot 20 gets text named "slot 20".
    if (slot == 5 || (slot >= 17 && slot <= 25 && slot != 20))
        return {};
    const std::string name = slot < 17 ? kSlotNames[slot] : "slot " + std::to_string(slot);
    // Text of 1200 + (slot*977) % 2900 bytes: slot 3 gets 1200 + 2931 % 2900 = 1231 bytes.
    return textData(1200 + (slot * 977) % 2900,
                    name + " module: menu strings, region table, servo and loader code 0123456789; ");
}

ImageBytes withInserted(ImageBytes bytes, std::size_t at, const ImageBytes& still)
{
    // An offset equal to the size is allowed and appends the still at the end.
    if (at > bytes.size())
        throw std::invalid_argument("a still lies past the end of its slot");
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), still.begin(), still.end());
    return bytes;
}

ImageBytes headerArea(std::size_t headerLength)
{
    // The code-like area begins at 0x120, and the fixed texts end before it, so shorter headers
    // are refused.
    if (headerLength < 0x120)
        throw std::invalid_argument("the header is shorter than 0x120 bytes");
    ImageBytes header(headerLength, 0);
    const auto text = [&](std::size_t at, const std::string& words) {
        std::copy(words.begin(), words.end(), header.begin() + static_cast<std::ptrdiff_t>(at));
    };
    text(0x00, "DVD 8202L TEST IMAGE");
    text(0x18, "02L-D-07");
    text(0x28, "BUILD 0517 0830 TESTONLY");
    // [0x60, 0x80) stays zero: the mode markers are these zero bytes seen through the transform.
    for (std::size_t at = 0x50; at < 0xB0; ++at)
        if (at < 0x60 || at >= 0x80)
            header[at] = static_cast<std::uint8_t>(at * 13 + 1);
    text(0xB0, "LUMVO TEST PLAYER 8202 CUSTOMER");
    text(0x100, "reserved area");
    // Seeded with 0x120, not 0, so the first code byte keeps its formula value instead of 0x87.
    const ImageBytes code = binaryData(headerLength - 0x120, 0x120);
    std::copy(code.begin(), code.end(), header.begin() + 0x120);
    return header;
}

}  // namespace

std::uint32_t le32(const ImageBytes& bytes, std::size_t at)
{
    // Little-endian: bytes 78 56 34 12 read as 0x12345678. The caller must ensure four bytes exist
    // at the offset.
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

void putLe32(ImageBytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void appendLe32(ImageBytes& bytes, std::uint32_t value)
{
    // Grows the buffer by four and writes the value little-endian into the new bytes.
    bytes.resize(bytes.size() + 4);
    putLe32(bytes, bytes.size() - 4, value);
}

std::uint32_t referenceSum(const ImageBytes& bytes, std::size_t from, std::size_t to)
{
    std::uint32_t sum = 0;
    // Adds 16-bit little-endian words from an even start while a whole word fits before to; an odd
    // last byte is left out. The sum wraps modulo 2^32, and bytes 01 02 add 0x0201.
    for (std::size_t at = from; at + 2 <= to; at += 2)
        sum = static_cast<std::uint32_t>(sum + (bytes[at] + 256u * bytes[at + 1]));
    return sum;
}

std::size_t roundUpTo(std::size_t value, std::size_t grid)
{
    // Grid must be nonzero. 0x1A5 on 0x20 gives 0x1C0, and a value already on the grid stays as it
    // is.
    return (value + grid - 1) / grid * grid;
}

ImageBytes transformBelow(const ImageBytes& image, int mode, std::size_t plainEnd)
{
    ImageBytes out = image;
    if (mode == 2) {
        // Only whole 0x20-byte blocks from 0x40 whose start lies below plainEnd. Within a block,
        // byte i moves to i^0x14 and is XORed with 0xA5, so the last block may reach past plainEnd
        // up to its 0x20 boundary.
        for (std::size_t block = 0x40; block < plainEnd && block + 0x20 <= image.size(); block += 0x20)
            for (std::size_t i = 0; i < 0x20; ++i)
                out[block + (i ^ 0x14)] = image[block + i] ^ 0xA5;
    } else if (mode == 3 || mode == 4) {
        // XOR from 0x28 up to plainEnd with the key at the absolute offset modulo its length. Mode
        // 1, and the bytes below 0x28 or 0x40, are left as they are.
        for (std::size_t at = 0x28; at < plainEnd && at < image.size(); ++at)
            out[at] = image[at] ^ (mode == 3 ? modeThreeKey()[at % 0x80] : modeFourKey()[at % 0x200]);
    }
    return out;
}

ImageBytes storeImage(const ImageBytes& plain, int mode, std::size_t plainEnd)
{
    ImageBytes stored = transformBelow(plain, mode, plainEnd);
    // plainEnd 0x1A6 becomes 0x1C0 on the 0x20 grid, then 0x400.
    const std::size_t storedEnd = roundUpTo(roundUpTo(plainEnd, 0x20), 0x400);
    // The sum over [0x50, storedEnd) of the transformed bytes goes to 0x20. That field lies
    // outside the summed range and below every transformed byte, so writing it changes neither.
    putLe32(stored, 0x20, referenceSum(stored, 0x50, storedEnd));
    return stored;
}

ImageBytes rawDeflate(const ImageBytes& data)
{
    z_stream stream{};
    // windowBits -15 gives raw deflate without a zlib header or trailer. Z_FIXED uses fixed
    // Huffman codes only, and level 9 sets the match search.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_FIXED) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // One Z_FINISH call needs the whole output to fit; deflateBound plus 16 spare bytes gives that
    // room.
    ImageBytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // total_out is read before deflateEnd frees the stream state. A status other than Z_STREAM_END
    // then throws.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    return out;
}

std::uint32_t crcOf(const ImageBytes& data)
{
    // crc32(0, nullptr, 0) gives zlib's initial value; an empty buffer is passed as a null pointer
    // with length zero.
    return static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), data.empty() ? nullptr : data.data(), static_cast<uInt>(data.size())));
}

void PrintTo(const ImageRecipe& recipe, std::ostream* stream)
{
    *stream << recipe.name;
}

ImageBytes GeneratedImage::unpackedContent() const
{
    // The unpacked form keeps the plain bytes before the module table, then each module's inflated
    // bytes in slot order. The table and the deflated rooms are left out.
    ImageBytes content(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(tableOffset));
    for (const GeneratedModule& module : modules)
        content.insert(content.end(), module.inflated.begin(), module.inflated.end());
    // The tail from storedEnd on comes from the stored form. Neither transform touches bytes at or
    // past storedEnd, so these equal the plain tail, such as settings and 0xFF fill.
    content.insert(content.end(), stored.begin() + static_cast<std::ptrdiff_t>(storedEnd), stored.end());
    return content;
}

GeneratedImage makeImage(const ImageRecipe& recipe, const ImageBytes& logo, const ImageBytes& secondStill)
{
    if (recipe.mode < 1 || recipe.mode > 4)
        throw std::invalid_argument("mode out of range");
    if (recipe.secondStill.where != StillWhere::None && secondStill.empty())
        throw std::invalid_argument(recipe.name + " needs the bytes of a second still");
    GeneratedImage image;
    image.mode = recipe.mode;
    // The module table starts right where the header area ends.
    image.tableOffset = recipe.headerLength;
    image.slotCount = recipe.slotCount;
    ImageBytes header = headerArea(recipe.headerLength);
    std::vector<ImageBytes> slotContents;
    for (std::size_t slot = 0; slot < recipe.slotCount; ++slot)
        slotContents.push_back(defaultSlotContent(slot, recipe.rawSlot));

    std::vector<std::pair<StillPlace, ImageBytes>> stills;
    if (recipe.logo.where != StillWhere::None)
        stills.emplace_back(recipe.logo, logo);
    if (recipe.secondStill.where != StillWhere::None)
        stills.emplace_back(recipe.secondStill, secondStill);
    for (const auto& [place, bytes] : stills) {
        if (place.where == StillWhere::Header) {
            // A header still must lie entirely in [0x120, headerLength), the code-like area after
            // the fixed texts.
            if (place.offset < 0x120 || place.offset + bytes.size() > recipe.headerLength)
                throw std::invalid_argument(recipe.name + ": a still does not fit the header area");
            std::copy(bytes.begin(), bytes.end(), header.begin() + static_cast<std::ptrdiff_t>(place.offset));
        } else {
            const std::size_t slot = place.where == StillWhere::RawSlot ? recipe.rawSlot : place.slot;
            // Rejects a slot past slotCount, and a Module placement that names the raw slot; a
            // RawSlot placement always uses rawSlot.
            if (slot >= recipe.slotCount || (place.where == StillWhere::Module) == (slot == recipe.rawSlot))
                throw std::invalid_argument(recipe.name + ": no such slot for a still");
            // Stills in slots are inserted into the content before deflating, so a module still
            // has no position in the plain form.
            slotContents[slot] = withInserted(slotContents[slot], place.offset, bytes);
        }
    }

    // Each slot's bytes in the plain form: raw, or deflated with its trailer
    // (an empty slot: the empty stream 03 00 and a trailer of zeros).
    std::vector<ImageBytes> rooms;
    std::vector<std::size_t> streamLengths;
    for (std::size_t slot = 0; slot < recipe.slotCount; ++slot) {
        ImageBytes room = slotContents[slot];
        if (slot != recipe.rawSlot) {
            room = slotContents[slot].empty() ? ImageBytes{0x03, 0x00} : rawDeflate(slotContents[slot]);
            appendLe32(room, slotContents[slot].empty() ? 0 : crcOf(slotContents[slot]));
            appendLe32(room, static_cast<std::uint32_t>(slotContents[slot].size()));
        }
        // Recorded before any padding is added, so a module's stream length covers only the stream
        // and its trailer.
        streamLengths.push_back(room.size());
        rooms.push_back(std::move(room));
    }
    // Zero padding goes after the trailer of paddedSlot; at() throws if that slot does not exist.
    if (recipe.padding > 0)
        rooms.at(recipe.paddedSlot).resize(rooms.at(recipe.paddedSlot).size() + recipe.padding, 0);
    const auto contentLength = [&] {
        // Everything from the file start to the table end, plus every room as it now stands.
        std::size_t length = image.tableEnd();
        for (const ImageBytes& room : rooms)
            length += room.size();
        return length;
    };
    if (recipe.endInBlock) {
        if (recipe.rawSlot >= recipe.slotCount)
            throw std::invalid_argument(recipe.name + ": the content end is set through the raw slot");
        // Bytes needed for the content to end at offset endInBlock inside a 0x400 block. If the
        // content ends at 0x300 in its block and endInBlock is 0x1A5, the result is
        // (0x1A5+0x400-0x300)%0x400 = 0x2A5.
        const std::size_t extra = (*recipe.endInBlock + 0x400 - contentLength() % 0x400) % 0x400;
        // The seed is the raw room's size plus one, never 0, so the filler never gets the 0x87
        // first byte.
        const ImageBytes filler = binaryData(extra, rooms[recipe.rawSlot].size() + 1);
        rooms[recipe.rawSlot].insert(rooms[recipe.rawSlot].end(), filler.begin(), filler.end());
    }
    const std::size_t contentEnd = contentLength();
    // An odd content end, as with endInBlock 0x1A5, is raised by one to an even plainEnd.
    image.plainEnd = roundUpTo(contentEnd, 2);
    image.storedEnd = roundUpTo(roundUpTo(image.plainEnd, 0x20), 0x400);
    // The byte that makes the content even belongs to the last module.
    if (!rooms.empty() && image.plainEnd > contentEnd)
        rooms.back().push_back(0);

    // The file reaches flashSize when that is larger. Bytes from storedEnd on are 0xFF, bytes
    // below it are zero, and the header goes on top.
    const std::size_t fileLength = std::max(image.storedEnd, recipe.flashSize);
    image.plain.assign(fileLength, 0xFF);
    std::fill(image.plain.begin(), image.plain.begin() + static_cast<std::ptrdiff_t>(image.storedEnd), 0);
    std::copy(header.begin(), header.end(), image.plain.begin());
    std::size_t at = image.tableEnd();
    for (std::size_t slot = 0; slot < recipe.slotCount; ++slot) {
        // Each table entry is the module's offset relative to the table end, so slot 0's entry is
        // always 0.
        putLe32(image.plain, image.tableOffset + 4 * slot, static_cast<std::uint32_t>(at - image.tableEnd()));
        GeneratedModule module;
        module.offset = at;
        module.stored = rooms[slot];
        module.raw = slot == recipe.rawSlot;
        // A raw module's inflated bytes are its room, with filler and padding included. A deflated
        // module's are its content before deflating, which excludes the padding and the evening
        // byte.
        module.inflated = module.raw ? rooms[slot] : slotContents[slot];
        module.streamLength = module.raw ? rooms[slot].size() : streamLengths[slot];
        std::copy(rooms[slot].begin(), rooms[slot].end(), image.plain.begin() + static_cast<std::ptrdiff_t>(at));
        at += rooms[slot].size();
        image.modules.push_back(std::move(module));
    }
    if (recipe.settingsAt != 0) {
        // The settings must start at or after storedEnd and end within the file, so they only
        // appear in the tail.
        if (recipe.settingsAt < image.storedEnd || recipe.settingsAt + kSettingsLength > fileLength)
            throw std::invalid_argument(recipe.name + ": the settings block must lie after E inside the flash");
        for (std::size_t i = 0; i < kSettingsLength; ++i)
            image.plain[recipe.settingsAt + i] = static_cast<std::uint8_t>(0x10 + (i * 29 + i / 16) % 0xE0);
    }

    // Sum of the plain form over [0x50, plainEnd) at 0x40. It is written before storing, so the
    // transforms of modes 2 to 4 alter it in the stored form.
    putLe32(image.plain, 0x40, referenceSum(image.plain, 0x50, image.plainEnd));
    image.stored = storeImage(image.plain, recipe.mode, image.plainEnd);
    // Copies the stored-form sum back into the plain form, so both forms carry the same value at
    // 0x20.
    putLe32(image.plain, 0x20, le32(image.stored, 0x20));

    // Where each still lies in the plain and the unpacked form.
    const auto unpackedStart = [&](std::size_t slot) {
        // Mirrors the order of unpackedContent: header bytes, then the inflated modules one after
        // another.
        std::size_t offset = image.tableOffset;
        for (std::size_t before = 0; before < slot; ++before)
            offset += image.modules[before].inflated.size();
        return offset;
    };
    const auto located = [&](const StillPlace& place, const ImageBytes& bytes) {
        GeneratedStill still{place, bytes, 0, 0};
        if (place.where == StillWhere::Header) {
            // Header stills lie at the same offset in both forms, since the unpacked form copies
            // the header unchanged.
            still.plainOffset = still.unpackedOffset = place.offset;
        } else if (place.where == StillWhere::RawSlot) {
            still.plainOffset = image.modules[recipe.rawSlot].offset + place.offset;
            still.unpackedOffset = unpackedStart(recipe.rawSlot) + place.offset;
        } else {
            // Inside a deflated module the still has no plain offset, so plainOffset stays 0.
            still.unpackedOffset = unpackedStart(place.slot) + place.offset;
        }
        return still;
    };
    if (recipe.logo.where != StillWhere::None)
        image.logo = located(recipe.logo, logo);
    if (recipe.secondStill.where != StillWhere::None)
        image.secondStill = located(recipe.secondStill, secondStill);
    return image;
}

std::vector<ImageRecipe> imageRecipes()
{
    // Offset 0x300 = 768 fits inside slot 3's 1231 default bytes.
    const StillPlace inModule3{StillWhere::Module, 3, 0x300};
    return {
        {.name = "Mode1FlashLogoInModule", .mode = 1, .logo = inModule3, .flashSize = 1 << 20},
        {.name = "Mode2BareLogoInRawSlotOddContent",
         .mode = 2,
         .logo = {StillWhere::RawSlot, 0, 0x40},
         .endInBlock = 0x1A5},
        {.name = "Mode3FlashSettingsAfterE",
         .mode = 3,
         .logo = {StillWhere::Module, 7, 0x80},
         .flashSize = 1 << 20,
         .settingsAt = 0xF0000},
        {.name = "Mode4FullHeaderFlash",
         .mode = 4,
         .headerLength = 0x14260,
         .logo = {StillWhere::Module, 0, 0x400},
         .flashSize = 1 << 20},
        {.name = "Mode1FullHeaderLogoInHeaderOddContent",
         .mode = 1,
         .headerLength = 0x14260,
         .logo = {StillWhere::Header, 0, 0x9000},
         .endInBlock = 0x2F1},
        {.name = "Mode2PaddedModuleTwoStills",
         .mode = 2,
         .logo = {StillWhere::Module, 9, 0x200},
         .secondStill = {StillWhere::Module, 20, 0x100},
         .paddedSlot = 4,
         .padding = 0x1A0,
         .flashSize = 1 << 20},
        {.name = "Mode3BareContentEndsOnGrid", .mode = 3, .logo = inModule3, .endInBlock = 0},
        {.name = "Mode2FlashContentEndsOnGrid", .mode = 2, .logo = inModule3, .endInBlock = 0, .flashSize = 1 << 20},
        {.name = "Mode4BareOddContentLogoInRawSlotStillInHeader",
         .mode = 4,
         .headerLength = 0x1000,
         .logo = {StillWhere::RawSlot, 0, 0},
         .secondStill = {StillWhere::Header, 0, 0x200},
         .endInBlock = 0x3C3},
        // Another build: fewer slots, the raw one last, so the content ends in raw bytes.
        {.name = "Mode3NineSlotsRawSlotLast",
         .mode = 3,
         .headerLength = 0x2400,
         .slotCount = 9,
         .rawSlot = 8,
         .logo = {StillWhere::Module, 2, 0x10}},
    };
}

const ImageRecipe& namedRecipe(const std::string& name)
{
    // Built once and kept, so the returned reference stays valid; an unknown name throws.
    static const std::vector<ImageRecipe> recipes = imageRecipes();
    const auto found =
        std::find_if(recipes.begin(), recipes.end(), [&](const ImageRecipe& recipe) { return recipe.name == name; });
    if (found == recipes.end())
        throw std::invalid_argument("no recipe named " + name);
    return *found;
}

GeneratedImage makeStockImage(const ImageRecipe& recipe)
{
    // Second-still bytes are passed only when the recipe places one, since makeImage refuses a
    // placed second still with no bytes.
    return makeImage(recipe, stockLogo(),
                     recipe.secondStill.where == StillWhere::None ? ImageBytes{} : secondStillPicture());
}

}  // namespace lumvo::firmware::testing
