// Softening to fit, in process: the floor is exact (a budget one byte under
// it is refused, the floor itself met with every AC coefficient dropped),
// every room between the floor and the coarsest plain stream is filled to
// 99 % with a stream both decoders read, the figures reported are the ones
// a decoder shows, and budgets the plain search meets are left alone.
#include "codec/budgetencoder.h"
#include "codec/parallelwork.h"
#include "codec/sequenceencoder.h"
#include "decoders.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace lumvo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Adds seeded noise of -15 to 15 to every sample of the test picture, clamped to 0..255; the fixed
// seed makes each run alike.
codec::RgbPicture grainyPicture(int width, int height)
{
    codec::RgbPicture picture = makeTestPicture(width, height);
    std::mt19937 noise(5);
    for (std::uint8_t& sample : picture.rgb)
        sample = static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(sample) + static_cast<int>(noise() % 31) - 15, 0, 255));
    return picture;
}

// Builds a smooth picture: red follows a product of sine and cosine, green ramps down the rows and
// blue falls across the columns.
codec::RgbPicture shadedPicture(int width, int height)
{
    codec::RgbPicture picture{width, height, Bytes(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            pixel[0] = static_cast<std::uint8_t>(120 + 90 * std::sin(x / 23.0) * std::cos(y / 17.0));
            pixel[1] = static_cast<std::uint8_t>(40 + y * 180 / height);
            pixel[2] = static_cast<std::uint8_t>(200 - x * 150 / width);
        }
    return picture;
}

// The header values of a stock logo stream, as the program copies them.
codec::EncoderSettings stockSettings()
{
    codec::EncoderSettings settings;
    settings.pelAspectRatio = 12;
    settings.pictureRate = 4;
    settings.bitRate = 4000;
    settings.vbvBufferSize = 112;
    settings.constrainedParameters = false;
    settings.slicesPerRow = 1;
    settings.groupHeaders = false;
    return settings;
}

// Asks encodeToBudget for a stream of at most target bytes with softening allowed.
codec::BudgetedSequence softened(const codec::EncoderSettings& settings, const std::vector<codec::RgbPicture>& pictures,
                                 std::int64_t target)
{
    codec::BudgetRequest request{target, 1};
    request.softenToFit = true;
    return codec::encodeToBudget(settings, pictures, request);
}

// The floor and the coarsest plain stream's length, as the refusal of a
// one-byte budget names them.
struct Bounds {
    std::int64_t floor = 0;
    std::int64_t unsoftened = 0;
};

Bounds boundsOf(const codec::EncoderSettings& settings, const std::vector<codec::RgbPicture>& pictures)
{
    // No stream fits in one byte, so the refusal reports the floor as smallestBytes and the
    // coarsest plain length as unsoftenedBytes, and its message must name the floor.
    const codec::BudgetedSequence refused = softened(settings, pictures, 1);
    EXPECT_TRUE(refused.stream.empty());
    EXPECT_EQ(refused.error.fault, codec::CodecFault::TargetBelowFloor);
    EXPECT_NE(refused.error.message().find("smallest " + std::to_string(refused.smallestBytes) + " bytes"),
              std::string::npos)
        << refused.error.message();
    return {refused.smallestBytes, refused.unsoftenedBytes};
}

struct FloorCase {
    const char* name;
    codec::RgbPicture (*picture)(int, int);
    int width;
    int height;
    // Read by the encoder settings as slicesPerRow.
    int slicesPerRow;  // 0: one slice for the picture
    int pictures;
};

class SoftenedFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(SoftenedFloor, IsRefusedOneByteUnderAndMetExactlyWithDcAlone)
{
    const FloorCase& c = GetParam();
    // All pictures start as copies; reversing the last one's bytes makes a second picture differ
    // from the first.
    std::vector<codec::RgbPicture> pictures(static_cast<std::size_t>(c.pictures), c.picture(c.width, c.height));
    if (c.pictures > 1)
        std::reverse(pictures.back().rgb.begin(), pictures.back().rgb.end());
    codec::EncoderSettings settings;
    settings.slicesPerRow = c.slicesPerRow;
    settings.picturesPerGroup = c.pictures;
    const Bounds bounds = boundsOf(settings, pictures);
    ASSERT_GT(bounds.floor, 0);
    ASSERT_GT(bounds.unsoftened, bounds.floor);

    // One byte under the floor must be refused with the same two bounds reported.
    const codec::BudgetedSequence under = softened(settings, pictures, bounds.floor - 1);
    EXPECT_TRUE(under.stream.empty());
    EXPECT_EQ(under.smallestBytes, bounds.floor);
    EXPECT_EQ(under.unsoftenedBytes, bounds.unsoftened);

    // At the floor the stream must be exactly the floor's length, made at full strength 1.0.
    const codec::BudgetedSequence atFloor = softened(settings, pictures, bounds.floor);
    ASSERT_EQ(atFloor.error.fault, codec::CodecFault::None);
    EXPECT_EQ(static_cast<std::int64_t>(atFloor.stream.size()), bounds.floor);
    ASSERT_TRUE(atFloor.softened);
    EXPECT_EQ(atFloor.softened->strength, 1.0);
    EXPECT_EQ(atFloor.softened->floorBytes, bounds.floor);

    // Every AC coefficient dropped: each whole 8 x 8 luma block decodes flat.
    TemporaryFolder folder;
    writeBytes(folder / "floor.mpg", std::string(atFloor.stream.begin(), atFloor.stream.end()));
    const DecoderRun decoded = decodeWithFfmpeg(folder / "floor.mpg");
    ASSERT_TRUE(decoded.ran) << decoded.unexpectedMessages;
    ASSERT_EQ(decoded.pictures.size(), pictures.size());
    // Only whole 8 x 8 blocks are checked; the loop bounds skip partial blocks at the edges of
    // sizes such as 100 x 75.
    for (const DecodedPicture& picture : decoded.pictures)
        for (int top = 0; top + 8 <= picture.height; top += 8)
            for (int left = 0; left + 8 <= picture.width; left += 8) {
                const std::uint8_t first = picture.luma[static_cast<std::size_t>(top) * picture.width + left];
                for (int y = top; y < top + 8; ++y)
                    for (int x = left; x < left + 8; ++x)
                        ASSERT_EQ(picture.luma[static_cast<std::size_t>(y) * picture.width + x], first)
                            << "block at " << left << "," << top;
            }
}

// The cases vary content, size, slice layout and picture count, including a size that is not a
// whole number of 8 x 8 blocks.
INSTANTIATE_TEST_SUITE_P(Softening, SoftenedFloor,
                         ::testing::Values(FloorCase{"MixedSlicePerRow", makeTestPicture, 176, 144, 1, 1},
                                           FloorCase{"GrainyOneSlice", grainyPicture, 352, 288, 0, 1},
                                           FloorCase{"ShadedTwoSlicesPerRow", shadedPicture, 352, 240, 2, 1},
                                           FloorCase{"MixedOddSize", makeTestPicture, 100, 75, 1, 1},
                                           FloorCase{"TwoPictures", makeTestPicture, 176, 144, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A room share of the way from the floor (0) to the coarsest plain stream (1).
std::int64_t roomAt(const Bounds& bounds, double share)
{
    // Example: floor 1000 and unsoftened 3000 give 2000 at share 0.5, and share 1.0 is capped at
    // 2999, so every room still needs softening.
    return std::min(bounds.unsoftened - 1,
                    bounds.floor +
                        static_cast<std::int64_t>(share * static_cast<double>(bounds.unsoftened - bounds.floor)));
}

struct RoomCase {
    const char* name;
    codec::RgbPicture (*picture)(int, int);
    int width;
    int height;
    double share;  // of the way from the floor to the coarsest plain stream
};

class SoftenedRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(SoftenedRoom, IsFilledWithAStreamBothDecodersReadAndReportedAsItDecodes)
{
    const RoomCase& c = GetParam();
    const std::vector<codec::RgbPicture> pictures{c.picture(c.width, c.height)};
    const codec::EncoderSettings settings = stockSettings();
    const Bounds bounds = boundsOf(settings, pictures);
    ASSERT_GT(bounds.unsoftened, bounds.floor);
    const std::int64_t room = roomAt(bounds, c.share);

    const codec::BudgetedSequence fitted = softened(settings, pictures, room);
    ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);
    ASSERT_TRUE(fitted.softened);
    const auto bytes = static_cast<std::int64_t>(fitted.stream.size());
    EXPECT_LE(bytes, room);
    // Integer arithmetic: a room of 2000 must be filled to at least 1980 bytes.
    EXPECT_GE(bytes, room * 99 / 100);
    EXPECT_EQ(fitted.softened->unsoftenedBytes, bounds.unsoftened);
    EXPECT_EQ(fitted.softened->floorBytes, bounds.floor);

    TemporaryFolder folder;
    writeBytes(folder / "softened.mpg", std::string(fitted.stream.begin(), fitted.stream.end()));
    const DecoderRun ffmpeg = decodeWithFfmpeg(folder / "softened.mpg");
    const DecoderRun mpeg2dec = decodeWithMpeg2dec(folder / "softened.mpg");
    for (const DecoderRun* run : {&ffmpeg, &mpeg2dec}) {
        ASSERT_TRUE(run->ran) << run->unexpectedMessages;
        EXPECT_EQ(run->unexpectedMessages, "");
        ASSERT_EQ(run->pictures.size(), 1u);
        EXPECT_EQ(run->pictures[0].width, c.width);
        EXPECT_EQ(run->pictures[0].height, c.height);
    }
    // The two decoders' luma planes must agree to at least 50 dB PSNR.
    EXPECT_GE(psnr(ffmpeg.pictures[0].luma, mpeg2dec.pictures[0].luma), 50.0);

    // The figures are what a decoder shows against the original picture.
    const std::vector<std::uint8_t> reference = referenceLuma(pictures.front());
    // The reported PSNR must be within 0.05 dB of ffmpeg's decode against the studio-range luma of
    // the original, and the SSIM within 0.005.
    EXPECT_NEAR(fitted.softened->lumaPsnr, psnr(ffmpeg.pictures[0].luma, reference), 0.05);
    EXPECT_NEAR(fitted.softened->ssim, ffmpegLumaSsim(folder / "softened.mpg", reference, c.width, c.height), 0.005);
}

std::vector<RoomCase> roomCases()
{
    std::vector<RoomCase> cases;
    // Five shares for each of two pictures, from the floor itself up to the capped top, plus one
    // shaded case.
    for (const double share : {0.0, 0.02, 0.5, 0.95, 1.0}) {
        cases.push_back({"Mixed", makeTestPicture, 352, 288, share});
        cases.push_back({"Grainy", grainyPicture, 176, 144, share});
    }
    cases.push_back({"Shaded", shadedPicture, 176, 144, 0.3});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Softening, SoftenedRoom, ::testing::ValuesIn(roomCases()), [](const auto& info) {
    return std::string(info.param.name) + "_" + std::to_string(static_cast<int>(info.param.share * 100)) + "Percent";
});

class OneSliceRoom : public ::testing::TestWithParam<double> {};

TEST_P(OneSliceRoom, IsFilledThoughAlikeBlocksChangeTogether)
{
    // One slice for the whole picture, so the slices cannot be mixed: near
    // the floor, the checkerboard's alike blocks drop their levels at one
    // slope together, and only gentler slopes for some macroblocks fill
    // the room.
    const std::vector<codec::RgbPicture> pictures{makeTestPicture(352, 288)};
    const codec::EncoderSettings settings;
    // These settings are the default EncoderSettings, with nothing set.
    const std::int64_t room = roomAt(boundsOf(settings, pictures), GetParam());
    const codec::BudgetedSequence fitted = softened(settings, pictures, room);
    ASSERT_EQ(fitted.error.fault, codec::CodecFault::None);
    EXPECT_LE(static_cast<std::int64_t>(fitted.stream.size()), room);
    EXPECT_GE(static_cast<std::int64_t>(fitted.stream.size()), room * 99 / 100);
}

// Shares close to the floor, where alike blocks drop levels together.
INSTANTIATE_TEST_SUITE_P(Softening, OneSliceRoom, ::testing::Values(0.05, 0.08, 0.11, 0.13, 0.16, 0.18),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param * 100)) + "Percent";
                         });

