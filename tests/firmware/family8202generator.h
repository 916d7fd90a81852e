// Test images of the players' 8202-family format, made from the facts we
// have about it and nothing from the code under test: the word sum, the
// three block transforms and the writer's steps are written out again here,
// plainly, so a fault in the library cannot hide behind the same fault in
// its fixtures. Each image: a header, `reserved area`, raw-DEFLATE modules
// around a stored slot holding an MPEG-1 logo, and optional 0xFF flash padding.
#pragma once

#include "toolrun.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

using ImageBytes = std::vector<std::uint8_t>;

inline std::uint32_t le32(const ImageBytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

inline void putLe32(ImageBytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// 16-bit little-endian words of [from, to) added into 32 bits, odd byte left out.
inline std::uint32_t referenceSum(const ImageBytes& bytes, std::size_t from, std::size_t to)
{
    std::uint32_t sum = 0;
    for (std::size_t at = from; at + 2 <= to; at += 2)
        sum = static_cast<std::uint32_t>(sum + (bytes[at] + 256u * bytes[at + 1]));
    return sum;
}

// The transform of one byte position p (>= 0x40): where its byte goes and
// what it is XORed with. Written per byte from the table of modes.
inline void referenceTransform(const ImageBytes& from, ImageBytes& to, std::size_t transformEnd, int mode)
{
    static const std::uint8_t pairs[16][2] = {
        {0xE5, 0xE1}, {0xE5, 0xE1}, {0xF5, 0xF1}, {0xF5, 0xF1}, {0xE5, 0xE1}, {0xE5, 0xE1}, {0xF5, 0xF1}, {0xF5, 0xF1},
        {0xA5, 0xA1}, {0xA5, 0xA1}, {0xB5, 0xB1}, {0xB5, 0xB1}, {0xA5, 0xA1}, {0xA5, 0xA1}, {0xB5, 0xB1}, {0xB5, 0xB1}};
    for (std::size_t p = 0x40; p < transformEnd; ++p) {
        const std::size_t i = (p - 0x40) % 0x80;
        const std::size_t blockStart = p - i;
        if (mode == 2)
            to[blockStart + (i ^ 0x14)] = from[p] ^ 0xA5;
        else if (mode == 3)
            to[p] = from[p] ^ pairs[i / 8][(i % 8) / 4];
        else
            to[p] = from[p];
    }
}

inline std::size_t roundUpTo(std::size_t value, std::size_t grid)
{
    return (value + grid - 1) / grid * grid;
}

inline ImageBytes rawDeflate(const ImageBytes& data)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    ImageBytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct ImageRecipe {
    std::string name;
    int mode = 1;
    std::size_t contentLength = 0;  // before the writer pads it to an even length
    std::size_t flashSize = 0;      // file padded with 0xFF to this size; 0 = file ends at E
    bool withModules = true;        // false: header and filler only (for too-short images)
};

inline void PrintTo(const ImageRecipe& recipe, std::ostream* stream)
{
    *stream << recipe.name;
}

struct GeneratedImage {
    int mode = 1;
    ImageBytes stored;  // the file
    ImageBytes plain;   // the file with the transform undone (what unpacking gives before the trailer)
    std::size_t plainEnd = 0, transformEnd = 0, storedEnd = 0;
    std::size_t logoOffset = 0, logoLength = 0;
};

// A module: u32 kind, u32 length, then the bytes (kind 1 = raw DEFLATE, 2 = stored).
inline void appendModule(ImageBytes& content, std::uint32_t kind, const ImageBytes& bytes)
{
    const std::size_t at = content.size();
    content.resize(at + 8);
    putLe32(content, at, kind);
    putLe32(content, at + 4, static_cast<std::uint32_t>(bytes.size()));
    content.insert(content.end(), bytes.begin(), bytes.end());
}

inline ImageBytes textData(std::size_t size, const std::string& words)
{
    ImageBytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(words[(i * 7 + i / 64) % words.size()]);
    return data;
}

// The writer's steps: even content of length L, inner sum over plain
// [0x50, L) at 0x40, transform up to L rounded to 0x20, stored end E on the
// 0x400 grid, outer sum over stored [0x50, E) at 0x20.
inline GeneratedImage makeImage(const ImageRecipe& recipe, const ImageBytes& logo)
{
    ImageBytes content(0x100, 0);
    const std::string model = "DVD 8202L TEST IMAGE";
    std::copy(model.begin(), model.end(), content.begin());
    for (std::size_t i = 0x50; i < 0x100; ++i)
        content[i] = static_cast<std::uint8_t>(i * 13 + 1);
    const std::string reserved = "reserved area";
    content.insert(content.end(), reserved.begin(), reserved.end());
    content.resize(0x120, 0);
    GeneratedImage image;
    if (recipe.withModules) {
        appendModule(content, 1, rawDeflate(textData(9000, "player menu strings, region code table, ")));
        image.logoOffset = content.size() + 8;
        image.logoLength = logo.size();
        appendModule(content, 2, logo);
        appendModule(content, 1, rawDeflate(textData(5000, "servo and loader code 0123456789 ")));
    }
    // Filler up to the wanted length; the last byte is an end mark that is
    // never zero, so the content's end is visible in its bytes.
    while (content.size() + 1 < recipe.contentLength)
        content.push_back(static_cast<std::uint8_t>(0x30 + content.size() % 40));
    content.push_back(0xEE);

    image.mode = recipe.mode;
    image.plainEnd = roundUpTo(content.size(), 2);
    image.transformEnd = roundUpTo(image.plainEnd, 0x20);
    image.storedEnd = roundUpTo(image.transformEnd, 0x400);
    const std::size_t fileLength = std::max(image.storedEnd, recipe.flashSize);
    image.plain.assign(fileLength, 0xFF);
    std::fill(image.plain.begin(), image.plain.begin() + static_cast<std::ptrdiff_t>(image.storedEnd), 0);
    std::copy(content.begin(), content.end(), image.plain.begin());
    putLe32(image.plain, 0x40, referenceSum(image.plain, 0x50, image.plainEnd));
    image.stored = image.plain;
    referenceTransform(image.plain, image.stored, image.transformEnd, recipe.mode);
    const std::uint32_t outer = referenceSum(image.stored, 0x50, image.storedEnd);
    putLe32(image.stored, 0x20, outer);
    putLe32(image.plain, 0x20, outer);
    return image;
}

inline std::vector<ImageRecipe> imageRecipes()
{
    return {
        {"Mode1FlashEvenContent", 1, 0x5A36, 1 << 20},
        {"Mode2FlashOddContent", 2, 0x6B2F, 1 << 20},
        {"Mode3FlashOddContent", 3, 0x7C01, 1 << 20},
        {"Mode1BareOddContent", 1, 0x6001, 0},
        {"Mode2BareEvenContent", 2, 0x5E52, 0},
        {"Mode3BareEvenContent", 3, 0x6D34, 0},
        // L on the 0x400 grid: no zero bytes between the content and E.
        {"Mode2ContentEndsOnGrid", 2, 0x7000, 1 << 20},
        {"Mode3ContentEndsOnGrid", 3, 0x6C00, 0},
    };
}

// Runs ffmpeg through the shell; true when it exited 0.
inline bool runFfmpeg(const std::string& arguments)
{
    return std::system(("ffmpeg -v error -y " + arguments + " </dev/null").c_str()) == 0;
}

inline std::optional<ImageBytes> readBytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return ImageBytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// One still picture as an MPEG-1 stream made by ffmpeg, closed with the
// sequence end code (ffmpeg leaves it out for a single picture); empty when
// ffmpeg fails.
inline ImageBytes ffmpegLogo(const std::string& source)
{
    TempFolder folder;
    const auto path = folder / "logo.mpg";
    if (!runFfmpeg("-f lavfi -i " + source + " -frames:v 1 -c:v mpeg1video -f mpeg1video \"" + path.string() + "\""))
        return {};
    ImageBytes logo = readBytes(path).value_or(ImageBytes{});
    const ImageBytes endCode{0x00, 0x00, 0x01, 0xB7};
    if (logo.size() < 4 || !std::equal(endCode.begin(), endCode.end(), logo.end() - 4))
        logo.insert(logo.end(), endCode.begin(), endCode.end());
    return logo;
}

inline const ImageBytes& stockLogo()
{
    static const ImageBytes logo = ffmpegLogo("testsrc=size=352x240");
    return logo;
}

// Another picture as a stream of exactly the stock logo's length: zero bytes
// are stuffed in front of the end code, which MPEG-1 allows before any start
// code. Empty when ffmpeg fails or the picture does not fit.
inline const ImageBytes& newLogoOfStockLength()
{
    static const ImageBytes logo = [] {
        ImageBytes picture = ffmpegLogo("color=c=red:size=352x240");
        const std::size_t wanted = stockLogo().size();
        if (picture.empty() || picture.size() > wanted)
            return ImageBytes{};
        picture.insert(picture.end() - 4, wanted - picture.size(), 0x00);
        return picture;
    }();
    return logo;
}

}  // namespace lumvo::firmware::testing
