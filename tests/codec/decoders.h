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

}  // namespace lumvo::testing
