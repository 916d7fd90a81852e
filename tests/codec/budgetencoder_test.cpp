// Exact-budget encoding in process: the stream fills the target to within
// 1 % without passing it, a target below the coarsest stream is refused with
// that stream's length, and the smallest allowed scale holds.
#include "codec/budgetencoder.h"
#include "codec/sequenceencoder.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lumvo::testing {
namespace {

enum class Detail { Smooth, Mixed, Grainy };

struct FillCase {
    int width;
    int height;
    Detail detail;
    std::int64_t target;
    bool fits;  // whether the coarsest stream is within the target
};

// Soft gradients and a disc: little detail, so small targets can be met.
codec::RgbPicture smoothPicture(int width, int height)
{
    codec::RgbPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            const double dx = x - width / 2.0, dy = y - height / 2.0;
            const bool disc = dx * dx + dy * dy < height * height / 9.0;
            pixel[0] = static_cast<std::uint8_t>(disc ? 220 : x * 255 / width);
            pixel[1] = static_cast<std::uint8_t>(disc ? 180 : y * 255 / height);
            pixel[2] = static_cast<std::uint8_t>(128 + 60 * std::sin(x / 90.0 + y / 70.0));
        }
    return picture;
}

// The test picture with grain over all of it, so that even 100 000 bytes
// at 720 x 480 are within reach of the finest scale.
codec::RgbPicture grainyPicture(int width, int height)
{
    codec::RgbPicture picture = makeTestPicture(width, height);
    std::mt19937 noise(99);
    for (std::uint8_t& sample : picture.rgb)
        sample = static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(sample) + static_cast<int>(noise() % 25) - 12, 0, 255));
    return picture;
}

codec::RgbPicture pictureOf(const FillCase& c)
{
    switch (c.detail) {
    case Detail::Smooth:
        return smoothPicture(c.width, c.height);
    case Detail::Mixed:
        return makeTestPicture(c.width, c.height);
    case Detail::Grainy:
        break;
    }
    return grainyPicture(c.width, c.height);
}

class BudgetFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BudgetFill, FillsTheTargetOrNamesTheSmallestLength)
{
    const FillCase& c = GetParam();
    const std::vector<codec::RgbPicture> pictures{pictureOf(c)};
    codec::EncoderSettings settings;
    settings.slicesPerRow = 1;
    const codec::BudgetedSequence fitted = codec::encodeToBudget(settings, pictures, {c.target, 1});

    settings.quantiserScale = 1;
    const std::vector<std::uint8_t> finest = codec::encodeSequence(settings, pictures).stream;
    ASSERT_GT(finest.size(), static_cast<std::size_t>(c.target)) << "the picture must be able to fill the target";
    ASSERT_EQ(fitted.smallestBytes == 0, c.fits) << fitted.error.message();
    if (!c.fits) {
        // The length named is above the target, no longer than the plain
        // encoder's at the coarsest scale, and itself a target that is met
        // and filled (the search may find a slightly shorter stream for it).
        settings.quantiserScale = 31;
        const auto plainCoarsest = static_cast<std::int64_t>(codec::encodeSequence(settings, pictures).stream.size());
        EXPECT_TRUE(fitted.stream.empty());
        EXPECT_EQ(fitted.error.fault, codec::CodecFault::TargetUnmet);
        EXPECT_GT(fitted.smallestBytes, c.target);
        EXPECT_LE(fitted.smallestBytes, plainCoarsest);
        EXPECT_NE(fitted.error.message().find("smallest " + std::to_string(fitted.smallestBytes) + " bytes"),
                  std::string::npos)
            << fitted.error.message();
        const codec::BudgetedSequence atSmallest = codec::encodeToBudget(settings, pictures, {fitted.smallestBytes, 1});
        EXPECT_EQ(atSmallest.error.fault, codec::CodecFault::None);
        EXPECT_LE(static_cast<std::int64_t>(atSmallest.stream.size()), fitted.smallestBytes);
        EXPECT_GE(static_cast<std::int64_t>(atSmallest.stream.size()), fitted.smallestBytes * 99 / 100);
        return;
    }
    ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);
    const auto bytes = static_cast<std::int64_t>(fitted.stream.size());
    EXPECT_LE(bytes, c.target);
    EXPECT_GE(bytes, c.target * 99 / 100) << "filled only " << bytes << " of " << c.target;
    ASSERT_GE(bytes, 8);
    EXPECT_EQ(std::vector<std::uint8_t>(fitted.stream.end() - 4, fitted.stream.end()),
              (std::vector<std::uint8_t>{0, 0, 1, 0xB7}));
}

