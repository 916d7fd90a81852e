// ffmpeg writes raw 4:2:0 frames (its size comes from ffprobe); mpeg2dec
// writes one PGM per picture holding the whole coded (macroblock-padded)
// area, so its luma is cropped to the displayed size it reports with -v.
#include "decoders.h"

#include "testpictures.h"

#include <sstream>

namespace lumvo::testing {
namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Two notes are not about the stream: the raw-stream demuxer always says
// its duration estimate comes from the bit rate, and the raw output writer
// finds the bit rate of a tiny (1 x 1) picture "too low".
std::string unexpectedFfmpegLines(const std::string& standardError)
{
    std::string unexpected;
    for (const std::string& line : linesOf(standardError))
        if (line.find("Estimating duration from bitrate") == std::string::npos &&
            line.find("The bitrate parameter is set too low") == std::string::npos)
            unexpected += line + "\n";
    return unexpected;
}

// mpeg2dec prints a banner, a frame count, and with -v one line per parsed
// header; any other line (such as an INVALID state) is a complaint.
std::string unexpectedMpeg2decLines(const std::string& standardError)
{
    std::string unexpected;
    for (const std::string& line : linesOf(standardError)) {
        std::istringstream words(line);
        std::string offset, kind;
        words >> offset >> kind;
        const bool routine = line.empty() || line.rfind("libmpeg2-", 0) == 0 ||
                             line.find("frames decoded") != std::string::npos || kind == "SEQUENCE" || kind == "GOP" ||
                             kind == "PICTURE" || kind == "SLICE" || kind == "END" || kind == "USER_DATA";
        if (!routine)
            unexpected += line + "\n";
    }
    return unexpected;
}

}  // namespace

DecoderRun decodeWithFfmpeg(const std::filesystem::path& stream)
{
    DecoderRun run;
    const std::filesystem::path folder = stream.parent_path();
    const std::string name = stream.filename().string();
    const CommandResult probe = runInFolder(
        folder, "ffprobe -v error -f mpegvideo -show_entries stream=width,height -of csv=p=0:s=x '" + name + "'");
    int width = 0, height = 0;
    char cross = 0;
    std::istringstream(probe.standardOutput) >> width >> cross >> height;
    const CommandResult decode =
        runInFolder(folder, "ffmpeg -nostdin -v warning -threads 1 -f mpegvideo -i '" + name +
                                "' -fps_mode passthrough -f rawvideo -pix_fmt yuv420p -y ffmpeg-decoded.yuv");
    run.ran = probe.exitCode == 0 && decode.exitCode == 0 && width > 0 && height > 0;
    run.unexpectedMessages = probe.standardError + unexpectedFfmpegLines(decode.standardError);
    if (!run.ran)
        return run;
    const std::vector<std::uint8_t> frames = readBytes(folder / "ffmpeg-decoded.yuv");
    std::filesystem::remove(folder / "ffmpeg-decoded.yuv");
    const std::size_t lumaSize = static_cast<std::size_t>(width) * height;
    const std::size_t frameSize = lumaSize + 2 * static_cast<std::size_t>((width + 1) / 2) * ((height + 1) / 2);
    for (std::size_t start = 0; start + frameSize <= frames.size(); start += frameSize)
        run.pictures.push_back(
            {width, height,
             std::vector<std::uint8_t>(frames.begin() + static_cast<std::ptrdiff_t>(start),
                                       frames.begin() + static_cast<std::ptrdiff_t>(start + lumaSize))});
    return run;
}

DecoderRun decodeWithMpeg2dec(const std::filesystem::path& stream)
{
    DecoderRun run;
    const std::filesystem::path folder = stream.parent_path() / "mpeg2dec-out";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const CommandResult decode = runInFolder(folder, "mpeg2dec -v -o pgm '" + stream.string() + "'");
    run.unexpectedMessages = unexpectedMpeg2decLines(decode.standardError);

    // The displayed size, from the verbose SEQUENCE line: "... picture WxH ...".
    int width = 0, height = 0;
    const auto at = decode.standardError.find(" picture ");
    if (at != std::string::npos) {
        char cross = 0;
        std::istringstream(decode.standardError.substr(at + 9)) >> width >> cross >> height;
    }
    run.ran = decode.exitCode == 0 && width > 0 && height > 0;
    for (int index = 0; run.ran; ++index) {
        const std::filesystem::path picturePath = folder / (std::to_string(index) + ".pgm");
        if (!std::filesystem::exists(picturePath))
            break;
        const std::vector<std::uint8_t> bytes = readBytes(picturePath);
        std::istringstream header(std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 32)));
        std::string magic;
        int codedWidth = 0, codedHeight = 0, maxval = 0;
        header >> magic >> codedWidth >> codedHeight >> maxval;
        const auto pixels = static_cast<std::size_t>(header.tellg()) + 1;
        DecodedPicture picture{width, height, {}};
        for (int y = 0; y < height && codedWidth >= width; ++y) {
            const std::size_t rowStart = pixels + static_cast<std::size_t>(y) * codedWidth;
            if (rowStart + width > bytes.size())
                break;
            picture.luma.insert(picture.luma.end(), bytes.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                bytes.begin() + static_cast<std::ptrdiff_t>(rowStart + width));
        }
        run.pictures.push_back(std::move(picture));
    }
    std::filesystem::remove_all(folder);
    return run;
}

double ffmpegLumaSsim(const std::filesystem::path& stream, const std::vector<std::uint8_t>& luma, int width, int height)
{
    // The reference as a 4:2:0 picture with grey chroma: the filter reports
    // the luma's SSIM on its own.
    const std::filesystem::path folder = stream.parent_path();
    std::string reference(luma.begin(), luma.end());
    reference.append(2 * static_cast<std::size_t>((width + 1) / 2) * ((height + 1) / 2), static_cast<char>(128));
    writeBytes(folder / "ssim-reference.yuv", reference);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const CommandResult run = runInFolder(
        folder, "ffmpeg -nostdin -v info -f mpegvideo -i '" + stream.filename().string() +
                    "' -f rawvideo -pix_fmt yuv420p -s " + size +
                    " -i ssim-reference.yuv -lavfi '[0:v]format=yuv420p[d];[d][1:v]ssim' -frames:v 1 -f null -");
    std::filesystem::remove(folder / "ssim-reference.yuv");
    const auto at = run.standardError.find("SSIM Y:");
    if (run.exitCode != 0 || at == std::string::npos)
        return -1;
    return std::stod(run.standardError.substr(at + 7));
}

}  // namespace lumvo::testing
