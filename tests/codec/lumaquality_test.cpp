// The figures a softened stream is reported with: PSNR and SSIM of luma
// planes, on cases whose values are known in closed form (the reported
// figures are held to ffmpeg's on real streams in softening_test.cpp).
#include "codec/lumaquality.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumvo::testing {
namespace {

using Plane = std::vector<std::uint8_t>;

TEST(LumaQuality, TheOriginalLumaIsTheStudioRangeLumaOfEachPixel)
{
    const codec::RgbPicture picture = makeTestPicture(53, 37);
    const Plane luma = codec::originalLuma(picture);
    const Plane reference = referenceLuma(picture);
    ASSERT_EQ(luma.size(), reference.size());
    int differing = 0;
    for (std::size_t index = 0; index < luma.size(); ++index) {
        EXPECT_LE(std::abs(luma[index] - reference[index]), 1) << index;
        differing += luma[index] != reference[index];
    }
    // Single- and double-precision sums part only on exact halves.
    EXPECT_LE(differing, static_cast<int>(luma.size() / 1000));
}

TEST(LumaQuality, APictureAgainstItselfIsPerfect)
{
    const codec::RgbPicture picture = makeTestPicture(40, 24);
    const codec::LumaQuality quality = codec::measureLumaQuality({picture}, {codec::originalLuma(picture)});
    EXPECT_EQ(quality.psnr, 99.0);
    EXPECT_DOUBLE_EQ(quality.ssim, 1.0);
}

TEST(LumaQuality, AnErrorOfOneEverywhereIsFortyEightDecibels)
{
    const codec::RgbPicture picture = makeTestPicture(48, 32);
    Plane decoded = codec::originalLuma(picture);
    for (std::uint8_t& sample : decoded)
        sample = static_cast<std::uint8_t>(sample < 128 ? sample + 1 : sample - 1);
    EXPECT_NEAR(codec::measureLumaQuality({picture}, {decoded}).psnr, 20 * std::log10(255.0), 1e-9);
}

TEST(LumaQuality, FlatPlanesDifferOnlyInTheirMeans)
{
    // No variance: SSIM is the luminance term (2ab + C1) / (a^2 + b^2 + C1)
    // in every window, whatever the plane's size (one under a window too).
    const double c1 = (0.01 * 255) * (0.01 * 255);
    for (const auto& [width, height] : {std::pair{64, 40}, std::pair{5, 3}}) {
        const Plane first(static_cast<std::size_t>(width) * height, 100);
        const Plane second(first.size(), 110);
        EXPECT_NEAR(codec::structuralSimilarity(first, second, width, height),
                    (2.0 * 100 * 110 + c1) / (100.0 * 100 + 110.0 * 110 + c1), 1e-12)
            << width << "x" << height;
    }
}

TEST(LumaQuality, SsimFallsAsNoiseGrowsAndIsSymmetric)
{
    const codec::RgbPicture picture = makeTestPicture(96, 64);
    const Plane original = codec::originalLuma(picture);
    double previous = 1.0;
    for (const int amplitude : {2, 8, 32}) {
        Plane noisy = original;
        for (std::size_t index = 0; index < noisy.size(); ++index)
            noisy[index] = static_cast<std::uint8_t>(
                std::clamp(noisy[index] + (index * 7919 % 17 < 8 ? amplitude : -amplitude), 0, 255));
        const double similarity = codec::structuralSimilarity(original, noisy, 96, 64);
        EXPECT_LT(similarity, previous) << amplitude;
        EXPECT_DOUBLE_EQ(similarity, codec::structuralSimilarity(noisy, original, 96, 64));
        previous = similarity;
    }
}

}  // namespace
}  // namespace lumvo::testing