std::vector<FillCase> fillCases()
{
    std::vector<FillCase> cases;
    for (const auto& [width, height] : {std::pair{720, 576}, std::pair{720, 480}}) {
        cases.push_back({width, height, Detail::Smooth, 2000, false});
        cases.push_back({width, height, Detail::Mixed, 9000, false});
        for (std::int64_t target : {8000, 10000, 14000})
            cases.push_back({width, height, Detail::Smooth, target, true});
        for (std::int64_t target : {20000, 25000})
            cases.push_back({width, height, Detail::Mixed, target, true});
        for (std::int64_t target : {30000, 45000, 60000, 80000, 100000})
            cases.push_back({width, height, Detail::Grainy, target, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ExactBudget, BudgetFill, ::testing::ValuesIn(fillCases()), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
           std::to_string(info.param.target);
});

// Two plain gradients at 160 x 112, where macroblocks are alike and the DC
// levels take much of a small room: the search for the window of scales
// once went back and forth between two centres for ever, and the allocation
// at one slope left a fifth of some rooms empty. Each room ends filled.
TEST(ExactBudget, SmallRoomsForAPlainPictureAreFilled)
{
    codec::RgbPicture gradient{160, 112, std::vector<std::uint8_t>(160 * 112 * 3)};
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 160; ++x) {
            std::uint8_t* pixel = gradient.rgb.data() + (static_cast<std::size_t>(y) * 160 + x) * 3;
            pixel[0] = static_cast<std::uint8_t>(x * 255 / 160);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / 112);
            pixel[2] = 128;
        }
    // One slice for the picture, as the program's parameter file asks.
    codec::EncoderSettings settings;
    settings.slicesPerPicture = 1;
    settings.quantiserScale = 8;
    for (const int lowest : {1, 5})
        for (const std::int64_t target : {600, 693, 700, 800}) {
            SCOPED_TRACE("target " + std::to_string(target) + ", smallest scale " + std::to_string(lowest));
            const codec::BudgetedSequence fitted = codec::encodeToBudget(settings, {gradient}, {target, lowest});
            ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);
            const auto bytes = static_cast<std::int64_t>(fitted.stream.size());
            EXPECT_LE(bytes, target);
            EXPECT_GE(bytes, target * 99 / 100) << "filled only " << bytes;
        }
}

TEST(ExactBudget, TheSmallestStreamOfAFlatPictureIsItsMacroblocksLeastCodes)
{
    // Every macroblock of an I-picture must be coded: at least its address
    // increment, type, six DC sizes and six end_of_block codes (30 bits for a
    // flat grey), so 2000 bytes cannot hold 720 x 576.
    codec::RgbPicture grey{720, 576, std::vector<std::uint8_t>(720 * 576 * 3, 128)};
    const codec::BudgetedSequence fitted = codec::encodeToBudget({}, {grey}, {2000, 1});
    EXPECT_TRUE(fitted.stream.empty());
    const std::int64_t leastPictureBits = 45 * 36 * 30;
    EXPECT_GE(fitted.smallestBytes, leastPictureBits / 8);
    EXPECT_LE(fitted.smallestBytes, leastPictureBits / 8 + 64);
}

// quantizer_scale of every slice header (the scale of the slice's first
// macroblock in exact-budget streams).
std::vector<int> sliceScales(const std::vector<std::uint8_t>& stream)
{
    std::vector<int> scales;
    for (std::size_t index = 0; index + 4 < stream.size(); ++index)
        if (stream[index] == 0 && stream[index + 1] == 0 && stream[index + 2] == 1 && stream[index + 3] >= 0x01 &&
            stream[index + 3] <= 0xAF)
            scales.push_back(stream[index + 4] >> 3);
    return scales;
}

