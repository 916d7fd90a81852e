// Encodes RGB pictures into one MPEG-1 video sequence of I-pictures: from
// the sequence header code to the sequence end code, nothing around it.
#pragma once

#include "codec/picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumvo::codec {

struct EncoderSettings {
    int quantiserScale = 8;              // IQSCALE, 1..31
    int slicesPerPicture = 1;            // SLICES_PER_FRAME, at least 1
    int picturesPerGroup = 1;            // GOP_SIZE, at least 1
    int pelAspectRatio = 1;              // pel_aspect_ratio code 1..14
    int pictureRate = 5;                 // picture_rate code 1..8 (5 = 30 pictures/s)
    std::vector<std::uint8_t> userData;  // sent after the sequence header when not empty
    // Added to a level's magnitude before truncation; negative chooses
    // roundingOffsetForScale (tuned with bench/encoder/compare.sh).
    float roundingOffset = -1.0f;
};

inline constexpr int maxPictureSide = 4095;

struct EncodedSequence {
    std::vector<std::uint8_t> stream;  // empty when error is set
    std::string error;                 // what was wrong with the settings or pictures
};

// Checks everything first ("decide"), then writes; a refused input gives an
// error text and no stream.
EncodedSequence encodeSequence(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures);

// The first macroblock address of every slice: `requested` slices of as
// equal a number of macroblock rows as possible, at most one per row. Slices
// can only start in the first 175 rows; later ones merge into the one before.
std::vector<int> planSliceStarts(int macroblockColumns, int macroblockRows, int requested);

}  // namespace lumvo::codec
