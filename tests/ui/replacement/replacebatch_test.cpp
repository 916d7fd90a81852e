// The replace batch through the main window with a stand-in encoder and the
// real firmware tools on a raw image (which the tools pass through as it
// is): one output per checked picture, named after the extracted firmware,
// holding the image unchanged but for the padded new logo at both places.
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "app/busypanel.h"
#include "decodablestream.h"
#include "engine/logopatching.h"
#include "replacementfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

const QString kTitle = QStringLiteral("Lumvo v5.0 for 8202L");
const QString kSuccess = QStringLiteral("换画面成功！");
const QString kTooLarge = QStringLiteral("画面太大，会导致生成的程序无法运行，换画面失败！");

// The output image the stand-in encoder (605, 10) gives for a picture against
// the fixture's 508-byte logo: scale 11 is the first to fit.
QByteArray expectedOutput(const QByteArray& pictureBytes)
{
    return imageWithLogoTwice(paddedStream(scaledEncoderStream(ppmOfPicture(pictureBytes), 605, 10, 11), 508));
}

QList<int> repeated(const QList<int>& scales, int times)
{
    QList<int> all;
    for (int i = 0; i < times; ++i)
        all += scales;
    return all;
}

const QList<int> kScalesTo11 = {5, 6, 7, 8, 9, 10, 11};

TEST(ReplaceBatch, TwoCheckedPicturesGiveTwoImagesEachWithOnlyItsOwnLogo)
{
    ReplacementFixture fx;
    const QByteArray one = pictureFileBytes(64, 48, "BMP");
    const QByteArray two = pictureFileBytes(48, 48, "JPEG");
    fx.addPicture(QStringLiteral("one.bmp"), one);
    fx.addPicture(QStringLiteral("skipped.bmp"), pictureFileBytes(40, 40, "BMP"), false);
    fx.addPicture(QStringLiteral("two.jpg"), two);

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    // The success message first, then each picture's output with its figures, in list order.
    const QStringList lines = fx.dialogs().messages[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << fx.dialogs().messages[0].text.toStdString();
    EXPECT_EQ(lines[0], kSuccess);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("“8202L_DVD1_one.bin”：比例 "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("“8202L_DVD1_two.bin”：比例 "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" / 508 字节）"))) << "the room of the old logo";
    EXPECT_EQ(fx.dialogs().messages[0].title, QStringLiteral("换画面成功"));
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(fx.newRomFiles(),
              (QStringList{QStringLiteral("8202L_DVD1_one.bin"), QStringLiteral("8202L_DVD1_two.bin")}));
    const QByteArray firstOutput = readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_one.bin")));
    const QByteArray secondOutput = readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_two.bin")));
    EXPECT_EQ(firstOutput, expectedOutput(one));
    EXPECT_EQ(secondOutput, expectedOutput(two));
    EXPECT_EQ(secondOutput.size(), unpackedImageOf(fx.window().replacePage().state()).size());
    // Each output is built from the extracted image, never from the one before.
    EXPECT_FALSE(secondOutput.contains(firstOutput.mid(300, 508)));
    EXPECT_EQ(loggedScales(fx.programDirectory()), repeated(kScalesTo11, 2));
    EXPECT_TRUE(fx.workingFilesLeft().isEmpty());
    EXPECT_EQ(fx.replaceList()->currentIndex(), 2);
    EXPECT_TRUE(fx.control<BusyPanel>("提示框_画板")->isHidden());
    EXPECT_TRUE(fx.replaceButton()->isEnabled());
    EXPECT_TRUE(fx.replaceList()->isEnabled());
}

TEST(ReplaceBatch, OutputsAreNamedAfterTheExtractedFirmwareNotTheCurrentBinItem)
{
    ReplacementFixture fx;
    const int other = fx.binList()->addEntry(fx.writeFile(QStringLiteral("BIN/OTHER.bin"), "other firmware"));
    fx.binList()->setCurrentIndexQuietly(other);
    fx.addPicture(QStringLiteral("logo.bmp"), pictureFileBytes(32, 32, "BMP"));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_logo.bin")});
    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{kSuccess});
}

