// Exact-budget encoding: the best stream whose length is not more than a
// given number of bytes, filling it as closely as the codes allow. One call
// does the whole search in memory; no trial streams are written.
#pragma once

#include "codec/picture.h"
#include "codec/sequenceencoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumvo::codec {

// Tuned with bench/encoder/compare.sh at equal bytes.
inline constexpr float defaultTrellisStrength = 0.6f;

struct BudgetRequest {
    std::int64_t targetBytes = 0;  // at least 1
    int minimumScale = 1;          // no macroblock is quantised finer than this, 1..31
    // Lambda of the trellis quantiser per scale squared; 0 rounds instead.
    float trellisStrength = defaultTrellisStrength;
};

struct BudgetedSequence {
    std::vector<std::uint8_t> stream;  // empty when error is set
    std::string error;
    // Set (with error) when even the coarsest allowed stream is longer than
    // the target: that stream's length.
    std::int64_t smallestBytes = 0;
};

// settings.quantiserScale is the search's first guess.
BudgetedSequence encodeToBudget(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures,
                                const BudgetRequest& request);

}  // namespace lumvo::codec
