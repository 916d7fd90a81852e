// MPEG-1 stills for the firmware tests, made and checked by ffmpeg (a tool
// the tests trust, independent of our encoder and decoder): the stock logo,
// another picture of exactly its length, and a small second still.
#pragma once

#include "toolrun.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

using ImageBytes = std::vector<std::uint8_t>;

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

inline bool writeBytes(const std::filesystem::path& path, const ImageBytes& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream.flush());
}

// One still picture as an MPEG-1 stream made by ffmpeg, closed with the
// sequence end code (ffmpeg leaves it out for a single picture); empty when
// ffmpeg fails. encoderOptions go before the output, e.g. "-q:v 10".
inline ImageBytes ffmpegLogo(const std::string& source, const std::string& encoderOptions = {})
{
    TempFolder folder;
    const auto path = folder / "logo.mpg";
    if (!runFfmpeg("-f lavfi -i " + source + " -frames:v 1 -c:v mpeg1video " + encoderOptions + " -f mpeg1video \"" +
                   path.string() + "\""))
        return {};
    ImageBytes logo = readBytes(path).value_or(ImageBytes{});
    const ImageBytes endCode{0x00, 0x00, 0x01, 0xB7};
    if (logo.size() < 4 || !std::equal(endCode.begin(), endCode.end(), logo.end() - 4))
        logo.insert(logo.end(), endCode.begin(), endCode.end());
    return logo;
}

// True when ffmpeg decodes the stream's picture without an error.
inline bool ffmpegDecodes(const ImageBytes& stream)
{
    TempFolder folder;
    const auto input = folder / "still.mpg";
    return writeBytes(input, stream) &&
           runFfmpeg("-xerror -f mpegvideo -i \"" + input.string() + "\" -frames:v 1 \"" +
                     (folder / "still.png").string() + "\"") &&
           std::filesystem::file_size(folder / "still.png") > 0;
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

// A small second still for the recipes that hold two.
inline const ImageBytes& secondStillPicture()
{
    static const ImageBytes still = ffmpegLogo("testsrc2=size=64x48");
    return still;
}

}  // namespace lumvo::firmware::testing
