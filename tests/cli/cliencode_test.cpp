// lumvo-cli encode as a user runs it: where its stream goes (-o names a
// folder, --output-file a file, and the old -o FILE.mpg still works with a
// warning), how well --target-bytes fills its budget, and that --size
// resamples the picture as the engine's scaler does.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>

#include "clifixture.h"
#include "engine/pictureconverter.h"
#include "engine/picturescaler.h"
#include "ffmpegpictures.h"
#include "windowfixture.h"

using namespace lumvo::engine;

namespace {

const QByteArray kSequenceHeader("\x00\x00\x01\xB3", 4);

QJsonObject documentOf(const CliRun& run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return document.object();
}

struct OutputForm {
    const char* name;
    QStringList arguments;  // after "encode pics/wide.bmp --json"
    const char* written;    // the file made, relative to the work folder
    bool warns;             // a warning that names --output-file on standard error
};

void PrintTo(const OutputForm& form, std::ostream* out)
{
    *out << form.name;
}

class CliEncodeOutput : public testing::TestWithParam<OutputForm> {
protected:
    void SetUp() override
    {
        fx.write(QStringLiteral("pics/wide.bmp"), pictureFileBytes(160, 112, "BMP"));
        ASSERT_TRUE(QDir().mkpath(fx.path(QStringLiteral("clips.mpg"))));
    }

    CliFixture fx;
};

TEST_P(CliEncodeOutput, GoesWhereTheOptionsSay)
{
    const OutputForm& form = GetParam();
    const CliRun run =
        fx.run(QStringList{QStringLiteral("encode"), QStringLiteral("pics/wide.bmp"), QStringLiteral("--json")} +
               form.arguments);
    SCOPED_TRACE(("stdout: " + run.out + "\nstderr: " + run.err).toStdString());
    ASSERT_EQ(run.exitCode, 0);
    const QString written = QString::fromUtf8(form.written);
    EXPECT_TRUE(fx.read(written).startsWith(kSequenceHeader));
    const QJsonArray outputs =
        documentOf(run)[QStringLiteral("items")].toArray()[0].toObject()[QStringLiteral("outputs")].toArray();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(QFileInfo(fx.path(outputs[0].toString())).canonicalFilePath(),
              QFileInfo(fx.path(written)).canonicalFilePath());
    if (form.warns) {
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("lumvo-cli: -o names a folder; \"%1\" is written as a file").arg(form.arguments[1])));
        EXPECT_TRUE(run.err.contains(QStringLiteral("--output-file")));
    } else {
        EXPECT_EQ(run.err, QString());
    }
    EXPECT_EQ(fx.temporaryLeftovers(), QStringList());
}

const OutputForm kOutputForms[] = {
    {"FolderGetsTheFileNamedAfterThePicture", args({"-o", "out"}), "out/wide.mpg", false},
    {"NoFolderIsTheCurrentOne", {}, "wide.mpg", false},
    {"OutputFileIsTakenAsNamed", args({"--output-file", "out/logo.bin"}), "out/logo.bin", false},
    {"OldFileFormStillWritesTheFile", args({"-o", "out/logo.mpg"}), "out/logo.mpg", true},
    {"OldFileFormInCapitals", args({"-o", "LOGO.MPG"}), "LOGO.MPG", true},
    {"AFolderNamedLikeAStreamIsAFolder", args({"-o", "clips.mpg"}), "clips.mpg/wide.mpg", false},
    {"QuietOldFileFormSaysNothing", args({"-o", "out/logo.mpg", "--quiet"}), "out/logo.mpg", false},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliEncodeOutput, testing::ValuesIn(kOutputForms),
                         [](const testing::TestParamInfo<OutputForm>& info) { return std::string(info.param.name); });

// A 720x576 picture with detail in every block: waves under noise. Our
// encoder's finest allowed stream of it (scale 5) is about 100 KB and its
// coarsest plain stream below 10 KB.
QImage detailedPicture()
{
    QImage picture(720, 576, QImage::Format_RGB888);
    quint32 state = 12345;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            int channel[3];
            for (int c = 0; c < 3; ++c) {
                state = state * 1103515245u + 12345u;
                const double wave = 128 + 90 * std::sin(x / 37.0 + c) * std::cos(y / 29.0 - c);
                channel[c] = std::clamp(int(wave) + int((state >> 16) % 65) - 32, 0, 255);
            }
            picture.setPixel(x, y, qRgb(channel[0], channel[1], channel[2]));
        }
    return picture;
}

