// The players' own 8202-family images through the window with the real
// tools: an image of each mode made by the test from the format's facts,
// with an ffmpeg-made logo in a stored slot between deflated modules, goes
// through 取画面 and a two-picture 换画面. Each output must have the input's
// length, hold its new logo at the old logo's offset of the plain form, carry
// both sums as the test's own check computes them, change no other byte but
// the two sum fields, and its logo must decode with ffmpeg to the picture.
#include <QPushButton>
#include <gtest/gtest.h>

#include "family8202generator.h"
#include "ffmpegpictures.h"
#include "replacementfixture.h"

namespace {

namespace gen = lumvo::firmware::testing;

QByteArray toQt(const gen::ImageBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

gen::ImageBytes fromQt(const QByteArray& bytes)
{
    return gen::ImageBytes(bytes.begin(), bytes.end());
}

class Replace8202 : public testing::TestWithParam<gen::ImageRecipe> {};

TEST_P(Replace8202, EveryOutputChangesOnlyTheLogoAndItsSums)
{
    ReplacementFixture fx;
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QByteArray logo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("160x112"), 2);
    ASSERT_GT(logo.size(), 1000);
    const gen::GeneratedImage image = gen::makeImage(GetParam(), fromQt(logo));
    const QString firmware = fx.writeFile(QStringLiteral("BIN/DVD1.bin"), toQt(image.stored));

    fx.window().state().extraction.reset();
    fx.control<QPushButton>("取画面_按钮")->click();
    ASSERT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取DVD1画面成功")});
    ASSERT_EQ(extractedLogoOf(fx.window().state()), logo);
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
        const gen::ImageBytes stored = fromQt(readWholeFile(output));
        ASSERT_EQ(stored.size(), image.stored.size());

        // The test's own reading: undo the transform, then check both sums.
        gen::ImageBytes plain = stored;
        gen::referenceTransform(stored, plain, image.transformEnd, image.mode);
        EXPECT_EQ(gen::le32(stored, 0x20), gen::referenceSum(stored, 0x50, image.storedEnd)) << "outer sum";
        EXPECT_EQ(gen::le32(plain, 0x40), gen::referenceSum(plain, 0x50, image.plainEnd)) << "inner sum";

        // Every plain byte outside the logo's slot and the two sum fields is the original's.
        for (std::size_t at = 0; at < plain.size(); ++at) {
            const bool inLogo = at >= image.logoOffset && at < image.logoOffset + image.logoLength;
            const bool inSums = (at >= 0x20 && at < 0x24) || (at >= 0x40 && at < 0x44);
            if (!inLogo && !inSums && plain[at] != image.plain[at]) {
                ADD_FAILURE() << "plain byte " << at << " changed";
                break;
            }
        }

        const QByteArray newLogo = toQt(plain).mid(qsizetype(image.logoOffset), qsizetype(image.logoLength));
        expectRoomHoldsThePicture(newLogo, picture.bytes);
    }
}

// One recipe per mode: flash-padded and bare files, odd and even content lengths.
INSTANTIATE_TEST_SUITE_P(Modes, Replace8202,
                         testing::Values(gen::imageRecipes()[0], gen::imageRecipes()[1], gen::imageRecipes()[2],
                                         gen::imageRecipes()[4]),
                         [](const auto& info) { return info.param.name; });

}  // namespace
