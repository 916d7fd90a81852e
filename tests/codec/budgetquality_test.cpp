// What the exact-budget search buys, judged by decoding its streams with
// ffmpeg: better pictures than the finest uniform scale that fits, DC
// levels traded for bits only where the bits are worth more than the error,
// and the same stream however many threads work it out.
#include "codec/budgetencoder.h"
#include "codec/budgetmodel.h"
#include "codec/parallelwork.h"
#include "codec/sequenceencoder.h"
#include "codec/trellisquantiser.h"
#include "decoders.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lumvo::testing {
namespace {

// Soft shading only: the DC codes are a large share of its stream.
codec::RgbPicture shadedPicture(int width, int height)
{
    codec::RgbPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            pixel[0] = static_cast<std::uint8_t>(90 + 60 * std::sin(x / 53.0) * std::cos(y / 41.0));
            pixel[1] = static_cast<std::uint8_t>(110 + y * 100 / height);
            pixel[2] = static_cast<std::uint8_t>(70 + x * 120 / width);
        }
    return picture;
}

codec::RgbPicture noisyPicture(int width, int height)
{
    codec::RgbPicture picture = makeTestPicture(width, height);
    std::mt19937 noise(7);
    for (std::uint8_t& sample : picture.rgb)
        sample = static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(sample) + static_cast<int>(noise() % 21) - 10, 0, 255));
    return picture;
}

// Squared luma error of a stream's first picture as ffmpeg decodes it.
double decodedLumaError(const std::vector<std::uint8_t>& stream, const codec::RgbPicture& source)
{
    TemporaryFolder folder;
    writeBytes(folder / "stream.mpg", std::string(stream.begin(), stream.end()));
    const DecoderRun run = decodeWithFfmpeg(folder / "stream.mpg");
    EXPECT_TRUE(run.ran) << run.unexpectedMessages;
    EXPECT_EQ(run.unexpectedMessages, "");
    if (run.pictures.empty())
        return INFINITY;
    const std::vector<std::uint8_t> reference = referenceLuma(source);
    const std::vector<std::uint8_t>& decoded = run.pictures.front().luma;
    EXPECT_EQ(decoded.size(), reference.size());
    double error = 0;
    for (std::size_t index = 0; index < std::min(decoded.size(), reference.size()); ++index)
        error += (decoded[index] - reference[index]) * (decoded[index] - reference[index]);
    return error;
}

double psnrOfError(double squaredError, std::size_t samples)
{
    return 10 * std::log10(255.0 * 255.0 * static_cast<double>(samples) / squaredError);
}

struct QualityCase {
    const char* name;
    codec::RgbPicture (*picture)(int, int);
    std::int64_t target;
};

class BudgetQuality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(BudgetQuality, BeatsTheFinestUniformScaleThatFits)
{
    const QualityCase& c = GetParam();
    const codec::RgbPicture picture = c.picture(352, 288);
    codec::EncoderSettings settings;
    settings.slicesPerRow = 1;
    const codec::BudgetedSequence fitted = codec::encodeToBudget(settings, {picture}, {c.target, 1});
    ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);

    // The rising-scale search: the first scale whose stream fits.
    std::vector<std::uint8_t> uniform;
    for (int scale = 1; scale <= 31 && uniform.empty(); ++scale) {
        settings.quantiserScale = scale;
        std::vector<std::uint8_t> stream = codec::encodeSequence(settings, {picture}).stream;
        if (static_cast<std::int64_t>(stream.size()) <= c.target)
            uniform = std::move(stream);
    }
    ASSERT_FALSE(uniform.empty()) << "the target must hold a uniform stream";

    const std::size_t samples = static_cast<std::size_t>(picture.width) * picture.height;
    const double ours = psnrOfError(decodedLumaError(fitted.stream, picture), samples);
    const double theirs = psnrOfError(decodedLumaError(uniform, picture), samples);
    // A scale per macroblock, the trellis and the DC choice are worth at
    // least a fifth of a dB even where the uniform stream nearly fills the
    // room already (as it does in two of these cases).
    EXPECT_GT(ours, theirs + 0.2) << c.name << ": " << fitted.stream.size() << " bytes at " << ours << " dB against "
                                  << uniform.size() << " bytes at " << theirs << " dB";
}

INSTANTIATE_TEST_SUITE_P(ExactBudget, BudgetQuality,
                         ::testing::Values(QualityCase{"shaded", shadedPicture, 4000},
                                           QualityCase{"mixed", makeTestPicture, 12000},
                                           QualityCase{"noisy", noisyPicture, 30000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExactBudget, ChoosesDcLevelsOnlyWhereTheBitsSavedOutweighTheError)
{
    // Nearest DC levels against those chosen at a slope: the chosen ones
    // save bits, the model still counts the written stream to the byte, and
    // the error they add (as ffmpeg decodes it) is no more than the slope
    // times the bits saved.
    const codec::RgbPicture picture = shadedPicture(352, 288);
    codec::EncoderSettings settings;
    settings.slicesPerRow = 1;
    constexpr int scale = 12;
    for (const double lambda : {20.0, 200.0}) {
        codec::BudgetModel model(settings, {picture}, codec::kDefaultTrellisStrength);
        const codec::ScaleMap scales(static_cast<std::size_t>(model.macroblockCount()), scale);
        const std::vector<std::uint8_t> nearest = model.write(scales);
        ASSERT_EQ(static_cast<std::int64_t>(nearest.size()), model.streamBytes(scales));

        model.chooseDcLevels(lambda);
        const std::vector<std::uint8_t> chosen = model.write(scales);
        ASSERT_EQ(static_cast<std::int64_t>(chosen.size()), model.streamBytes(scales));
        EXPECT_LT(chosen.size(), nearest.size()) << "at lambda " << lambda;

        const double addedError = decodedLumaError(chosen, picture) - decodedLumaError(nearest, picture);
        const double bitsSaved = 8.0 * static_cast<double>(nearest.size() - chosen.size());
        EXPECT_GT(addedError, 0) << "moving a DC level off the nearest costs error";
        // Byte rounding of the slices and the decoder's rounding leave a
        // little slack on the bits' side.
        EXPECT_LE(addedError, lambda * (bitsSaved + 8.0 * 36)) << "at lambda " << lambda;
    }
}

TEST(ExactBudget, GivesTheSameStreamWithOneThreadOrMany)
{
    const codec::RgbPicture picture = noisyPicture(720, 576);
    codec::EncoderSettings settings;
    settings.slicesPerRow = 1;
    std::vector<std::vector<std::uint8_t>> streams;
    for (const int workers : {1, 2, 5}) {
        codec::limitParallelWorkers(workers);
        const codec::BudgetedSequence fitted = codec::encodeToBudget(settings, {picture}, {40000, 1});
        ASSERT_EQ(fitted.error.fault, codec::CodecFault::None) << workers << " threads";
        streams.push_back(fitted.stream);
    }
    codec::limitParallelWorkers(0);
    EXPECT_EQ(streams[0], streams[1]);
    EXPECT_EQ(streams[0], streams[2]);
}

}  // namespace
}  // namespace lumvo::testing
