// The players' own 8202-family images through the window with the real
// tools: an image of each mode made by the test from the format's facts,
// with an ffmpeg-made logo in a deflated module, the raw slot or the header
// area, goes through 取画面 and a two-picture 换画面. Each output must read
// soundly with the test's own reader (the input's length, mode and E, both
// sums, every module's trailer good), differ from the input only in the
// logo and what holds it, and its logo must decode with ffmpeg to the picture.
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "family8202qt.h"
#include "family8202reference.h"
#include "ffmpegpictures.h"
#include "replacementfixture.h"

using namespace lumvo::app;

namespace {

namespace gen = lumvo::firmware::testing;

class Replace8202 : public testing::TestWithParam<gen::ImageRecipe> {};

TEST_P(Replace8202, EveryOutputChangesOnlyTheLogoAndWhatHoldsIt)
{
    ReplacementFixture fx;
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QByteArray logo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("160x112"), 2);
    ASSERT_GT(logo.size(), 1000);
    const gen::GeneratedImage image = gen::makeImage(GetParam(), gen::fromQt(logo));
    const QString firmware = fx.writeFile(QStringLiteral("BIN/DVD1.bin"), gen::toQt(image.stored));

    fx.window().replacePage().state().extraction.reset();
    fx.control<QPushButton>("取画面_按钮")->click();
    ASSERT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取DVD1画面成功")});
    ASSERT_EQ(extractedLogoOf(fx.window().replacePage().state()), logo);
    fx.dialogs().messages.clear();

    const QList<EndToEndPicture> pictures = endToEndPictures();
    for (const EndToEndPicture& picture : pictures)
        fx.addPicture(picture.fileName, picture.bytes);

    fx.replaceButton()->click();

    EXPECT_EQ(fx.takeFormatWarnings(), 0) << "an 8202-family image gets its sums";
    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("换画面成功！")});
    for (const EndToEndPicture& picture : pictures) {
        const QString output = fx.newRom(picture.outputName());
        SCOPED_TRACE(output.toStdString());
        const gen::LogoChange change = gen::checkLogoChange(image, gen::fromQt(readWholeFile(output)));
        EXPECT_EQ(change.fault, "");
        const QByteArray newLogo = gen::toQt(change.logoNow);
        expectRoomHoldsThePicture(newLogo, picture.bytes);
    }
}

// One recipe per mode: the logo in the header area, the raw slot and
// deflated modules; flash and bare files.
INSTANTIATE_TEST_SUITE_P(Modes, Replace8202,
                         testing::Values(gen::namedRecipe("Mode1FullHeaderLogoInHeaderOddContent"),
                                         gen::namedRecipe("Mode2BareLogoInRawSlotOddContent"),
                                         gen::namedRecipe("Mode3FlashSettingsAfterE"),
                                         gen::namedRecipe("Mode4FullHeaderFlash")),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// A firmware with two stills: with the still number set to 2 on the
// settings tab, 取画面 takes the second still, and 换画面 replaces it alone
// (the first keeps its bytes, judged by the test's reader with the two
// stills' roles swapped).
TEST(Replace8202Stills, ChosenStillIsExtractedAndReplacedAlone)
{
    ReplacementFixture fx;
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QByteArray logo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("160x112"), 2);
    ASSERT_GT(logo.size(), 1000);
    ASSERT_FALSE(gen::secondStillPicture().empty());
    const gen::GeneratedImage image =
        gen::makeImage(gen::namedRecipe("Mode2PaddedModuleTwoStills"), gen::fromQt(logo), gen::secondStillPicture());
    fx.writeFile(QStringLiteral("BIN/DVD1.bin"), gen::toQt(image.stored));

    fx.control<QSpinBox>("logoNumberSpinBox")->setValue(2);
    fx.window().replacePage().state().extraction.reset();
    fx.control<QPushButton>("取画面_按钮")->click();
    ASSERT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取DVD1画面成功")});
    ASSERT_EQ(extractedLogoOf(fx.window().replacePage().state()), gen::toQt(gen::secondStillPicture()));
    fx.dialogs().messages.clear();

    const EndToEndPicture picture = endToEndPictures().front();
    fx.addPicture(picture.fileName, picture.bytes);
    fx.replaceButton()->click();
    ASSERT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("换画面成功！")});

    gen::GeneratedImage secondAsLogo = image;
    std::swap(secondAsLogo.logo, secondAsLogo.secondStill);
    const gen::LogoChange change =
        gen::checkLogoChange(secondAsLogo, gen::fromQt(readWholeFile(fx.newRom(picture.outputName()))));
    EXPECT_EQ(change.fault, "");
    expectRoomHoldsThePicture(gen::toQt(change.logoNow), picture.bytes);
}

}  // namespace
