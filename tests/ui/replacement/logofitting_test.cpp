// The fitting loop with stand-in encoders: the scale rises by one per trial
// from minimum + 1, the first stream no longer than the old one ends it, it
// never goes past scale 31, and a trial without a usable stream ends it as
// an encoding failure instead of taking an earlier stream.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/fittingpolicy.h"
#include "engine/programfiles.h"
#include "replacementfixture.h"

using namespace lumvo::engine;

namespace {

// A program directory with a picture converted to Lumvo.PPM and a stand-in encoder.
class FittingFolder {
public:
    explicit FittingFolder(const QByteArray& encoderScript)
    {
        writeScript(folder_.filePath(QStringLiteral("Lumvo.dll")), encoderScript);
        QFile picture(picturePath());
        picture.open(QIODevice::WriteOnly);
        picture.write(pictureFileBytes(64, 48, "BMP"));
        picture.close();
        ppm_ = ppmOfPicture(pictureFileBytes(64, 48, "BMP"));
        QFile ppmFile(folder_.filePath(QStringLiteral("Lumvo.PPM")));
        ppmFile.open(QIODevice::WriteOnly);
        ppmFile.write(ppm_);
    }

    QString path() const { return folder_.path(); }
    QString picturePath() const { return folder_.filePath(QStringLiteral("logo.bmp")); }
    const QByteArray& ppm() const { return ppm_; }
    QString file(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    LogoFitOutcome fit(int minimum, int maximum, qsizetype targetLength) const
    {
        ContractTrialEncoder encoder(Workspace(path()), picturePath());
        return RisingScaleFit(minimum, maximum).fit(encoder, targetLength);
    }

private:
    QTemporaryDir folder_;
    QByteArray ppm_;
};

QList<int> scaleRange(int first, int last)
{
    QList<int> scales;
    for (int scale = first; scale <= last; ++scale)
        scales << scale;
    return scales;
}

struct FitCase {
    const char* name;
    int minimum;
    int maximum;
    qsizetype targetLength;  // stand-in stream length: 8 + 605 - 10 * scale
    LogoFitStatus status;
    QList<int> scales;  // the scales the encoder ran with, in order
};

void PrintTo(const FitCase& fitCase, std::ostream* out)
{
    *out << fitCase.name;
}

class Fitting : public testing::TestWithParam<FitCase> {};

TEST_P(Fitting, RaisesTheScaleOneStepPerTrial)
{
    const FitCase& c = GetParam();
    const FittingFolder folder(scaledEncoderScript(605, 10));
    const LogoFitOutcome outcome = folder.fit(c.minimum, c.maximum, c.targetLength);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(loggedScales(folder.path()), c.scales);
    EXPECT_EQ(outcome.trials, c.scales.size());
    if (!c.scales.isEmpty()) {
        EXPECT_EQ(outcome.lastScale, c.scales.back());
        // The parameter file stays with the last trial's scale.
        EXPECT_TRUE(readWholeFile(folder.file("Mpgcfg.ini"))
                        .contains("IQSCALE            " + QByteArray::number(c.scales.back()) + "\r\n"));
    }
    if (c.status == LogoFitStatus::Fitted)
        EXPECT_EQ(outcome.stream, scaledEncoderStream(folder.ppm(), 605, 10, c.scales.back()));
    else
        EXPECT_TRUE(outcome.stream.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Trials, Fitting,
                         testing::Values(
                             // Scale 11 gives 503 bytes, the first not longer than 508.
                             FitCase{"DefaultsFitAtScale11", 4, 30, 508, LogoFitStatus::Fitted, scaleRange(5, 11)},
                             // Scale 10 gives exactly 513 bytes: an exact fit ends the trials.
                             FitCase{"ExactLengthFits", 4, 30, 513, LogoFitStatus::Fitted, scaleRange(5, 10)},
                             FitCase{"FirstTrialFits", 4, 30, 5000, LogoFitStatus::Fitted, {5}},
                             FitCase{"ZeroTrialsRunNoEncoder", 4, 0, 5000, LogoFitStatus::TooLarge, {}},
                             FitCase{"MaximumEndsTheTrials", 4, 3, 508, LogoFitStatus::TooLarge, scaleRange(5, 7)},
                             // The defaults would go on to 32, 33 and 34: the trials stop at 31.
                             FitCase{"DefaultsStopAtScale31", 4, 30, 100, LogoFitStatus::TooLarge, scaleRange(5, 31)},
                             FitCase{"LargeMaximumStopsAtScale31", 20, 30, 100, LogoFitStatus::TooLarge,
                                     scaleRange(21, 31)},
                             // Fits at 29 (323 bytes) before the limit would matter.
                             FitCase{"FitsJustBelowTheLimit", 20, 30, 323, LogoFitStatus::Fitted, scaleRange(21, 29)},
                             FitCase{"MinimumAtTheLimitRunsNoEncoder", 31, 30, 5000, LogoFitStatus::TooLarge, {}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct FailingEncoderCase {
    const char* name;
    QByteArray script;
};

void PrintTo(const FailingEncoderCase& failingCase, std::ostream* out)
{
    *out << failingCase.name;
}

class FailingEncoder : public testing::TestWithParam<FailingEncoderCase> {};

// A stream that would fit is left in Lumvo.mpg from before; none of these
// encoders writes a usable one, and the old stream must not be taken.
TEST_P(FailingEncoder, EndsTheFittingWithoutTakingAStaleStream)
{
    const FittingFolder folder("echo run >> encoder-runs.log\n" + GetParam().script);
    QFile stale(folder.file("Lumvo.mpg"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(sampleLogo(100));
    stale.close();

    const LogoFitOutcome outcome = folder.fit(4, 30, 508);

    EXPECT_EQ(outcome.status, LogoFitStatus::EncodingFailed);
    EXPECT_EQ(outcome.trials, 1);
    EXPECT_TRUE(outcome.stream.isEmpty());
    EXPECT_TRUE(outcome.failure.failed()) << "the failed trial's reason is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingEncoder,
    testing::Values(FailingEncoderCase{"ExitsWithAnError", "printf '\\000\\000\\001\\263' > Lumvo.mpg\nexit 3\n"},
                    FailingEncoderCase{"WritesNoStream", "exit 0\n"},
                    FailingEncoderCase{"WritesAnEmptyStream", ": > Lumvo.mpg\n"},
                    FailingEncoderCase{"IsKilled", "kill -9 $$\n"}),
    [](const testing::TestParamInfo<FailingEncoderCase>& info) { return std::string(info.param.name); });

TEST(FailingEncoder, MissingEncoderEndsTheFitting)
{
    const FittingFolder folder("");
    QFile::remove(folder.file("Lumvo.dll"));
    const LogoFitOutcome outcome = folder.fit(4, 30, 508);
    EXPECT_EQ(outcome.status, LogoFitStatus::EncodingFailed);
    EXPECT_EQ(outcome.failure.kind, FailureKind::ToolMissing);
    EXPECT_EQ(outcome.failure.subject, QStringLiteral("Lumvo.dll"));
}

}  // namespace
