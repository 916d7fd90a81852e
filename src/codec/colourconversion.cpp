// BT.601 studio range: Y' in 16..235, Cb and Cr in 16..240. Samples are kept
// as floats (minus 128) so no rounding happens before the DCT.
#include "codec/colourconversion.h"

#include <algorithm>
#include <cassert>

namespace lumvo::codec {
namespace {

// Coefficients of BT.601 scaled from full-range 0..255 RGB to studio range.
constexpr float kYFromR = 65.481f / 255.0f, kYFromG = 128.553f / 255.0f, kYFromB = 24.966f / 255.0f;
constexpr float kCbFromR = -37.797f / 255.0f, kCbFromG = -74.203f / 255.0f, kCbFromB = 112.0f / 255.0f;
constexpr float kCrFromR = 112.0f / 255.0f, kCrFromG = -93.786f / 255.0f, kCrFromB = -18.214f / 255.0f;

// Y' offset 16, less the 128 that every stored sample drops.
constexpr float kLumaOffset = 16.0f - 128.0f;

}  // namespace

void convertMacroblockRow(const RgbPicture& picture, int macroblockRow, MacroblockPlanes& planes)
{
    assert(picture.width > 0 && picture.height > 0);
    assert(picture.rgb.size() == static_cast<std::size_t>(picture.width) * picture.height * 3);

    planes.macroblockColumns = (picture.width + 15) / 16;
    planes.macroblockRows = 1;
    planes.lumaStride = planes.macroblockColumns * 16;
    planes.chromaStride = planes.macroblockColumns * 8;
    planes.luma.resize(static_cast<std::size_t>(planes.lumaStride) * 16);
    planes.blueDifference.resize(static_cast<std::size_t>(planes.chromaStride) * 8);
    planes.redDifference.resize(planes.blueDifference.size());

    const int width = picture.width;
    const int height = picture.height;
    const std::uint8_t* rgb = picture.rgb.data();
    const int firstLine = macroblockRow * 16;

    // Luma of the picture itself, then the last column repeated to the
    // right and the last line repeated downwards.
    for (int line = 0; line < 16; ++line) {
        const int y = std::min(firstLine + line, height - 1);
        const std::uint8_t* source = rgb + static_cast<std::size_t>(y) * width * 3;
        float* row = planes.luma.data() + static_cast<std::size_t>(line) * planes.lumaStride;
        for (int x = 0; x < width; ++x, source += 3)
            row[x] = kLumaOffset + kYFromR * source[0] + kYFromG * source[1] + kYFromB * source[2];
        std::fill(row + width, row + planes.lumaStride, row[width - 1]);
    }

    // Chroma: each sample is the mean of a 2 x 2 group of the padded picture
    // (the conversion is linear, so averaging RGB equals averaging Cb/Cr).
    for (int line = 0; line < 8; ++line) {
        const int top = std::min(firstLine + 2 * line, height - 1);
        const int bottom = std::min(firstLine + 2 * line + 1, height - 1);
        const std::uint8_t* topRow = rgb + static_cast<std::size_t>(top) * width * 3;
        const std::uint8_t* bottomRow = rgb + static_cast<std::size_t>(bottom) * width * 3;
        float* cbRow = planes.blueDifference.data() + static_cast<std::size_t>(line) * planes.chromaStride;
        float* crRow = planes.redDifference.data() + static_cast<std::size_t>(line) * planes.chromaStride;
        for (int cx = 0; cx < planes.chromaStride; ++cx) {
            const int left = std::min(2 * cx, width - 1) * 3;
            const int right = std::min(2 * cx + 1, width - 1) * 3;
            const float r =
                0.25f * static_cast<float>(topRow[left] + topRow[right] + bottomRow[left] + bottomRow[right]);
            const float g = 0.25f * static_cast<float>(topRow[left + 1] + topRow[right + 1] + bottomRow[left + 1] +
                                                       bottomRow[right + 1]);
            const float b = 0.25f * static_cast<float>(topRow[left + 2] + topRow[right + 2] + bottomRow[left + 2] +
                                                       bottomRow[right + 2]);
            // Chroma offset 128 cancels the stored minus 128.
            cbRow[cx] = kCbFromR * r + kCbFromG * g + kCbFromB * b;
            crRow[cx] = kCrFromR * r + kCrFromG * g + kCrFromB * b;
        }
    }
}

}  // namespace lumvo::codec
