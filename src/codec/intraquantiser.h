// Intra quantisation with the default intra matrix: turns the fast DCT's
// output into dct_dc level and AC levels in zig-zag order, clamped to the
// ranges MPEG-1 can carry (DC 0..255 at 8-bit precision, AC -255..255).
#pragma once

#include "codec/dct.h"

#include <array>
#include <cstdint>

namespace lumvo::codec {

struct QuantisedBlock {
    int dcLevel = 0;                        // reconstructed DC = 8 * dcLevel
    std::array<std::int16_t, 64> levels{};  // zig-zag order; [0] unused
    int lastNonZero = 0;                    // scan position of the last AC level, 0 when none
    int largestMagnitude = 0;               // largest AC magnitude before the clamp to 255
};

inline constexpr int kMaxAcLevel = 255;

// The rounding offset that gave the best quality at equal bytes on the
// benchmark pictures: round to nearest at the finest scales, where bits are
// plentiful, and a widening dead zone (fewer small levels) as the scale rises.
float roundingOffsetForScale(int quantiserScale);

// dct_dc level (reconstruction / 8) of a block; the same at every scale.
int intraDcLevel(const SampleBlock& transformed);
// The block's mean sample, the unrounded value intraDcLevel rounds.
float intraDcMean(const SampleBlock& transformed);

class IntraQuantiser {
public:
    // `roundingOffset` is added to the magnitude before truncation: 0.5 is
    // round-to-nearest, smaller values widen the dead zone around zero.
    IntraQuantiser(int quantiserScale, float roundingOffset);

    // `transformed` is the output of fastForwardDct on samples minus 128.
    void quantise(const SampleBlock& transformed, QuantisedBlock& result) const;

    int quantiserScale() const { return quantiserScale_; }

private:
    std::array<float, 64> multiplier_{};  // block order; [0] stays 0 (DC is apart)
    float roundingOffset_;
    int quantiserScale_;
};

}  // namespace lumvo::codec
