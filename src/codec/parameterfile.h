// Reads a parameter file in the Berkeley MPEG-1 encoder (mpeg_encode) format
// as far as an I-frame-only encoder needs it: "KEYWORD value" lines, #
// comments, blank lines and the INPUT ... END_INPUT list of input files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumvo::codec {

struct InputFileEntry {
    std::string name;  // relative to INPUT_DIR
    int line = 0;
};

struct EncoderParameters {
    std::string output;
    int quantiserScale = 0;  // IQSCALE; 0 until a line gives it
    int slicesPerFrame = 1;
    int gopSize = 1;
    int pelAspectRatio = 1;  // pel_aspect_ratio code from ASPECT_RATIO
    int pictureRate = 5;     // picture_rate code from FRAME_RATE (30)
    std::string inputDirectory = ".";
    std::vector<InputFileEntry> inputs;
    bool hasYuvSize = false;
    int yuvWidth = 0;
    int yuvHeight = 0;
    int yuvSizeLine = 0;
    std::string userDataFile;
};

struct ParameterFileResult {
    EncoderParameters parameters;  // OUTPUT is filled even when there is an error
    int errorLine = 0;             // 1-based; 0 when the fault is not on one line
    std::string error;             // empty on success
};

ParameterFileResult parseParameterFile(std::string_view text);

// A parameter file is a few hundred bytes; anything past a mebibyte is not one,
// and an endless device named as one is cut off there.
inline constexpr std::uint64_t maxParameterFileBytes = std::uint64_t{1} << 20;

// The USER_DATA file goes whole into the stream after the sequence header; a
// boot logo has no use for more than this.
inline constexpr std::uint64_t maxUserDataFileBytes = std::uint64_t{1} << 20;

}  // namespace lumvo::codec
