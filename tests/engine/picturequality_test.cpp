// The logo quality figure against the ffmpeg program's own psnr filter run
// on the same two files, and its reasons when there is nothing to compare.
#include "engine/picturequality.h"

#include "teststreams.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace lumvo::engine;

namespace {

using lumvo::codec::EncoderSettings;

// What `ffmpeg -i logo.mpg -i picture.ppm -lavfi psnr` says for the luma
// plane ("PSNR y:..."); NaN when ffmpeg fails or says nothing of it.
double ffmpegLumaPsnr(const QByteArray& stream, const QImage& picture)
{
    // The temporary folder and both files in it are removed when the function returns, which is
    // after ffmpeg has finished reading them.
    QTemporaryDir folder;
    const QString logoPath = folder.filePath(QStringLiteral("logo.mpg"));
    const QString picturePath = folder.filePath(QStringLiteral("picture.ppm"));
    QFile logo(logoPath);
    // A short write would give ffmpeg a cut stream, so any byte count but the full size gives NaN
    // instead of a figure for other data.
    if (!logo.open(QIODevice::WriteOnly) || logo.write(stream) != stream.size())
        return std::nan("");
    // Closing flushes the stream to disk before ffmpeg opens the file.
    logo.close();
    if (!picture.save(picturePath, "PPM"))
        return std::nan("");
    QProcess ffmpeg;
    // "-f null -" throws the decoded output away, because only the psnr filter's summary on
    // standard error is wanted, and -nostdin stops ffmpeg from waiting on console input.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-i"), logoPath,
                  QStringLiteral("-i"), picturePath, QStringLiteral("-lavfi"), QStringLiteral("psnr"),
                  QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    // ffmpeg gets two minutes at most. A timeout and a nonzero exit both give NaN, which the test
    // reports as ffmpeg giving no luma PSNR.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return std::nan("");
    const QString log = QString::fromUtf8(ffmpeg.readAllStandardError());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("PSNR y:([0-9.]+|inf)")).match(log);
    if (!match.hasMatch())
        return std::nan("");
    return match.captured(1) == QStringLiteral("inf") ? INFINITY : match.captured(1).toDouble();
}

struct QualityCase {
    const char* name;
    int width;
    int height;
    int scale;  // our encoder's quantiser scale; 0: the stream is ffmpeg's test pattern
};

// Prints only the case's name, so gtest labels a failing case by name and does not dump the
// struct's bytes.
void PrintTo(const QualityCase& example, std::ostream* out)
{
    *out << example.name;
}

class LogoQualityAgainstFfmpeg : public testing::TestWithParam<QualityCase> {};

TEST_P(LogoQualityAgainstFfmpeg, AgreesWithinATenthOfADecibel)
{
    const QualityCase& example = GetParam();
    QImage picture;
    QByteArray stream;
    // With a positive scale, our encoder makes the stream from the drawn picture, so both measures
    // compare the stream with its own source.
    if (example.scale > 0) {
        picture = drawnTestPicture(example.width, example.height);
        EncoderSettings settings;
        settings.quantiserScale = example.scale;
        stream = encoderStream(picture, settings);
    } else {
        // ffmpeg's pattern measured against a picture the stream was not made of.
        stream = ffmpegTestStream(QStringLiteral("%1x%2").arg(example.width).arg(example.height));
        picture = drawnTestPicture(example.width, example.height);
    }
    // An empty stream means the encoder or ffmpeg failed, and comparing against it would say
    // nothing.
    ASSERT_FALSE(stream.isEmpty());

    const PictureQuality ours = logoQuality(stream, picture);
    ASSERT_TRUE(ours.measured()) << ours.reason.toStdString();
    const double theirs = ffmpegLumaPsnr(stream, picture);
    ASSERT_FALSE(std::isnan(theirs)) << "ffmpeg gave no luma PSNR";
    // Agreement within 0.1 dB: if ours is 38.42, ffmpeg's 38.50 passes and 38.30 does not.
    EXPECT_NEAR(ours.lumaPsnr, theirs, 0.1);
}

