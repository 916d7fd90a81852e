// MPEG-1 reconstructs an intra AC coefficient as level * scale * W / 8 (then
// forces it odd), so the encoder's level is F * 8 / (scale * W); the fast
// DCT's scale is folded into the same multiplier.
#include "codec/intraquantiser.h"

#include "codec/mpeg1tables.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lumvo::codec {
namespace {
constexpr int kMaxDcLevel = 255;
}  // namespace

float roundingOffsetForScale(int quantiserScale)
{
    // 0.5 at scale 2, about 0.45 at 5, 0.41 at 10, 0.37 at 20, 0.35 from 28.
    const float offset = 0.5f - 0.04f * (std::log2(static_cast<float>(quantiserScale)) - 1.0f);
    return std::clamp(offset, 0.35f, 0.5f);
}

IntraQuantiser::IntraQuantiser(int quantiserScale, float roundingOffset)
    : roundingOffset_(roundingOffset)
    , quantiserScale_(quantiserScale)
{
    assert(quantiserScale >= 1 && quantiserScale <= 31);
    for (int index = 1; index < 64; ++index)
        multiplier_[static_cast<std::size_t>(index)] = static_cast<float>(
            8.0 / (quantiserScale * kDefaultIntraMatrix[static_cast<std::size_t>(index)] * fastDctScale(index)));
}

float intraDcMean(const SampleBlock& transformed)
{
    // F(0,0) = 8 * mean of the samples and the level is F(0,0) / 8; the
    // samples are stored minus 128.
    return transformed[0] / static_cast<float>(fastDctScale(0) * 8.0) + 128.0f;
}

int intraDcLevel(const SampleBlock& transformed)
{
    return std::clamp(static_cast<int>(std::lround(intraDcMean(transformed))), 0, kMaxDcLevel);
}

void IntraQuantiser::quantise(const SampleBlock& transformed, QuantisedBlock& result) const
{
    result.dcLevel = intraDcLevel(transformed);

    // Block order first, without branches, so the compiler can vectorise it;
    // the zig-zag reordering follows.
    std::array<std::int16_t, 64> levelsInBlockOrder;
    int largestMagnitude = 0;
    for (std::size_t index = 0; index < 64; ++index) {
        const float scaled = transformed[index] * multiplier_[index];
        const int unclamped = static_cast<int>(std::fabs(scaled) + roundingOffset_);
        largestMagnitude = std::max(largestMagnitude, unclamped);
        const int magnitude = std::min(unclamped, kMaxAcLevel);
        levelsInBlockOrder[index] = static_cast<std::int16_t>(scaled < 0 ? -magnitude : magnitude);
    }
    int lastNonZero = 0;
    for (int position = 1; position < 64; ++position) {
        const std::int16_t level = levelsInBlockOrder[kZigzagScan[static_cast<std::size_t>(position)]];
        result.levels[static_cast<std::size_t>(position)] = level;
        lastNonZero = level != 0 ? position : lastNonZero;
    }
    result.lastNonZero = lastNonZero;
    result.largestMagnitude = largestMagnitude;
}

}  // namespace lumvo::codec
