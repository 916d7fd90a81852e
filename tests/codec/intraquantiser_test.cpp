// Intra quantisation: DC level and its clamp, AC levels against the
// reconstruction rule, and the AC clamp to +-255.
#include "codec/intraquantiser.h"
#include "codec/mpeg1tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumvo::testing {
namespace {

// Copies the samples, runs the forward DCT on the copy and quantises it with the given scale and
// rounding offset, so each test starts from pixel-domain values; the offset defaults to 0.5.
codec::QuantisedBlock quantised(const codec::SampleBlock& samples, int scale, float offset = 0.5f)
{
    codec::SampleBlock transformed = samples;
    codec::fastForwardDct(transformed);
    codec::QuantisedBlock block;
    codec::IntraQuantiser(scale, offset).quantise(transformed, block);
    return block;
}

TEST(IntraQuantiser, DcLevelIsTheRoundedMeanAndStaysIn0To255)
{
    // Each pair is a flat stored value and the expected DC level: stored -128 is pixel 0 and gives
    // 0, 127 is pixel 255 and gives 255, and 0 gives 128; -27.6 is 100.4 and rounds down to 100,
    // while -27.4 is 100.6 and rounds up to 101.
    const std::pair<float, int> cases[] = {{-128.0f, 0}, {127.0f, 255}, {0.0f, 128}, {-27.6f, 100}, {-27.4f, 101}};
    for (const auto& [stored, expectedLevel] : cases) {
        codec::SampleBlock flat;
        flat.fill(stored);  // stored samples are value - 128
        const codec::QuantisedBlock block = quantised(flat, 8);
        EXPECT_EQ(block.dcLevel, expectedLevel) << stored;
        // A flat block has no AC energy, so the last nonzero scan position must stay at the DC.
        EXPECT_EQ(block.lastNonZero, 0) << stored;
    }
}

TEST(IntraQuantiser, AcLevelsFollowTheReconstructionRule)
{
    // One cosine in F(u=1, v=0): level = F * 8 / (scale * W) rounded.
    const double pi = std::acos(-1.0);
    // Scales 1 and 31 are the two ends of the quantiser range; at a coarse scale the level may
    // round to zero, which the lastNonZero check accounts for.
    for (int scale : {1, 4, 31}) {
        codec::SampleBlock wave;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                wave[static_cast<std::size_t>(y * 8 + x)] = static_cast<float>(-60.0 * std::cos((2 * x + 1) * pi / 16));
        const codec::QuantisedBlock block = quantised(wave, scale);
        // The wave is constant down each column, so under the orthonormal DCT only F(1,0) is
        // nonzero: (1/4)(1/sqrt2)(-60)(4)(8) = -60 * 4 * sqrt2, about -339.4.
        const double coefficient = -60.0 * 4.0 * std::sqrt(2.0);  // F(1,0) of the wave
        const int expected = static_cast<int>(std::lround(coefficient * 8 / (scale * codec::kDefaultIntraMatrix[1])));
        EXPECT_EQ(block.levels[1], expected) << scale;  // scan position 1 is F(1,0)
        EXPECT_EQ(block.lastNonZero, expected != 0 ? 1 : 0) << scale;
    }
}

TEST(IntraQuantiser, AcLevelsAreClampedTo255)
{
    // Left half at 127 and right half at -128 in every row gives large horizontal AC coefficients;
    // at scale 1 the test expects at least one to hit the 255 clamp.
    codec::SampleBlock stripes;
    for (int index = 0; index < 64; ++index)
        stripes[static_cast<std::size_t>(index)] = (index % 8) < 4 ? 127.0f : -128.0f;
    const codec::QuantisedBlock block = quantised(stripes, 1);
    int largest = 0;
    // Position 0 is the DC level, so it is left out of the AC maximum.
    for (int position = 1; position < 64; ++position)
        largest = std::max(largest, std::abs(static_cast<int>(block.levels[static_cast<std::size_t>(position)])));
    EXPECT_EQ(largest, 255);
}

TEST(IntraQuantiser, SmallerRoundingOffsetNeverRaisesALevel)
{
    // Values run from -50 to 50 in a scrambled order, so many AC coefficients fall near rounding
    // boundaries.
    codec::SampleBlock texture;
    for (int index = 0; index < 64; ++index)
        texture[static_cast<std::size_t>(index)] = static_cast<float>((index * 37) % 101 - 50);
    const codec::QuantisedBlock nearest = quantised(texture, 3, 0.5f);
    // An offset of 0.3 rounds fractions up less often than 0.5, so no magnitude may grow and at
    // least one must shrink.
    const codec::QuantisedBlock deadZone = quantised(texture, 3, 0.3f);
    int lowered = 0;
    for (int position = 1; position < 64; ++position) {
        const int a = std::abs(static_cast<int>(nearest.levels[static_cast<std::size_t>(position)]));
        const int b = std::abs(static_cast<int>(deadZone.levels[static_cast<std::size_t>(position)]));
        EXPECT_LE(b, a);
        lowered += b < a;
    }
    EXPECT_GT(lowered, 0);
}

}  // namespace
}  // namespace lumvo::testing
