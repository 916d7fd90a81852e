// The still decoder: its pictures against the ffmpeg program's decode of the
// same streams and against the picture our encoder was given, and its
// reasons for bytes that hold no picture.
#include "engine/stilldecoder.h"

#include "ffmpegpictures.h"
#include "teststreams.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <thread>
#include <vector>

using namespace lumvo::engine;

namespace {

using lumvo::codec::EncoderSettings;

const QByteArray kEndCode = QByteArray::fromHex("000001b7");

// Two decodes of one stream differ only by rounding in the colour conversion.
constexpr double kSameDecodePsnr = 40.0;

QByteArray encoderStreamOf(const QImage& picture, int scale, int slices)
{
    EncoderSettings settings;
    settings.quantiserScale = scale;
    settings.slicesPerPicture = slices;
    return encoderStream(picture, settings);
}

// ---------------------------------------------------------------- ffmpeg's streams

struct FfmpegStreamCase {
    const char* name;
    const char* size;
    QStringList options;
    int frames;
    bool appendEndCode;  // as firmware stores the logo; ffmpeg writes none
};

void PrintTo(const FfmpegStreamCase& example, std::ostream* out)
{
    *out << example.name;
}

class StillDecoderOnFfmpegStreams : public testing::TestWithParam<FfmpegStreamCase> {};

const FfmpegStreamCase kFfmpegStreamCases[] = {
    {"SmallWithEndCode", "352x240", {}, 1, true},
    {"SmallWithoutEndCode", "352x240", {}, 1, false},
    {"PalSixteenByNine", "720x576", {"-aspect", "16:9", "-q:v", "3"}, 1, true},
    {"NtscSliceEveryRow", "720x480", {"-slices", "30", "-q:v", "2"}, 1, true},
    {"NotWholeMacroblocks", "100x60", {}, 1, false},
    {"FirstOfSeveralPictures", "352x240", {"-g", "4", "-bf", "1"}, 4, true},
};

TEST_P(StillDecoderOnFfmpegStreams, PictureMatchesFfmpegsDecode)
{
    const FfmpegStreamCase& example = GetParam();
    QByteArray stream = ffmpegTestStream(QString::fromLatin1(example.size), example.options, example.frames);
    ASSERT_FALSE(stream.isEmpty()) << "ffmpeg failed";
    if (example.appendEndCode)
        stream.append(kEndCode);

    const DecodedStill still = decodeFirstPicture(stream);
    ASSERT_TRUE(still.decoded()) << still.reason.toStdString();
    EXPECT_TRUE(still.reason.isEmpty());
    const QImage judged = decodeFirstPictureWithFfmpeg(stream);
    ASSERT_FALSE(judged.isNull()) << "ffmpeg could not decode the stream";
    ASSERT_EQ(still.picture.size(), judged.size());
    EXPECT_EQ(still.picture.width(), still.facts.sequence.horizontalSize);
    EXPECT_EQ(still.picture.height(), still.facts.sequence.verticalSize);
    EXPECT_GE(colourPsnr(still.picture, judged), kSameDecodePsnr);
    EXPECT_EQ(still.facts.pictures.size(), example.frames);
    EXPECT_EQ(still.facts.endsWithSequenceEndCode, example.appendEndCode);
}

INSTANTIATE_TEST_SUITE_P(Streams, StillDecoderOnFfmpegStreams, testing::ValuesIn(kFfmpegStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- our encoder's streams

struct EncoderStreamCase {
    const char* name;
    int width;
    int height;
    int scale;
    int slices;
};

void PrintTo(const EncoderStreamCase& example, std::ostream* out)
{
    *out << example.name;
}

class StillDecoderOnEncoderStreams : public testing::TestWithParam<EncoderStreamCase> {};

const EncoderStreamCase kEncoderStreamCases[] = {
    {"CifFineScale", 352, 240, 2, 15},
    {"NtscLogo", 720, 480, 4, 1},
    {"PalLogo", 720, 576, 3, 36},
    {"OddSize", 90, 70, 2, 5},
};

TEST_P(StillDecoderOnEncoderStreams, PictureIsCloseToTheEncodedOne)
{
    const EncoderStreamCase& example = GetParam();
    const QImage source = drawnTestPicture(example.width, example.height);
    const QByteArray stream = encoderStreamOf(source, example.scale, example.slices);
    ASSERT_FALSE(stream.isEmpty());

    const DecodedStill still = decodeFirstPicture(stream);
    ASSERT_TRUE(still.decoded()) << still.reason.toStdString();
    ASSERT_EQ(still.picture.size(), source.size());
    EXPECT_GT(colourPsnr(still.picture, source), 30.0);
    const QImage judged = decodeFirstPictureWithFfmpeg(stream);
    ASSERT_FALSE(judged.isNull()) << "ffmpeg could not decode the stream";
    EXPECT_GE(colourPsnr(still.picture, judged), kSameDecodePsnr);
}

INSTANTIATE_TEST_SUITE_P(Streams, StillDecoderOnEncoderStreams, testing::ValuesIn(kEncoderStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StillDecoderUserData, UserDataIsInTheFactsAndDoesNotDisturbThePicture)
{
    const QImage source = drawnTestPicture(176, 144);
    EncoderSettings settings;
    settings.quantiserScale = 3;
    settings.userData = {'8', '2', '0', '2', 'L'};
    const QByteArray stream = encoderStream(source, settings);

    const DecodedStill still = decodeFirstPicture(stream);
    ASSERT_TRUE(still.decoded()) << still.reason.toStdString();
    ASSERT_EQ(still.facts.userData.size(), 1);
    EXPECT_EQ(still.facts.userData[0], QByteArray("8202L"));
    EXPECT_GT(colourPsnr(still.picture, source), 30.0);
}

// ---------------------------------------------------------------- no picture

struct RefusedCase {
    const char* name;
    QByteArray bytes;
    StillDecodingStatus status;
    const char* reasonMentions;
};

void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << refused.name;
}

class StillDecoderRefusal : public testing::TestWithParam<RefusedCase> {};

QByteArray smallStream()
{
    return encoderStreamOf(drawnTestPicture(64, 48), 4, 3);
}

RefusedCase kRefusedCases[] = {
    {"Empty", QByteArray(), StillDecodingStatus::NotMpeg1Stream, "empty"},
    {"Text", QByteArray("GIF89a and then some"), StillDecodingStatus::NotMpeg1Stream, "not an MPEG-1 video stream"},
    {"ReservedAspect", withByte(smallStream(), 7, char((smallStream()[7] & 0x0F) | 0xF0)),
     StillDecodingStatus::NotMpeg1Stream, "pel_aspect_ratio"},
    {"CutInsideSequenceHeader", smallStream().left(8), StillDecodingStatus::Truncated, "truncated"},
    {"HeadersWithoutPicture", smallStream().left(12) + kEndCode, StillDecodingStatus::NoPicture, "no picture"},
};

TEST_P(StillDecoderRefusal, GivesNoPictureAndItsReason)
{
    const RefusedCase& refused = GetParam();
    const DecodedStill still = decodeFirstPicture(refused.bytes);
    EXPECT_EQ(still.status, refused.status);
    EXPECT_TRUE(still.picture.isNull());
    EXPECT_TRUE(still.reason.contains(QLatin1String(refused.reasonMentions), Qt::CaseInsensitive))
        << still.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Streams, StillDecoderRefusal, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A logo cut inside its picture data is not shown as if it were whole.
TEST(StillDecoderTruncation, CutInsideThePictureIsReportedAsTruncated)
{
    const QByteArray stream = encoderStreamOf(drawnTestPicture(352, 240), 3, 15);
    const qsizetype picture = stream.indexOf(QByteArray::fromHex("00000100"));
    ASSERT_GT(picture, 0);
    for (const double share : {0.2, 0.5, 0.8, 0.97}) {
        const qsizetype cut = picture + 8 + qsizetype(share * double(stream.size() - picture - 12));
        const DecodedStill still = decodeFirstPicture(stream.left(cut));
        EXPECT_EQ(still.status, StillDecodingStatus::Truncated)
            << "cut at " << cut << ": " << still.reason.toStdString();
        EXPECT_TRUE(still.picture.isNull()) << "cut at " << cut;
        EXPECT_FALSE(still.reason.isEmpty());
    }
}

// Picture data that breaks off or is overwritten before the end code is
// damaged, not truncated: the stream's end is there.
TEST(StillDecoderDamage, BrokenPictureDataBeforeTheEndCodeIsADecoderError)
{
    const QByteArray stream = encoderStreamOf(drawnTestPicture(352, 240), 3, 15);
    QByteArray overwritten = stream;
    overwritten.replace(stream.size() / 2, 40, QByteArray(40, '\xFF'));
    const QByteArray cutShort = stream.left(stream.size() / 2) + kEndCode;
    for (const QByteArray& damaged : {overwritten, cutShort}) {
        const DecodedStill still = decodeFirstPicture(damaged);
        EXPECT_EQ(still.status, StillDecodingStatus::DecoderError) << still.reason.toStdString();
        EXPECT_TRUE(still.picture.isNull());
        EXPECT_TRUE(still.reason.contains(QLatin1String("damaged"))) << still.reason.toStdString();
    }
}

// A stream whose first picture's data is broken but which holds a second
// sequence header of another size with a sound picture after it (found by
// the stream fuzzer): the decoder may hand out that picture, which must not
// pass for one of the first header's size.
TEST(StillDecoderDamage, PictureOfAnotherSequenceSizeIsNoPictureOfThisStream)
{
    const QByteArray large = encoderStreamOf(drawnTestPicture(64, 48), 3, 15);
    const QByteArray small = encoderStreamOf(drawnTestPicture(32, 32), 3, 15);
    const qsizetype firstSlice = large.indexOf(QByteArray::fromHex("00000101"));
    ASSERT_GT(firstSlice, 0);
    // The large stream's headers and a slice of noise, then the small stream whole.
    const QByteArray mixed = large.left(firstSlice) + QByteArray::fromHex("00000101") + QByteArray(40, '\x5A') +
                             small.left(small.size() - 4) + kEndCode;
    const DecodedStill still = decodeFirstPicture(mixed);
    if (still.decoded()) {
        EXPECT_EQ(still.picture.size(), QSize(64, 48)) << "a picture of the other size was handed out";
    } else {
        EXPECT_TRUE(still.picture.isNull());
        EXPECT_FALSE(still.reason.isEmpty());
    }
}

// Previews decode off the UI thread, and a newer one may start before an
// older one ends: decodes running at once give what one alone gives.
TEST(StillDecoderThreads, DecodesRunningAtOnceGiveThePictureOfOneAlone)
{
    const QByteArray stream = encoderStreamOf(drawnTestPicture(352, 240), 3, 15);
    const DecodedStill alone = decodeFirstPicture(stream);
    ASSERT_TRUE(alone.decoded()) << alone.reason.toStdString();
    std::vector<QImage> pictures(4);
    std::vector<std::thread> decoders;
    for (std::size_t index = 0; index < pictures.size(); ++index)
        decoders.emplace_back([&stream, &pictures, index] { pictures[index] = decodeFirstPicture(stream).picture; });
    for (std::thread& decoder : decoders)
        decoder.join();
    for (const QImage& picture : pictures)
        EXPECT_EQ(picture, alone.picture);
}

// Every few bytes a prefix of a stream, and noise behind a valid header: a
// picture or a reason, never a crash or a hang (AddressSanitizer watches).
TEST(StillDecoderRobustness, PrefixesGiveAPictureOrAReason)
{
    const QByteArray stream = smallStream();
    for (qsizetype length = 0; length <= stream.size(); length += 3) {
        const DecodedStill still = decodeFirstPicture(stream.left(length));
        EXPECT_EQ(still.decoded(), still.reason.isEmpty()) << "length " << length;
        EXPECT_EQ(still.decoded(), !still.picture.isNull()) << "length " << length;
    }
}

TEST(StillDecoderRobustness, NoiseBehindAValidHeaderGivesAPictureOrAReason)
{
    const QByteArray stream = smallStream();
    const qsizetype picture = stream.indexOf(QByteArray::fromHex("00000100"));
    QRandomGenerator random(4242);
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes = stream.left(picture + 8);
        const int length = 20 + random.bounded(400);
        for (int index = 0; index < length; ++index)
            bytes.append(char(random.bounded(256)));
        if (round % 2 == 0)
            bytes.append(kEndCode);
        const DecodedStill still = decodeFirstPicture(bytes);
        EXPECT_EQ(still.decoded(), still.reason.isEmpty()) << "round " << round;
        if (still.decoded()) {
            EXPECT_EQ(still.picture.size(), QSize(64, 48));
        }
    }
}

}  // namespace
