// The ffmpeg runs behind the firmware tests' stills: each still is made once
// per process and kept.
#include "ffmpegstills.h"

#include "toolrun.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace lumvo::firmware::testing {

// Builds one shell command: "-v error" limits ffmpeg's output to errors, "-y" lets it overwrite
// the output without asking, and stdin from /dev/null keeps it from waiting for keyboard input.
// Only a status of exactly 0 from std::system counts as success, so a failed shell counts as
// failure too.
bool runFfmpeg(const std::string& arguments)
{
    return std::system(("ffmpeg -v error -y " + arguments + " </dev/null").c_str()) == 0;
}

std::optional<ImageBytes> readBytes(const std::filesystem::path& path)
{
    // std::nullopt means only that the file could not be opened; otherwise the whole content is
    // read byte by byte through the stream buffer.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return ImageBytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool writeBytes(const std::filesystem::path& path, const ImageBytes& bytes)
{
    // trunc drops any longer old content. The result is the stream state after flush, so a failed
    // open or a failed write both give false.
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream.flush());
}

ImageBytes ffmpegLogo(const std::string& source, const std::string& encoderOptions)
{
    TempFolder folder;
    const auto path = folder / "logo.mpg";
    // The lavfi source renders a single frame (-frames:v 1), encoded as mpeg1video and written as
    // a bare elementary stream (-f mpeg1video). The path is quoted so folders with spaces work.
    if (!runFfmpeg("-f lavfi -i " + source + " -frames:v 1 -c:v mpeg1video " + encoderOptions + " -f mpeg1video \"" +
                   path.string() + "\""))
        return {};
    ImageBytes logo = readBytes(path).value_or(ImageBytes{});
    const ImageBytes endCode{0x00, 0x00, 0x01, 0xB7};
    // The size test comes first so that logo.end() - 4 never points before the start. A stream
    // already ending in 00 00 01 B7 is not closed twice. An unreadable output arrives here empty
    // and leaves with the four end-code bytes alone.
    if (logo.size() < 4 || !std::equal(endCode.begin(), endCode.end(), logo.end() - 4))
        logo.insert(logo.end(), endCode.begin(), endCode.end());
    return logo;
}

bool ffmpegDecodes(const ImageBytes& stream)
{
    TempFolder folder;
    const auto input = folder / "still.mpg";
    // The && chain runs in order: a failed write skips ffmpeg, and the PNG size is read only after
    // ffmpeg exits 0. "-xerror" makes ffmpeg stop with a nonzero status at the first decoding
    // error.
    return writeBytes(input, stream) &&
           runFfmpeg("-xerror -f mpegvideo -i \"" + input.string() + "\" -frames:v 1 \"" +
                     (folder / "still.png").string() + "\"") &&
           std::filesystem::file_size(folder / "still.png") > 0;
}

const ImageBytes& stockLogo()
{
    // A function-local static, so ffmpeg runs on the first call only; if that run fails, the empty
    // result is kept for the rest of the process.
    static const ImageBytes logo = ffmpegLogo("testsrc=size=352x240");
    return logo;
}

const ImageBytes& newLogoOfStockLength()
{
    static const ImageBytes logo = [] {
        ImageBytes picture = ffmpegLogo("color=c=red:size=352x240");
        const std::size_t wanted = stockLogo().size();
        if (picture.empty() || picture.size() > wanted)
            return ImageBytes{};
        // The padding goes just before the last four bytes, which ffmpegLogo makes the end code.
        // Example: a stock logo of 5000 bytes and a red picture of 1200 give 3800 zero bytes
        // inserted at offset 1196, for 5000 in all.
        picture.insert(picture.end() - 4, wanted - picture.size(), 0x00);
        return picture;
    }();
    return logo;
}

const ImageBytes& secondStillPicture()
{
    static const ImageBytes still = ffmpegLogo("testsrc2=size=64x48");
    return still;
}

}  // namespace lumvo::firmware::testing