TEST(ReplaceBatch, AnEarlierOutputOfTheSameNameIsReplaced)
{
    ReplacementFixture fx;
    const QByteArray picture = pictureFileBytes(32, 32, "BMP");
    fx.addPicture(QStringLiteral("logo.bmp"), picture);
    fx.writeFile(QStringLiteral("NEWROM/8202L_DVD1_logo.bin"), QByteArray(5000, 'x'));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    EXPECT_EQ(readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_logo.bin"))), expectedOutput(picture));
}

// The stand-in's stream is at most 8 + PPM bytes: a 4 x 4 picture always
// fits, a 64 x 48 one never does with base 2000.
TEST(ReplaceBatch, APictureThatNeverFitsEndsTheCommandAtScale31)
{
    ReplacementFixture fx(scaledEncoderScript(2000, 10));
    const QByteArray small = pictureFileBytes(4, 4, "BMP");
    fx.addPicture(QStringLiteral("small.bmp"), small);
    fx.addPicture(QStringLiteral("big.bmp"), pictureFileBytes(64, 48, "BMP"));
    fx.addPicture(QStringLiteral("later.bmp"), pictureFileBytes(4, 4, "BMP"));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    // Below the specified text: the room and the shortest stream, that of scale 31 (8 + 2000 - 310 bytes).
    EXPECT_EQ(fx.dialogs().messages[0].text,
              kTooLarge + QStringLiteral("\n“") + fx.replaceList()->entryText(1) +
                  QStringLiteral("”\n原画面的空间为 508 字节，画面最小只能压缩到 1698 字节。"));
    EXPECT_EQ(fx.dialogs().messages[0].title, QString());
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Error);
    QList<int> scales = {5};
    for (int scale = 5; scale <= 31; ++scale)
        scales << scale;
    EXPECT_EQ(loggedScales(fx.programDirectory()), scales);
    // The picture done before stays; the one after is not begun.
    EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_small.bin")});
    const QByteArray smallStream = decodableStreamWith(ppmOfPicture(small));
    EXPECT_EQ(readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_small.bin"))),
              imageWithLogoTwice(paddedStream(smallStream, 508)));
    EXPECT_EQ(fx.replaceList()->currentIndex(), 1);
    EXPECT_TRUE(fx.control<BusyPanel>("提示框_画板")->isHidden());
    EXPECT_TRUE(fx.replaceButton()->isEnabled());
}

TEST(ReplaceBatch, NoTrialsAllowedRefusesTheFirstPicture)
{
    ReplacementFixture fx;
    fx.control<QSpinBox>("最大值_编辑框")->setValue(0);
    fx.addPicture(QStringLiteral("logo.bmp"), pictureFileBytes(32, 32, "BMP"));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 0);

    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{kTooLarge});
    EXPECT_TRUE(loggedScales(fx.programDirectory()).isEmpty());
    EXPECT_TRUE(fx.newRomFiles().isEmpty());
}

TEST(ReplaceBatch, AMissingPictureEndsTheCommandAfterThePicturesBeforeIt)
{
    ReplacementFixture fx;
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    const QString missing = fx.addMissingPicture(QStringLiteral("gone.bmp"));
    fx.addPicture(QStringLiteral("three.bmp"), pictureFileBytes(32, 32, "BMP"));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_EQ(fx.dialogs().messages[0].text, QStringLiteral("“") + missing + QStringLiteral("”文件不存在！"));
    EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_one.bin")});
    EXPECT_EQ(loggedScales(fx.programDirectory()), kScalesTo11);
    EXPECT_TRUE(fx.control<BusyPanel>("提示框_画板")->isHidden());
    EXPECT_TRUE(fx.replaceButton()->isEnabled());
}

TEST(ReplaceBatch, APictureTheConverterCannotReadIsPassedOverAndNamedInTheSummary)
{
    ReplacementFixture fx;
    const QString broken = fx.addPicture(QStringLiteral("broken.bmp"), "this is no picture");
    const QByteArray good = pictureFileBytes(32, 32, "BMP");
    fx.addPicture(QStringLiteral("good.bmp"), good);

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    // Each picture in list order: the broken one with its reason, the good one with its output's figures.
    const QString text = fx.dialogs().messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("换画面结束：2 个文件中 1 个成功，1 个失败。\n“") + broken +
                                QStringLiteral("”不是可以读取的BMP或JPEG图片\n“8202L_DVD1_good.bin”：比例 ")))
        << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_good.bin")});
    EXPECT_EQ(readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_good.bin"))), expectedOutput(good));
    EXPECT_EQ(loggedScales(fx.programDirectory()), kScalesTo11);
}

}  // namespace
