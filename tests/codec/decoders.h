// The judges of the encoder: ffmpeg and libmpeg2's mpeg2dec decode a stream
// and hand back each picture's size and luma, plus any message on stderr
// that is not routine output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumvo::testing {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> luma;  // width * height
};

struct DecoderRun {
    bool ran = false;                // the decoder exited with 0
    std::string unexpectedMessages;  // stderr lines other than routine ones
    std::vector<DecodedPicture> pictures;
};

DecoderRun decodeWithFfmpeg(const std::filesystem::path& stream);
DecoderRun decodeWithMpeg2dec(const std::filesystem::path& stream);

// The SSIM that ffmpeg's ssim filter finds between the luma of a stream's
// first picture and `luma` (width x height samples); a negative value when
// ffmpeg could not say.
double ffmpegLumaSsim(const std::filesystem::path& stream, const std::vector<std::uint8_t>& luma, int width,
                      int height);

// How many start codes 00 00 01 xx with first <= xx <= last the stream holds.
inline int countStartCodes(const std::vector<std::uint8_t>& stream, std::uint8_t first, std::uint8_t last)
{
    int count = 0;
    for (std::size_t index = 0; index + 3 < stream.size(); ++index)
        if (stream[index] == 0 && stream[index + 1] == 0 && stream[index + 2] == 1 && stream[index + 3] >= first &&
            stream[index + 3] <= last)
            ++count;
    return count;
}

}  // namespace lumvo::testing