TEST(Softening, MoreRoomGivesNoWeakerPictureAndNoStrongerSoftening)
{
    const std::vector<codec::RgbPicture> pictures{makeTestPicture(352, 288)};
    const codec::EncoderSettings settings = stockSettings();
    const Bounds bounds = boundsOf(settings, pictures);
    double previousPsnr = 0;
    // Starting at PSNR 0 and strength 1 lets the first share pass; later PSNR may fall by at most
    // 0.05 dB.
    double previousStrength = 1;
    for (const double share : {0.0, 0.01, 0.1, 0.3, 0.6, 0.9, 1.0}) {
        const codec::BudgetedSequence fitted = softened(settings, pictures, roomAt(bounds, share));
        ASSERT_TRUE(fitted.softened) << share;
        EXPECT_GE(fitted.softened->lumaPsnr, previousPsnr - 0.05) << share;
        EXPECT_LE(fitted.softened->strength, previousStrength) << share;
        previousPsnr = fitted.softened->lumaPsnr;
        previousStrength = fitted.softened->strength;
    }
    // At share 1.0 the room is one byte short of the plain stream.
    EXPECT_GT(previousPsnr, 25.0) << "next to the plain stream, little is given up";
}

TEST(Softening, LeavesBudgetsThePlainSearchMeetsAsTheyWere)
{
    const std::vector<codec::RgbPicture> pictures{makeTestPicture(352, 288)};
    const codec::EncoderSettings settings = stockSettings();
    const Bounds bounds = boundsOf(settings, pictures);
    // The plain search meets each target, so asking for softening must give the same bytes and
    // report no softening.
    for (const std::int64_t target : {bounds.unsoftened, bounds.unsoftened + 500, 3 * bounds.unsoftened}) {
        codec::BudgetRequest request{target, 2};
        const codec::BudgetedSequence plain = codec::encodeToBudget(settings, pictures, request);
        request.softenToFit = true;
        const codec::BudgetedSequence asked = codec::encodeToBudget(settings, pictures, request);
        ASSERT_EQ(plain.error.fault, codec::CodecFault::None) << target;
        EXPECT_EQ(asked.stream, plain.stream) << target;
        EXPECT_FALSE(asked.softened) << target;
    }
}

