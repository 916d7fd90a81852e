// What a coded block costs and how far it is from the source: the bit
// lengths the syntax writer will spend, and the squared error of the
// decoder's reconstruction, both without writing anything. The exact-budget
// search relies on these agreeing with the writer to the bit.
#pragma once

#include "codec/dct.h"
#include "codec/intraquantiser.h"
#include "codec/mpeg1tables.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumvo::codec {

// Fixed lengths of the intra picture syntax around the blocks.
inline constexpr int kSliceHeaderBits = 32 + 5 + 1;    // slice_start_code, quantizer_scale, extra_bit_slice
inline constexpr int kIntraTypeBits = 1;               // macroblock_type: intra
inline constexpr int kIntraTypeWithScaleBits = 2 + 5;  // macroblock_type: intra with quantizer_scale, and the scale
// The DC predictors' value at the start of every slice.
inline constexpr int kDcPredictorReset = 128;

// Whole bytes for a byte-aligned piece of `bits` bits.
constexpr std::int64_t bytesOfBits(std::int64_t bits)
{
    return (bits + 7) / 8;
}

// dct_coeff_next for one run and nonzero level, sign bit or escape included.
constexpr int runLevelBits(int run, int level)
{
    const int magnitude = level < 0 ? -level : level;
    if (run <= kMaxTabledRun && magnitude <= kMaxTabledLevel) {
        const VlcCode& code = kRunLevelLookup[static_cast<std::size_t>(run)][static_cast<std::size_t>(magnitude)];
        if (code.length != 0)
            return code.length + 1;
    }
    constexpr int escapeBits = 6 + 6 + 8;  // escape code, run, 8-bit level
    return magnitude <= 127 ? escapeBits : escapeBits + 8;
}
// All AC codes of a block and its end_of_block.
int acBits(const QuantisedBlock& block);
int dcDifferentialBits(int difference, bool luminance);
int macroblockAddressIncrementBits(int increment);

// The value an MPEG-1 decoder reconstructs for intra AC level `level` at
// `scale` with matrix weight `weight`: (2 level scale weight) / 16, made odd
// towards zero, kept within -2048..2047.
inline int reconstructIntraAc(int level, int scale, int weight)
{
    int value = (2 * level * scale * weight) / 16;
    if ((value & 1) == 0)
        value -= value > 0 ? 1 : (value < 0 ? -1 : 0);
    return value > 2047 ? 2047 : (value < -2048 ? -2048 : value);
}

// The samples a decoder rebuilds from a quantised intra block at `scale`:
// dequantised, inverse transformed, rounded and kept within 0..255, row by row.
std::array<std::uint8_t, 64> reconstructIntraBlock(const QuantisedBlock& block, int scale);

// Squared error of the AC coefficients (orthonormal DCT units, so equal to
// the error in samples) of `block` quantised at `scale`.
float acDistortion(const SampleBlock& transformed, const QuantisedBlock& block, int scale);

// 1 / fastDctScale for each fast DCT output.
constexpr std::array<float, 64> buildInverseFastScale()
{
    std::array<float, 64> inverse{};
    for (int index = 0; index < 64; ++index)
        inverse[static_cast<std::size_t>(index)] = static_cast<float>(1.0 / fastDctScale(index));
    return inverse;
}
inline constexpr std::array<float, 64> kInverseFastScale = buildInverseFastScale();

// The orthonormal coefficient behind fast DCT output `index`.
inline float orthonormalCoefficient(const SampleBlock& transformed, int index)
{
    return transformed[static_cast<std::size_t>(index)] * kInverseFastScale[static_cast<std::size_t>(index)];
}

}  // namespace lumvo::codec