struct Target {
    qint64 bytes;
    bool soften;  // below the coarsest plain stream: only a softened stream fits
};

void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.bytes << (target.soften ? " softened" : "");
}

class CliEncodeTarget : public testing::TestWithParam<Target> {
protected:
    void SetUp() override { ASSERT_TRUE(detailedPicture().save(fx.path(QStringLiteral("detail.bmp")), "BMP")); }

    CliFixture fx;
};

// As replace fills a logo's room: one run with the exact budget, not the
// first of rising scales that fits, which leaves a tenth or more unused.
TEST_P(CliEncodeTarget, FillsTheBudgetAlmostWhole)
{
    const Target& target = GetParam();
    QStringList arguments = args({"encode", "detail.bmp", "--json", "--output-file", "detail.mpg", "--target-bytes"}) +
                            QStringList{QString::number(target.bytes)};
    if (target.soften)
        arguments << QStringLiteral("--soften");
    const CliRun run = fx.run(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject facts =
        documentOf(run)[QStringLiteral("items")].toArray()[0].toObject()[QStringLiteral("facts")].toObject();
    const qint64 streamBytes = facts[QStringLiteral("streamBytes")].toInteger();
    EXPECT_LE(streamBytes, target.bytes);
    EXPECT_GE(streamBytes * 100, target.bytes * 99);
    const QByteArray stream = fx.read(QStringLiteral("detail.mpg"));
    EXPECT_EQ(stream.size(), streamBytes);
    EXPECT_EQ(facts.contains(QStringLiteral("softened")), target.soften);
    EXPECT_EQ(decodeFirstPictureWithFfmpeg(stream).size(), QSize(720, 576));
}

INSTANTIATE_TEST_SUITE_P(Cli, CliEncodeTarget,
                         testing::Values(Target{8000, true}, Target{12000, false}, Target{25000, false},
                                         Target{45000, false}, Target{60000, false}),
                         [](const testing::TestParamInfo<Target>& info) {
                             return std::to_string(info.param.bytes) + (info.param.soften ? "Softened" : "");
                         });

// --size resamples with the engine's scaler (Lanczos, as the replacement
// scales a picture into a stock frame): the stream is the one of the picture
// the scaler gives, encoded at its own size.
TEST(CliEncodeSize, ScalesAsTheEnginesScaler)
{
    CliFixture fx;
    QImage stripes(160, 112, QImage::Format_RGB888);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, ((x / 3 + y / 5) % 2) ? qRgb(230, 40 + y, 20) : qRgb(10, 200, 255 - x));
    ASSERT_TRUE(stripes.save(fx.path(QStringLiteral("stripes.bmp")), "BMP"));
    const QSize size(64, 48);
    const QImage source = readPictureFile(fx.path(QStringLiteral("stripes.bmp")));
    const QImage scaled = resamplePicture(source, source.rect(), size);
    ASSERT_EQ(scaled.size(), size);
    // The picture tells the scalers apart: Qt's smooth scaling gives another.
    ASSERT_NE(scaled,
              source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(scaled.format()));
    ASSERT_TRUE(scaled.save(fx.path(QStringLiteral("scaled.png")), "PNG"));

    const CliRun sized =
        fx.run(args({"encode", "stripes.bmp", "--size", "64x48", "--scale", "4", "--output-file", "sized.mpg"}));
    ASSERT_EQ(sized.exitCode, 0) << sized.err.toStdString();
    const CliRun engine = fx.run(args({"encode", "scaled.png", "--scale", "4", "--output-file", "engine.mpg"}));
    ASSERT_EQ(engine.exitCode, 0) << engine.err.toStdString();
    const QByteArray stream = fx.read(QStringLiteral("sized.mpg"));
    EXPECT_TRUE(stream.startsWith(kSequenceHeader));
    EXPECT_EQ(stream, fx.read(QStringLiteral("engine.mpg")));
}

}  // namespace
