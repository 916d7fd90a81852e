// The fast DCT against the plain reference, on random blocks in the manner
// of IEEE 1180 (several input ranges, both signs, thousands of blocks).
#include "codec/dct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lumvo::testing {
namespace {

// Inclusive bounds for a uniform_int_distribution of sample values.
struct InputRange {
    int low;
    int high;
};

TEST(ForwardDct, FastMatchesReferenceOnRandomBlocks)
{
    // Wide and narrow ranges with both signs; the narrow -5 to 5 range puts most coefficients near
    // zero, where relative error shows most.
    const InputRange ranges[] = {{-256, 255}, {-5, 5}, {-300, 300}, {-128, 127}};
    // A fixed seed gives the same 40000 blocks on every run, so a failure repeats.
    std::mt19937 random(1180);
    for (const InputRange& range : ranges) {
        std::uniform_int_distribution<int> sample(range.low, range.high);
        double peakError = 0.0, sumSquaredError = 0.0;
        int roundedDifferently = 0;
        constexpr int blocks = 10000;
        for (int block = 0; block < blocks; ++block) {
            codec::SampleBlock samples;
            for (float& value : samples)
                value = static_cast<float>(sample(random));
            const std::array<double, 64> reference = codec::referenceForwardDct(samples);
            // The fast transform overwrites samples in place, so the reference is computed first
            // from the untouched block.
            codec::fastForwardDct(samples);
            for (int index = 0; index < 64; ++index) {
                // The fast transform leaves each coefficient multiplied by a per-position factor;
                // dividing by fastDctScale(index) brings it to the reference's scale.
                const double fast = samples[static_cast<std::size_t>(index)] / codec::fastDctScale(index);
                const double error = fast - reference[static_cast<std::size_t>(index)];
                peakError = std::max(peakError, std::fabs(error));
                sumSquaredError += error * error;
                // Integer inputs often put a coefficient exactly on a half;
                // only there may float noise round it the other way.
                const double exact = reference[static_cast<std::size_t>(index)];
                // Within 1e-3 of a half counts as a tie. For example, exact 12.5004 has fraction
                // .5004, which is near; 12.3 has fraction .3, so both results must round alike.
                const bool nearHalf = std::fabs(std::fabs(exact - std::floor(exact)) - 0.5) < 1e-3;
                if (std::lround(fast) != std::lround(exact) && !nearHalf)
                    ++roundedDifferently;
            }
        }
        // Far inside IEEE 1180's bounds (peak 1, mean square 0.06 after rounding).
        EXPECT_LT(peakError, 0.01) << range.low << ".." << range.high;
        // Mean square error over every coefficient of every block; 64.0 keeps the division in
        // double.
        EXPECT_LT(sumSquaredError / (blocks * 64.0), 1e-6) << range.low << ".." << range.high;
        EXPECT_EQ(roundedDifferently, 0) << range.low << ".." << range.high;
    }
}

TEST(ForwardDct, ReferenceGivesTheTextbookValuesForSimpleBlocks)
{
    codec::SampleBlock flat;
    // A flat block of 10 must give F(0,0) = 8 * 10 = 80 and zero everywhere else.
    flat.fill(10.0f);
    const auto flatTransform = codec::referenceForwardDct(flat);
    EXPECT_NEAR(flatTransform[0], 80.0, 1e-9);  // F(0,0) = 8 * mean
    for (int index = 1; index < 64; ++index)
        EXPECT_NEAR(flatTransform[static_cast<std::size_t>(index)], 0.0, 1e-9);

    // A horizontal cosine of frequency 1 lands in F(u=1, v=0) only.
    codec::SampleBlock wave;
    // acos(-1) gives pi without relying on a nonstandard constant.
    const double pi = std::acos(-1.0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            wave[static_cast<std::size_t>(y * 8 + x)] = static_cast<float>(std::cos((2 * x + 1) * pi / 16));
    const auto waveTransform = codec::referenceForwardDct(wave);
    EXPECT_NEAR(waveTransform[1], 4.0 * std::sqrt(2.0), 1e-6);  // 1/4 * C(0) * 8 rows * 4
    // Index 8 is u = 0, v = 1 in the row-major v * 8 + u layout, the vertical frequency the
    // horizontal wave must leave at zero.
    EXPECT_NEAR(waveTransform[8], 0.0, 1e-6);
}

TEST(InverseDct, UndoesTheReferenceAndAgreesWithTheFormula)
{
    const double pi = std::acos(-1.0);
    std::mt19937 random(1180);
    std::uniform_int_distribution<int> sample(-256, 255);
    std::uniform_real_distribution<double> coefficient(-400.0, 400.0);
    double peakRoundTrip = 0.0, peakFormula = 0.0;
    // The first half checks that inverseDct undoes the reference; the second checks it against the
    // textbook double-precision sum on random coefficients.
    for (int block = 0; block < 500; ++block) {
        // Samples through the reference transform and back.
        codec::SampleBlock samples;
        for (float& value : samples)
            value = static_cast<float>(sample(random));
        const std::array<double, 64> transformed = codec::referenceForwardDct(samples);
        codec::SampleBlock coefficients;
        // Coefficients are narrowed to float here, so the 1e-3 round-trip bound has to absorb
        // float rounding.
        for (std::size_t index = 0; index < 64; ++index)
            coefficients[index] = static_cast<float>(transformed[index]);
        const codec::SampleBlock back = codec::inverseDct(coefficients);
        for (std::size_t index = 0; index < 64; ++index)
            peakRoundTrip = std::max(peakRoundTrip, static_cast<double>(std::fabs(back[index] - samples[index])));

        // Random coefficients against f(x,y) = sum C(u)/2 C(v)/2 F(u,v) cos cos, in double.
        for (float& value : coefficients)
            value = static_cast<float>(coefficient(random));
        const codec::SampleBlock rebuilt = codec::inverseDct(coefficients);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                double sum = 0.0;
                for (int v = 0; v < 8; ++v)
                    for (int u = 0; u < 8; ++u)
                        sum += (u == 0 ? std::sqrt(0.5) : 1.0) * (v == 0 ? std::sqrt(0.5) : 1.0) / 4.0 *
                               coefficients[static_cast<std::size_t>(v * 8 + u)] * std::cos((2 * x + 1) * u * pi / 16) *
                               std::cos((2 * y + 1) * v * pi / 16);
                peakFormula = std::max(peakFormula, std::fabs(rebuilt[static_cast<std::size_t>(y * 8 + x)] - sum));
            }
    }
    EXPECT_LT(peakRoundTrip, 1e-3);
    EXPECT_LT(peakFormula, 1e-3);
}

}  // namespace
}  // namespace lumvo::testing
