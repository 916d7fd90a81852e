// The trial encoder's side of softening: the encoder's "softened: ..." line
// read into figures, and the contract trial with the real Lumvo.dll, whose
// softened stream comes back with those figures and whose refusal under the
// floor names the floor as the smallest length.
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/trialencoder.h"

#include "picturefiles.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

using namespace lumvo::engine;

namespace {

// One row holds raw encoder output and the figures expected from it. The figures are nullopt when
// no complete "softened:" line starts a line.
struct ReportCase {
    const char* label;
    const char* output;
    std::optional<SoftenedFit> expected;
    friend void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.label; }
};

class SoftenedReport : public testing::TestWithParam<ReportCase> {};

TEST_P(SoftenedReport, IsReadFromItsOwnLineOnly)
{
    // The optionals are compared directly, so presence and every field must match.
    EXPECT_EQ(softenedFitReported(QString::fromLatin1(GetParam().output)), GetParam().expected);
}

// These are the figures of the "Alone" line, in the line's order: strength, PSNR, SSIM, unsoftened
// bytes, floor bytes.
const SoftenedFit kReported{0.42, 24.61, 0.712, 12462, 5123};

INSTANTIATE_TEST_SUITE_P(
    Lines, SoftenedReport,
    testing::Values(
        ReportCase{
            "Alone",
            "softened: strength 0.42, luma PSNR 24.61 dB, SSIM 0.712, unsoftened 12462 bytes, floor 5123 bytes\n",
            kReported},
        ReportCase{"CrLfAmongOtherLines",
                   "note\r\nsoftened: strength 0.42, luma PSNR 24.61 dB, SSIM 0.712, unsoftened 12462 bytes, floor "
                   "5123 bytes\r\nmore\r\n",
                   kReported},
        ReportCase{"AtTheFloor",
                   "softened: strength 1.00, luma PSNR 19.05 dB, SSIM 0.500, unsoftened 900 bytes, floor 600 bytes",
                   SoftenedFit{1.0, 19.05, 0.5, 900, 600}},
        ReportCase{"NotAtTheLineStart",
                   "not softened: strength 0.42, luma PSNR 24.61 dB, SSIM 0.712, unsoftened 12462 bytes, floor 5123 "
                   "bytes\n",
                   std::nullopt},
        ReportCase{"Cut", "softened: strength 0.42, luma PSNR 24.61 dB, SSIM 0.712\n", std::nullopt},
        ReportCase{"Nothing", "", std::nullopt}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.label); });

// Lumvo.dll of the build, run in a fresh program directory for a picture.
class RealEncoderTrial : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        // A 176×144 patterned picture is written under kPpmFile in the fresh folder, matching
        // request.pictureSize below.
        ASSERT_FALSE(writePicture(patternedPicture(176, 144), directory.filePath(kPpmFile)).failed());
    }

    TrialStream encode(qsizetype targetBytes, bool softenToFit)
    {
        TrialRequest request;
        request.scale = 8;
        request.pictureSize = QSize(176, 144);
        request.extras.targetBytes = targetBytes;
        request.extras.softenToFit = softenToFit;
        // The Workspace pairs the temporary folder with the build's program directory as its tool
        // folder, so the real Lumvo.dll runs in the temporary folder.
        return ContractTrialEncoder(Workspace{directory.path(), QStringLiteral(LUMVO_PROGRAM_DIR)}, QString())
            .encodeTrial(request);
    }

    QTemporaryDir directory;
};

TEST_F(RealEncoderTrial, ASoftenedStreamComesWithTheEncodersFigures)
{
    // A 1-byte target lies below any floor, so the refusal reveals the floor through
    // smallestLength and the unsoftened size through the detail text.
    const TrialStream refused = encode(1, true);
    ASSERT_FALSE(refused.ok());
    const qsizetype floor = refused.smallestLength;
    const QRegularExpressionMatch unsoftenedNamed =
        QRegularExpression(QStringLiteral("(\\d+) bytes unsoftened")).match(refused.failure.detail);
    ASSERT_TRUE(unsoftenedNamed.hasMatch()) << refused.failure.detail.toStdString();
    const qsizetype unsoftened = unsoftenedNamed.captured(1).toLongLong();
    ASSERT_GT(floor, 0);
    ASSERT_GT(unsoftened, floor);

    // The room lies midway between floor and unsoftened size. For example, floor 5123 and
    // unsoftened 12462 give (5123+12462)/2 = 8792.
    const qsizetype room = (floor + unsoftened) / 2;
    const TrialStream trial = encode(room, true);
    ASSERT_TRUE(trial.ok()) << trial.failure.detail.toStdString();
    EXPECT_LE(trial.stream.size(), room);
    // The stream must land no more than 1% under the room: for 8792, between 8704 and 8792 bytes.
    EXPECT_GE(trial.stream.size(), room * 99 / 100);
    ASSERT_TRUE(trial.softened);
    EXPECT_EQ(trial.softened->floorLength, floor);
    EXPECT_EQ(trial.softened->unsoftenedLength, unsoftened);
    // A room midway between the two sizes is expected to need a middling strength, between 0.3 and
    // 0.7.
    EXPECT_GT(trial.softened->strength, 0.3);
    EXPECT_LT(trial.softened->strength, 0.7);
    EXPECT_GT(trial.softened->lumaPsnr, 10.0);
    EXPECT_GT(trial.softened->ssim, 0.0);
    EXPECT_LT(trial.softened->ssim, 1.0);

    // Without the key the same room is too small, and says so as before.
    const TrialStream plain = encode(room, false);
    EXPECT_FALSE(plain.ok());
    // Without softening, the smallest length the refusal reports is the unsoftened size itself.
    EXPECT_EQ(plain.smallestLength, unsoftened);
    EXPECT_FALSE(plain.softened);
}

}  // namespace
