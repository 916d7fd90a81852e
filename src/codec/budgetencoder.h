// Exact-budget encoding: the best stream whose length is not more than a
// given number of bytes, filling it as closely as the codes allow, softened
// when asked and needed. One call does the whole search in memory; no trial
// streams are written.
#pragma once

#include "codec/picture.h"
#include "codec/sequenceencoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvo::codec {

// Tuned with bench/encoder/compare.sh at equal bytes.
inline constexpr float kDefaultTrellisStrength = 0.6f;

struct BudgetRequest {
    std::int64_t targetBytes = 0;  // at least 1
    int minimumScale = 1;          // no macroblock is quantised finer than this, 1..31
    // Lambda of the trellis quantiser per scale squared; 0 rounds instead.
    float trellisStrength = kDefaultTrellisStrength;
    // When even the coarsest scale gives too long a stream, soften the
    // picture's detail until the stream fits, down to the floor: every AC
    // level dropped, each DC level within kSofteningDcReach of its block's
    // mean, in the fewest bits. Needs the trellis (trellisStrength > 0).
    bool softenToFit = false;
};

// What a softened stream gave up.
struct SoftenedFit {
    // How far the stream went from the coarsest plain stream (0) towards the
    // floor (1), measured in bytes.
    double strength = 0;
    double lumaPsnr = 0;               // dB, the decoded luma against the original picture's
    double ssim = 0;                   // the same pair's SSIM
    std::int64_t unsoftenedBytes = 0;  // the coarsest plain stream's length
    std::int64_t floorBytes = 0;       // the shortest stream's length
};

struct BudgetedSequence {
    std::vector<std::uint8_t> stream;  // empty when error is set
    CodecError error;
    // Set (with error TargetUnmet, or TargetBelowFloor when softening) when
    // no allowed stream is within the target: the shortest one's length (the
    // floor when softening, else the coarsest plain stream's).
    std::int64_t smallestBytes = 0;
    // Set with smallestBytes when softening: the coarsest plain stream's length.
    std::int64_t unsoftenedBytes = 0;
    // Set when the stream was softened to fit.
    std::optional<SoftenedFit> softened;
};

// settings.quantiserScale is the search's first guess.
BudgetedSequence encodeToBudget(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures,
                                const BudgetRequest& request);

}  // namespace lumvo::codec
