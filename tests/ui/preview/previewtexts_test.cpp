// The words of the previews that follow rules of their own: a TV picture's
// shape, the PSNR of equal pictures, and where a logo lies in the status bar.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ui/pictureinfo.h"
#include "ui/previewtexts.h"

using namespace lumvo::engine;
using namespace lumvo::ui;
using namespace lumvo::jobs;

namespace {

// One row of the table: a display aspect ratio and the exact text displayAspectText must give for
// it.
struct AspectCase {
    double aspect;
    const char* text;
};

// gtest calls this to name a failing row; only the ratio is printed, and the expected text shows
// in the assertion message instead.
void PrintTo(const AspectCase& c, std::ostream* out)
{
    *out << c.aspect;
}

class DisplayAspectText : public ::testing::TestWithParam<AspectCase> {};

TEST_P(DisplayAspectText, NamesTheTvShapesAndNearlyThem)
{
    // The expected text is read as UTF-8 because the approximate rows hold non-ASCII characters.
    EXPECT_EQ(displayAspectText(GetParam().aspect), QString::fromUtf8(GetParam().text));
}

// Worked rows: 720/480/1.0950 ≈ 1.370 is near 4/3 ≈ 1.333 but not equal to it, so it takes the
// approximate form; 720/576/0.7031 ≈ 1.7778 matches 16/9 to four places and reads as plain 16:9;
// 352/240 ≈ 1.4667 is no TV shape and prints against one with two decimals, 1.47:1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DisplayAspectText,
    ::testing::Values(AspectCase{4.0 / 3.0, "4:3"}, AspectCase{16.0 / 9.0, "16:9"}, AspectCase{1.0, "1:1"},
                      // 720 x 480 with pel_aspect_ratio code 12 (a pixel's height over its width 1.0950).
                      AspectCase{720.0 / 480.0 / 1.0950, "约 4:3"},
                      // 720 x 576 with code 3 (0.7031): a 625-line 16:9 picture.
                      AspectCase{720.0 / 576.0 / 0.7031, "16:9"}, AspectCase{2.35, "2.35:1"},
                      AspectCase{352.0 / 240.0, "1.47:1"}));

TEST(PsnrText, EqualPicturesAreLosslessOthersHaveTwoDecimals)
{
    // An infinite PSNR, which equal pictures give because their squared error is zero, gets a word
    // instead of a number.
    EXPECT_EQ(psnrText(INFINITY), QStringLiteral("无损"));
    // Finite values are rounded to two decimals: 38.456 becomes 38.46.
    EXPECT_EQ(psnrText(38.456), QStringLiteral("38.46 dB"));
}

// The 3072-byte logo and the 720 x 480 sequence header are what the size and dimensions texts are
// built from.
FirmwareLogoPreview logoAt(QList<qsizetype> offsets)
{
    FirmwareLogoPreview preview;
    preview.firmwarePath = QStringLiteral("/fw/BIN/player.bin");
    preview.extraction = ExtractionStatus::Extracted;
    preview.logo = QByteArray(3072, '\0');
    preview.logoOffsets = std::move(offsets);
    preview.imageLength = 1 << 20;
    preview.still.facts.sequence.horizontalSize = 720;
    preview.still.facts.sequence.verticalSize = 480;
    return preview;
}

TEST(FirmwareLogoStatusTexts, PlaceSizeInPixelsAndBytes)
{
    const FirmwareLogoStatusTexts once = firmwareLogoStatusTexts(logoAt({0x1A2B30}));
    // Offsets print as eight upper-case hex digits, so 0x1A2B30 becomes 0x001A2B30, followed by
    // the firmware's name without its folder.
    EXPECT_EQ(once.place, QStringLiteral(" 位 置：0x001A2B30 player.bin"));
    EXPECT_EQ(once.placeToolTip, QStringLiteral("/fw/BIN/player.bin\n画面位于 0x001A2B30"));
    EXPECT_EQ(once.dimensions, QStringLiteral(" 尺 寸：720 * 480"));
    // 3072 bytes over 1024 give the 3 KB shown.
    EXPECT_EQ(once.size, QStringLiteral(" 大 小：3 KB"));

    const FirmwareLogoStatusTexts twice = firmwareLogoStatusTexts(logoAt({0x100, 0x2000}));
    // With several offsets the place shows the first and a count, while the tool tip lists them
    // all in order.
    EXPECT_EQ(twice.place, QStringLiteral(" 位 置：0x00000100（共 2 处） player.bin"));
    EXPECT_EQ(twice.placeToolTip, QStringLiteral("/fw/BIN/player.bin\n画面位于 0x00000100、0x00002000"));
}

TEST(FirmwareLogoStatusTexts, WithoutALogoOnlyTheFileIsNamed)
{
    FirmwareLogoPreview preview = logoAt({});
    preview.extraction = ExtractionStatus::NoLogo;
    const FirmwareLogoStatusTexts texts = firmwareLogoStatusTexts(preview);
    // With no logo each text is just its caption constant, the place followed by the file name
    // alone.
    EXPECT_EQ(texts.place, kFileCaption.toString() + QStringLiteral("player.bin"));
    EXPECT_EQ(texts.dimensions, kDimensionsCaption.toString());
    EXPECT_EQ(texts.size, kSizeCaption.toString());
}

}  // namespace
