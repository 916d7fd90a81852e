// The two picture forms the encoder works with: the RGB picture it is given
// and the Y'CbCr 4:2:0 planes it codes, padded to whole macroblocks.
#pragma once

#include <cstdint>
#include <vector>

namespace lumvo::codec {

// 8-bit RGB, rows top to bottom, three bytes per pixel.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Studio-range Y'CbCr with 4:2:0 chroma for whole macroblocks (a row of
// them at a time). Samples are stored minus 128 so that blocks go into the
// DCT as they are; the area past the picture repeats its last row and column.
struct MacroblockPlanes {
    int macroblockColumns = 0;
    int macroblockRows = 0;
    int lumaStride = 0;    // = 16 * macroblockColumns
    int chromaStride = 0;  // = 8 * macroblockColumns
    std::vector<float> luma;
    std::vector<float> blueDifference;
    std::vector<float> redDifference;
};

}  // namespace lumvo::codec