TEST(Softening, GivesTheSameStreamWithOneThreadOrMany)
{
    const std::vector<codec::RgbPicture> pictures{grainyPicture(352, 288)};
    const codec::EncoderSettings settings = stockSettings();
    const Bounds bounds = boundsOf(settings, pictures);
    std::vector<Bytes> streams;
    for (const int workers : {1, 2, 5}) {
        // Streams made with one, two and five workers must match byte for byte.
        codec::limitParallelWorkers(workers);
        const codec::BudgetedSequence fitted = softened(settings, pictures, roomAt(bounds, 0.4));
        ASSERT_TRUE(fitted.softened) << workers << " threads";
        streams.push_back(fitted.stream);
    }
    // The limit is set to 0 once all three runs are done, before the streams are compared.
    codec::limitParallelWorkers(0);
    EXPECT_EQ(streams[0], streams[1]);
    EXPECT_EQ(streams[0], streams[2]);
}

TEST(Softening, NeedsTheTrellis)
{
    // The third field is 0.0f; with softening asked for, this request is refused with an empty
    // stream and SofteningWithoutTrellis.
    codec::BudgetRequest request{1000, 1, 0.0f};
    request.softenToFit = true;
    const codec::BudgetedSequence refused = codec::encodeToBudget({}, {makeTestPicture(32, 32)}, request);
    EXPECT_TRUE(refused.stream.empty());
    EXPECT_EQ(refused.error.fault, codec::CodecFault::SofteningWithoutTrellis);
}

}  // namespace
}  // namespace lumvo::testing
