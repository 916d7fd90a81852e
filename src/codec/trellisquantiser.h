// Rate-distortion optimised intra quantisation: for one block, the AC
// levels that minimise squared error + lambda * bits over the run/level codes
// the block will be written with, found by dynamic programming over the
// position of the last nonzero level (a trellis over the zig-zag scan).
#pragma once

#include "codec/dct.h"
#include "codec/intraquantiser.h"

#include <array>
#include <cstdint>

namespace lumvo::codec {

// A block's AC coefficients as the trellis reads them, in zig-zag order
// ([0] unused), with what does not depend on the scale worked out once: the
// trellis runs for the same block at many scales. Left unset until
// scanBlock fills it (the encoder keeps thousands of them).
struct ScannedBlock {
    std::array<float, 64> magnitude;  // orthonormal magnitudes
    std::array<float, 64>
        largestFrom;  // the largest magnitude * 8 / matrix weight (the level at scale 1) here or after
    std::array<float, 64> zeroedError;  // squared error of zeroing positions 1 up to this one
    std::uint64_t negative;             // bit p set: the coefficient at scan position p is negative
    int dcLevel;
};

void scanBlock(const SampleBlock& transformed, ScannedBlock& scanned);
inline ScannedBlock scanBlock(const SampleBlock& transformed)
{
    ScannedBlock scanned;
    scanBlock(transformed, scanned);
    return scanned;
}

// lambda for a scale: the slope of a uniform quantiser's rate-distortion
// curve grows with the square of its step, and the step with the scale.
float trellisLambda(int quantiserScale, float strength);

struct TrellisOutcome {
    int bits = 0;              // AC codes and end_of_block
    float distortion = 0;      // squared AC error
    int largestMagnitude = 0;  // largest round-to-nearest level, before the clamp to 255
};

// Chooses each level among round-to-nearest, one less, and zero. Fills
// `levels` (DC, zig-zag levels, last position) when it is not null.
TrellisOutcome trellisQuantise(const ScannedBlock& block, int quantiserScale, float lambda, QuantisedBlock* levels);

}  // namespace lumvo::codec
