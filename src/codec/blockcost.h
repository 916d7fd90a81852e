// What a coded block costs and how far it is from the source: the bit
// lengths the syntax writer will spend, and the squared error of the
// decoder's reconstruction, both without writing anything. The exact-budget
// search relies on these agreeing with the writer to the bit.
#pragma once

#include "codec/dct.h"
#include "codec/intraquantiser.h"

namespace lumvo::codec {

// dct_coeff_next for one run and nonzero level, sign bit or escape included.
int runLevelBits(int run, int level);
// All AC codes of a block and its end_of_block.
int acBits(const QuantisedBlock& block);
int dcDifferentialBits(int difference, bool luminance);
int macroblockAddressIncrementBits(int increment);

// The value an MPEG-1 decoder reconstructs for intra AC level `level` at
// `scale` with matrix weight `weight`: (2 level scale weight) / 16, made odd
// towards zero, kept within -2048..2047.
int reconstructIntraAc(int level, int scale, int weight);

// Squared error of the AC coefficients (orthonormal DCT units, so equal to
// the error in samples) of `block` quantised at `scale`.
float acDistortion(const SampleBlock& transformed, const QuantisedBlock& block, int scale);

// The orthonormal coefficient behind fast DCT output `index`.
float orthonormalCoefficient(const SampleBlock& transformed, int index);

}  // namespace lumvo::codec
