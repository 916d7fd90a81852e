// Reads a parameter file in the Berkeley MPEG-1 encoder (mpeg_encode) format
// as far as an I-frame-only encoder needs it: "KEYWORD value" lines, #
// comments, blank lines and the INPUT ... END_INPUT list of input files.
#pragma once

#include "codec/codecfault.h"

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

    // Keys of our own; each is absent (0, -1 or unset) unless its line is there.
    std::int64_t targetBytes = 0;  // TARGET_BYTES: exact-budget mode when > 0
    int targetBytesLine = 0;
    int minimumQuantiserScale = 1;   // MIN_IQSCALE
    int bitRate = -1;                // BIT_RATE field value
    int vbvBufferSize = -1;          // VBV_BUFFER_SIZE field value
    int constrainedParameters = -1;  // CONSTRAINED_PARAMETERS 0 or 1
    int slicesPerRow = 0;            // SLICES_PER_ROW; checked against the width when encoding
    int slicesPerRowLine = 0;
    int groupHeaders = -1;     // GOP_HEADER 0 or 1
    bool softenToFit = false;  // SOFTEN_TO_FIT 1: soften to meet TARGET_BYTES (ignored without it)
};

struct ParameterFileResult {
    EncoderParameters parameters;  // OUTPUT is filled even when there is an error
    int errorLine = 0;             // 1-based; 0 when the fault is not on one line
    CodecError error;              // the first fault; None on success
};

ParameterFileResult parseParameterFile(std::string_view text);

// A parameter file is a few hundred bytes; anything past a mebibyte is not one,
// and an endless device named as one is cut off there.
inline constexpr std::uint64_t kMaxParameterFileBytes = std::uint64_t{1} << 20;

// The USER_DATA file goes whole into the stream after the sequence header; a
// boot logo has no use for more than this.
inline constexpr std::uint64_t kMaxUserDataFileBytes = std::uint64_t{1} << 20;

}  // namespace lumvo::codec
