// Codes one picture as an I-picture: the picture header,
// its slices and their intra macroblocks, ending byte aligned.
#pragma once

#include "codec/picture.h"
#include "codec/syntaxwriter.h"

#include <cstdint>
#include <vector>

namespace lumvo::codec {

struct IntraPictureSettings {
    PictureHeader header;
    std::vector<int> sliceStarts;  // from planSliceStarts
    int quantiserScale = 1;
    float roundingOffset = -1.0f;  // negative: roundingOffsetForScale
};

void encodeIntraPicture(const RgbPicture& picture, const IntraPictureSettings& settings,
                        std::vector<std::uint8_t>& output);

}  // namespace lumvo::codec
