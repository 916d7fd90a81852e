// Rate-distortion optimised intra quantisation: for one block, the AC
// levels that minimise squared error + lambda * bits over the run/level codes
// the block will be written with, found by dynamic programming over the
// position of the last nonzero level (a trellis over the zig-zag scan).
#pragma once

#include "codec/dct.h"
#include "codec/intraquantiser.h"

namespace lumvo::codec {

// lambda for a scale: the slope of a uniform quantiser's rate-distortion
// curve grows with the square of its step, and the step with the scale.
float trellisLambda(int quantiserScale, float strength);

// Fills `result` like IntraQuantiser::quantise (DC, zig-zag levels, last
// position, largest magnitude before the clamp), but chooses each level
// among round-to-nearest, one less, and zero.
void trellisQuantise(const SampleBlock& transformed, int quantiserScale, float lambda, QuantisedBlock& result);

}  // namespace lumvo::codec