// The cases cover PAL and NTSC sizes at fine, middle and coarse scales, two sizes that are not
// whole 16-pixel macroblocks (100x60 and 77x45), and an unrelated picture. The last argument names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    PicturesAndScales, LogoQualityAgainstFfmpeg,
    testing::Values(QualityCase{"PalFineScale", 720, 576, 2}, QualityCase{"PalCoarseScale", 720, 576, 24},
                    QualityCase{"NtscMiddleScale", 720, 480, 8}, QualityCase{"NotWholeMacroblocks", 100, 60, 5},
                    QualityCase{"OddSize", 77, 45, 12}, QualityCase{"UnrelatedPicture", 352, 240, 0}),
    [](const testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

TEST(LogoQuality, FinerScalesMeasureHigher)
{
    const QImage picture = drawnTestPicture(176, 144);
    // Starting from infinity lets the first scale pass with any finite figure.
    double previous = INFINITY;
    // Coarser scales lose more of the picture, so each figure must lie strictly below the one
    // before it.
    for (const int scale : {1, 6, 16, 31}) {
        EncoderSettings settings;
        settings.quantiserScale = scale;
        const PictureQuality quality = logoQuality(encoderStream(picture, settings), picture);
        ASSERT_TRUE(quality.measured()) << scale;
        EXPECT_LT(quality.lumaPsnr, previous) << scale;
        previous = quality.lumaPsnr;
    }
}

TEST(LumaQuality, FollowsTheMeanSquaredErrorOfTheLuma)
{
    const QImage picture = drawnTestPicture(40, 24);
    DecodedPlanes planes;
    planes.width = 40;
    planes.height = 24;
    // Planes built from the picture's own studio luma have no error, so the first check expects an
    // infinite PSNR.
    planes.luma = studioLumaOf(picture);
    ASSERT_EQ(planes.luma.size(), 40 * 24);
    EXPECT_TRUE(std::isinf(lumaQuality(planes, picture).lumaPsnr));

    // Every sample one step off: MSE 1, so 20 log10(255) dB.
    for (char& sample : planes.luma)
        sample = char(std::uint8_t(sample) == 255 ? 254 : std::uint8_t(sample) + 1);
    const PictureQuality offByOne = lumaQuality(planes, picture);
    ASSERT_TRUE(offByOne.measured());
    EXPECT_NEAR(offByOne.lumaPsnr, 20.0 * std::log10(255.0), 1e-9);

    // One sample 40 steps off in 960: MSE 1600 / 960 more.
    planes.luma = studioLumaOf(picture);
    // The sample moves away from its nearer end, so it stays within 0..255: 200 becomes 160, and
    // 50 becomes 90. A squared error of 1600 over 960 samples gives an MSE of about 1.667, and 10
    // log10(65025 / 1.667) is about 45.9 dB.
    planes.luma[100] = char(std::uint8_t(planes.luma[100]) >= 128 ? std::uint8_t(planes.luma[100]) - 40
                                                                  : std::uint8_t(planes.luma[100]) + 40);
    EXPECT_NEAR(lumaQuality(planes, picture).lumaPsnr, 10.0 * std::log10(255.0 * 255.0 * 960.0 / 1600.0), 1e-9);
}

TEST(LogoQuality, GivesAReasonInsteadOfAFigure)
{
    const QImage picture = drawnTestPicture(64, 48);
    EncoderSettings settings;
    settings.quantiserScale = 4;
    const QByteArray stream = encoderStream(picture, settings);
    ASSERT_FALSE(stream.isEmpty());

    // Each of these gives no figure: bytes that are no stream, half a stream, a picture of the
    // transposed size 48x64, and a null picture. The whole stream with its own picture is
    // measured, which shows the refusals come from the bad inputs.
    EXPECT_FALSE(logoQuality(QByteArray("not a stream"), picture).measured());
    EXPECT_FALSE(logoQuality(stream.left(stream.size() / 2), picture).measured());
    EXPECT_FALSE(logoQuality(stream, drawnTestPicture(48, 64)).measured());
    EXPECT_FALSE(logoQuality(stream, QImage()).measured());
    EXPECT_TRUE(logoQuality(stream, picture).measured());
}

TEST(StudioLuma, FollowsTheStudioRangeOfGreys)
{
    struct Grey {
        int level;
        int luma;  // 16 + 219 * level / 255, rounded
    };
    // For level 128, 16 + 219 * 128 / 255 is 125.9, which rounds to 126. The check allows one step
    // either way.
    for (const Grey grey : {Grey{0, 16}, Grey{255, 235}, Grey{128, 126}}) {
        QImage picture(QSize(8, 8), QImage::Format_RGB32);
        picture.fill(QColor(grey.level, grey.level, grey.level));
        const QByteArray luma = studioLumaOf(picture);
        ASSERT_EQ(luma.size(), 64);
        for (const char value : luma)
            EXPECT_NEAR(int(std::uint8_t(value)), grey.luma, 1) << grey.level;
    }
    // A null picture gives empty luma, not a plane of some size.
    EXPECT_TRUE(studioLumaOf(QImage()).isEmpty());
}

}  // namespace
