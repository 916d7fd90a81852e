// Mirrors syntaxwriter.cpp's choices (table code or escape, 8- or 16-bit
// escape level) in lengths only.
#include "codec/blockcost.h"

#include "codec/mpeg1tables.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace lumvo::codec {
// Position 0 holds the DC level, which is coded apart, so the scan starts at 1 and stops at
// lastNonZero. Zeros after that cost nothing beyond the end_of_block already counted. Levels 0 and
// 3 at positions 1 and 2 give one code, for run 1 and level 3.
int acBits(const QuantisedBlock& block)
{
    int bits = kEndOfBlockCode.length;
    int run = 0;
    for (int position = 1; position <= block.lastNonZero; ++position) {
        const int level = block.levels[static_cast<std::size_t>(position)];
        if (level == 0) {
            ++run;
            continue;
        }
        bits += runLevelBits(run, level);
        run = 0;
    }
    return bits;
}

int dcDifferentialBits(int difference, bool luminance)
{
    // size is the bit count of the magnitude. A difference of -5 has size 3, so the size code is
    // followed by 3 bits; a difference of 0 has size 0 and costs only the size code.
    int size = 0;
    for (int magnitude = std::abs(difference); magnitude != 0; magnitude >>= 1)
        ++size;
    const VlcCode& sizeCode = luminance ? kDcSizeLuminanceCodes[static_cast<std::size_t>(size)]
                                        : kDcSizeChrominanceCodes[static_cast<std::size_t>(size)];
    return sizeCode.length + size;
}

int macroblockAddressIncrementBits(int increment)
{
    assert(increment >= 1);
    int bits = 0;
    // Each whole 33 above the first costs one escape: an increment of 40 is one escape, then the
    // code for 7 at index 6.
    for (; increment > 33; increment -= 33)
        bits += kMacroblockEscapeCode.length;
    return bits + kMacroblockAddressIncrementCodes[static_cast<std::size_t>(increment - 1)].length;
}

std::array<std::uint8_t, 64> reconstructIntraBlock(const QuantisedBlock& block, int scale)
{
    // DC: the reconstruction is 8 * dcLevel, an orthonormal coefficient
    // whose inverse transform is dcLevel in every sample.
    SampleBlock coefficients{};
    coefficients[0] = static_cast<float>(8 * block.dcLevel);
    for (int position = 1; position <= block.lastNonZero; ++position) {
        const int level = block.levels[static_cast<std::size_t>(position)];
        const std::size_t index = kZigzagScan[static_cast<std::size_t>(position)];
        if (level != 0)
            coefficients[index] = static_cast<float>(reconstructIntraAc(level, scale, kDefaultIntraMatrix[index]));
    }
    const SampleBlock rebuilt = inverseDct(coefficients);
    std::array<std::uint8_t, 64> samples;
    for (std::size_t index = 0; index < 64; ++index)
        samples[index] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(rebuilt[index])), 0, 255));
    return samples;
}

float acDistortion(const SampleBlock& transformed, const QuantisedBlock& block, int scale)
{
    float error = 0.0f;
    // All 63 AC positions count, not only those up to lastNonZero, so a coefficient quantised to
    // zero adds its whole source value squared.
    for (int position = 1; position < 64; ++position) {
        const int index = kZigzagScan[static_cast<std::size_t>(position)];
        const int level = block.levels[static_cast<std::size_t>(position)];
        // Each fast DCT output carries its own scale. Dividing that scale out puts the source in
        // the same units as the reconstructed value.
        const float source = orthonormalCoefficient(transformed, index);
        const float rebuilt = level == 0 ? 0.0f
                                         : static_cast<float>(reconstructIntraAc(
                                               level, scale, kDefaultIntraMatrix[static_cast<std::size_t>(index)]));
        error += (source - rebuilt) * (source - rebuilt);
    }
    return error;
}

}  // namespace lumvo::codec
