// How close a decoded picture's luma is to the original picture's: PSNR
// and SSIM, the figures a softened stream is reported with. The original's
// luma is the BT.601 studio-range luma the encoder codes, rounded to 8 bits.
#pragma once

#include "codec/picture.h"

#include <cstdint>
#include <vector>

namespace lumvo::codec {

struct LumaQuality {
    double psnr = 0;  // dB; 99 for identical pictures
    double ssim = 0;  // 1 for identical pictures
};

// The luma plane of a picture as the encoder codes it: width x height samples.
std::vector<std::uint8_t> originalLuma(const RgbPicture& picture);

// SSIM of two planes of width x height samples: the mean over 8 x 8 windows
// every 4 samples across and down (a plane smaller than a window is one
// window), with the usual constants for 8-bit samples.
double structuralSimilarity(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second, int width,
                            int height);

// `decoded` holds one luma plane per picture, as BudgetModel::decodedLuma
// gives them. PSNR over every sample of every picture, SSIM the mean of the
// pictures'.
LumaQuality measureLumaQuality(const std::vector<RgbPicture>& originals,
                               const std::vector<std::vector<std::uint8_t>>& decoded);

}  // namespace lumvo::codec