TEST(ExactBudget, NoMacroblockGoesBelowTheSmallestScale)
{
    const std::vector<codec::RgbPicture> pictures{makeTestPicture(320, 240)};
    codec::EncoderSettings settings;
    settings.slicesPerRow = 1;
    std::size_t finerBytes = 0;
    for (int lowest : {11, 4}) {
        // With room to spare every slice starts at the smallest scale, and a
        // larger target changes nothing.
        const codec::BudgetedSequence roomy = codec::encodeToBudget(settings, pictures, {10'000'000, lowest});
        const codec::BudgetedSequence roomier = codec::encodeToBudget(settings, pictures, {20'000'000, lowest});
        ASSERT_EQ(roomy.error.fault, codec::CodecFault::None);
        EXPECT_EQ(roomy.stream, roomier.stream);
        const std::vector<int> scales = sliceScales(roomy.stream);
        ASSERT_EQ(scales.size(), 15u);
        EXPECT_EQ(*std::min_element(scales.begin(), scales.end()), lowest);
        EXPECT_GT(roomy.stream.size(), finerBytes) << "a smaller smallest scale must give more bytes";
        finerBytes = roomy.stream.size();

        // A tight target lifts the scales but never lowers any below it.
        const codec::BudgetedSequence tight = codec::encodeToBudget(
            settings, pictures, {static_cast<std::int64_t>(roomy.stream.size() * 9 / 10), lowest});
        ASSERT_EQ(tight.error.fault, codec::CodecFault::None);
        for (int scale : sliceScales(tight.stream))
            EXPECT_GE(scale, lowest);
    }
}

TEST(ExactBudget, AGuessAtEitherEndGivesTheSameStream)
{
    const std::vector<codec::RgbPicture> pictures{makeTestPicture(352, 288)};
    codec::EncoderSettings settings;
    settings.quantiserScale = 1;
    const codec::BudgetedSequence fromFine = codec::encodeToBudget(settings, pictures, {12000, 1});
    settings.quantiserScale = 31;
    const codec::BudgetedSequence fromCoarse = codec::encodeToBudget(settings, pictures, {12000, 1});
    ASSERT_EQ(fromFine.error.fault, codec::CodecFault::None);
    EXPECT_EQ(fromFine.stream, fromCoarse.stream);
}

TEST(ExactBudget, FitsSeveralPicturesAndManySlicesTogether)
{
    std::vector<codec::RgbPicture> pictures{makeTestPicture(176, 144), makeTestPicture(176, 144)};
    std::reverse(pictures[1].rgb.begin(), pictures[1].rgb.end());
    codec::EncoderSettings settings;
    settings.slicesPerRow = 4;
    settings.picturesPerGroup = 2;
    const codec::BudgetedSequence fitted = codec::encodeToBudget(settings, pictures, {9000, 1});
    ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);
    EXPECT_LE(fitted.stream.size(), 9000u);
    EXPECT_GE(fitted.stream.size(), 8910u);
}

// A gradient whose window of scales is too long at one centre and fits
// whole at the next one up (the DC levels follow the centre): the search
// once went back and forth between the two for ever.
TEST(ExactBudget, ATargetBetweenTwoCentresEndsWithAFittingStream)
{
    codec::RgbPicture gradient{160, 112, std::vector<std::uint8_t>(160 * 112 * 3)};
    for (int y = 0; y < gradient.height; ++y)
        for (int x = 0; x < gradient.width; ++x) {
            std::uint8_t* pixel = gradient.rgb.data() + (static_cast<std::size_t>(y) * gradient.width + x) * 3;
            pixel[0] = static_cast<std::uint8_t>(x * 255 / 159);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / 111);
            pixel[2] = 128;
        }
    codec::EncoderSettings settings;
    settings.quantiserScale = 5;
    for (const std::int64_t target : {693, 700}) {
        SCOPED_TRACE(target);
        const codec::BudgetedSequence fitted = codec::encodeToBudget(settings, {gradient}, {target, 5});
        ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);
        EXPECT_LE(fitted.stream.size(), static_cast<std::size_t>(target));
        EXPECT_FALSE(fitted.stream.empty());
    }
}

TEST(ExactBudget, RefusesABadRequest)
{
    const std::vector<codec::RgbPicture> pictures{makeTestPicture(32, 32)};
    EXPECT_EQ(codec::encodeToBudget({}, pictures, {0, 1}).error.fault, codec::CodecFault::TargetBelowOne);
    EXPECT_EQ(codec::encodeToBudget({}, pictures, {1000, 0}).error.fault, codec::CodecFault::MinimumScaleOutOfRange);
    EXPECT_EQ(codec::encodeToBudget({}, pictures, {1000, 32}).error.fault, codec::CodecFault::MinimumScaleOutOfRange);
    EXPECT_EQ(codec::encodeToBudget({}, {}, {1000, 1}).error.fault, codec::CodecFault::NoPictures);
}

}  // namespace
}  // namespace lumvo::testing
