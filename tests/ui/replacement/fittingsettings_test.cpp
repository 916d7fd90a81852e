// The replace page's fitting settings through the main window: the controls
// below the specified ones, their defaults and their place in Lumvo.ini, the
// replacement reading them, a foreign encoder that ignores our keys still
// fitting, a picture too detailed for its room softened only when the box
// says so, and the message for a picture too large naming its figures.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <gtest/gtest.h>

#include "app/settingsfile.h"
#include "engine/encoderparameters.h"
#include "engine/logopatching.h"
#include "engine/stilldecoder.h"
#include "ffmpegpictures.h"
#include "replacementfixture.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

struct Controls {
    QCheckBox* matchStock;
    QComboBox* stockFit;
    QCheckBox* exactBudget;
    QSpinBox* maximum;
    QCheckBox* softenToFit;
};

Controls controlsOf(const WindowFixture& fx)
{
    return {fx.control<QCheckBox>("matchStockCheckBox"), fx.control<QComboBox>("stockFitComboBox"),
            fx.control<QCheckBox>("exactBudgetCheckBox"), fx.control<QSpinBox>("最大值_编辑框"),
            fx.control<QCheckBox>("softenToFitCheckBox")};
}

QByteArray iniBytes(const WindowFixture& fx)
{
    return readWholeFile(fx.file(QStringLiteral("Lumvo.ini")));
}

TEST(FittingSettings, StartOnWithProportionsKeptBelowTheSpecifiedControls)
{
    WindowFixture fx;
    fx.open();
    const Controls c = controlsOf(fx);
    ASSERT_TRUE(c.matchStock && c.stockFit && c.exactBudget && c.softenToFit);
    EXPECT_TRUE(c.matchStock->isChecked());
    EXPECT_TRUE(c.exactBudget->isChecked());
    EXPECT_TRUE(c.softenToFit->isChecked());
    EXPECT_TRUE(c.softenToFit->isEnabled());
    EXPECT_EQ(c.stockFit->currentIndex(), int(StockFit::KeepProportions));
    EXPECT_EQ(c.stockFit->count(), 3);
    // The window starts where lumvo-cli and the jobs start, within the same ranges.
    const FittingChoices defaults;
    EXPECT_EQ(c.matchStock->isChecked(), defaults.matchStock);
    EXPECT_EQ(c.exactBudget->isChecked(), defaults.exactBudget);
    EXPECT_EQ(c.softenToFit->isChecked(), defaults.softenToFit);
    auto* minimum = fx.control<QSpinBox>("最小值_编辑框");
    EXPECT_EQ(minimum->value(), defaults.minimum);
    EXPECT_EQ(c.maximum->value(), defaults.maximum);
    // The spinners stop at the ends of the stepping ranges.
    for (const auto& [box, range] :
         {std::pair{minimum, kMinimumScaleRange}, std::pair{c.maximum, kMaximumTrialsRange}}) {
        box->setValue(range.stepLowest);
        box->stepBy(-1);
        EXPECT_EQ(box->value(), range.stepLowest);
        box->setValue(range.stepHighest);
        box->stepBy(1);
        EXPECT_EQ(box->value(), range.stepHighest);
    }
    minimum->setValue(defaults.minimum);
    c.maximum->setValue(defaults.maximum);
    EXPECT_TRUE(c.stockFit->isEnabled());
    EXPECT_EQ(c.maximum->toolTip(), QStringLiteral("精确填满时不限制尝试次数"))
        << "the number of trials does not apply to an exact fit";
    EXPECT_EQ(c.matchStock->text(), QStringLiteral("按原画面尺寸缩放"));
    EXPECT_EQ(c.exactBudget->text(), QStringLiteral("精确填满原画面空间"));
    EXPECT_EQ(c.softenToFit->text(), QStringLiteral("放不下时柔化画面"));

    // On the replace page's settings tab, under the separator that closes the specified controls.
    auto* tabs = fx.control<TabControl>("选择夹3");
    auto* separator = fx.control<QWidget>("外形框5");
    for (QWidget* control :
         {static_cast<QWidget*>(c.matchStock), static_cast<QWidget*>(c.stockFit), static_cast<QWidget*>(c.exactBudget),
          static_cast<QWidget*>(c.softenToFit), fx.control<QWidget>("logoNumberSpinBox")}) {
        EXPECT_EQ(control->parentWidget(), separator->parentWidget()) << control->objectName().toStdString();
        EXPECT_GT(control->y(), separator->y());
        // Inside the tab control's 432 pixels of height.
        EXPECT_LE(control->geometry().bottom(), 432 - tabs->tabBar()->height());
    }
    // Reading the defaults wrote nothing.
    EXPECT_TRUE(iniBytes(fx).isEmpty());
}

TEST(FittingSettings, AreShownAsLumvoIniHoldsThem)
{
    WindowFixture fx;
    fx.writeFile(
        QStringLiteral("Lumvo.ini"),
        QStringLiteral("[换画面设置]\n匹配原画面=0\n缩放方式=拉伸\n精确填满=0\n放不下时柔化=0\n").toLocal8Bit());
    fx.open();
    const Controls c = controlsOf(fx);
    EXPECT_FALSE(c.matchStock->isChecked());
    EXPECT_FALSE(c.exactBudget->isChecked());
    EXPECT_EQ(c.stockFit->currentIndex(), int(StockFit::Stretch));
    EXPECT_FALSE(c.stockFit->isEnabled()) << "the fit mode serves stock matching only";
    EXPECT_FALSE(c.softenToFit->isChecked());
    EXPECT_FALSE(c.softenToFit->isEnabled()) << "softening serves the exact fit only";
    EXPECT_TRUE(c.maximum->toolTip().isEmpty());
}

TEST(FittingSettings, EveryChangeIsStoredAndTheOtherKeysStay)
{
    WindowFixture fx;
    fx.writeFile(QStringLiteral("Lumvo.ini"), QStringLiteral("[保存文件]\n保存文件目录=/输出/\n").toLocal8Bit());
    fx.open();
    const Controls c = controlsOf(fx);
    const QString ini = fx.file(QStringLiteral("Lumvo.ini"));

    c.matchStock->click();
    EXPECT_EQ(readLogoFittingSettings(ini), (FittingChoices{false, StockFit::KeepProportions, true}));
    EXPECT_FALSE(c.stockFit->isEnabled());

    c.matchStock->click();
    c.stockFit->setCurrentIndex(int(StockFit::FillAndCrop));
    emit c.stockFit->activated(int(StockFit::FillAndCrop));
    EXPECT_EQ(readLogoFittingSettings(ini), (FittingChoices{true, StockFit::FillAndCrop, true}));
    EXPECT_TRUE(iniBytes(fx).contains(QStringLiteral("缩放方式=填满裁切").toLocal8Bit()));

    c.softenToFit->click();
    EXPECT_EQ(readLogoFittingSettings(ini), (FittingChoices{true, StockFit::FillAndCrop, true, false}));
    EXPECT_TRUE(iniBytes(fx).contains(QStringLiteral("放不下时柔化=0").toLocal8Bit()));
    c.softenToFit->click();

    c.exactBudget->click();
    EXPECT_EQ(readLogoFittingSettings(ini), (FittingChoices{true, StockFit::FillAndCrop, false, true}));
    EXPECT_TRUE(c.maximum->toolTip().isEmpty());
    EXPECT_FALSE(c.softenToFit->isEnabled());

    EXPECT_EQ(readSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录")), QStringLiteral("/输出/"));
    // A window opened later shows what was stored.
    fx.close();
    fx.open();
    const Controls again = controlsOf(fx);
    EXPECT_TRUE(again.matchStock->isChecked());
    EXPECT_EQ(again.stockFit->currentIndex(), int(StockFit::FillAndCrop));
    EXPECT_FALSE(again.exactBudget->isChecked());
}

// The stand-in encoder knows none of our keys and ignores them: its stream
// length follows the scale alone (8 + 605 - 10 * scale), so the exact fit
// falls back to rising scales and ends at scale 11 as the specified fitting does.
TEST(FittingSettings, AForeignEncoderThatIgnoresOurKeysStillGivesTheFittingStream)
{
    ReplacementFixture fx(scaledEncoderScript(605, 10), sampleLogo(508), FittingSettings::Defaults);
    const QByteArray picture = pictureFileBytes(32, 32, "BMP");
    fx.addPicture(QStringLiteral("logo.bmp"), picture);

    fx.replaceButton()->click();
    fx.takeFormatWarnings();

    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("换画面成功！")});
    EXPECT_EQ(loggedScales(fx.programDirectory()), (QList<int>{5, 6, 7, 8, 9, 10, 11}));
    const QByteArray stream = paddedStream(scaledEncoderStream(ppmOfPicture(picture), 605, 10, 11), 508);
    EXPECT_EQ(readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_logo.bin"))), imageWithLogoTwice(stream));
    // The last run's file: the specified lines for scale 11 and no budget (the
    // fixture's logo has no readable header, so there is nothing to copy).
    EXPECT_EQ(readWholeFile(fx.file(QStringLiteral("Mpgcfg.ini"))), encoderParametersText(32, 32, 11));
}

TEST(FittingSettings, TheFirstRunOfAnExactFitCarriesTheBudgetAndTheSmallestScale)
{
    // The stand-in keeps the first parameter file it is given.
    const QByteArray keepFirstFile = "[ -f first-Mpgcfg.ini ] || cp Mpgcfg.ini first-Mpgcfg.ini\n";
    ReplacementFixture fx(keepFirstFile + scaledEncoderScript(605, 10), sampleLogo(508), FittingSettings::Defaults);
    fx.control<QSpinBox>("最小值_编辑框")->setValue(6);
    fx.addPicture(QStringLiteral("logo.bmp"), pictureFileBytes(32, 32, "BMP"));

    fx.replaceButton()->click();

    EncoderExtras extras;
    extras.targetBytes = 508;
    extras.minimumScale = 7;
    extras.softenToFit = true;
    EXPECT_EQ(readWholeFile(fx.file(QStringLiteral("first-Mpgcfg.ini"))), encoderParametersText(32, 32, 7, extras));
}

TEST(FittingSettings, StockMatchingThroughTheWindowGivesALogoOfTheStockSize)
{
    ReplacementFixture fx(scaledEncoderScript(605, 10), sampleLogo(508), FittingSettings::Defaults);
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QByteArray stock = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("352x240"), 3);
    ASSERT_FALSE(stock.isEmpty());
    const QByteArray image = imageWithLogoTwice(stock);
    fx.setExtraction(image, stock, fx.firmwarePath());
    fx.addPicture(QStringLiteral("wide.bmp"), pictureFileBytes(200, 50, "BMP"));

    fx.replaceButton()->click();
    fx.takeFormatWarnings();

    ASSERT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("换画面成功！")});
    const QByteArray output = readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_wide.bin")));
    ASSERT_EQ(output.size(), image.size());
    // The first room (after 300 bytes of 'A') holds the new logo.
    const DecodedStill decoded = decodeFirstPicture(output.mid(300, stock.size()));
    ASSERT_TRUE(decoded.decoded()) << decoded.reason.toStdString();
    EXPECT_EQ(decoded.picture.size(), QSize(352, 240));
}

// Noise at the stock logo's size: our encoder's coarsest plain stream takes
// about 2,500 bytes, its floor about 400; ffmpeg's pattern at scale 31, the
// stock logo, about 2,000.
QByteArray noiseBmp(const QSize& size)
{
    const QImage picture = noisePicture(size.width(), size.height());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

class SoftenedFit : public testing::TestWithParam<bool> {};

TEST_P(SoftenedFit, APictureTooDetailedForTheRoomIsSoftenedOnlyWithTheBoxChecked)
{
    const bool soften = GetParam();
    ReplacementFixture fx(scaledEncoderScript(605, 10), sampleLogo(508), FittingSettings::Defaults);
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QByteArray stock = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("176x144"), 31);
    ASSERT_GT(stock.size(), 1000);
    ASSERT_LT(stock.size(), 2400);
    const QByteArray image = imageWithLogoTwice(stock);
    fx.setExtraction(image, stock, fx.firmwarePath());
    fx.addPicture(QStringLiteral("noise.bmp"), noiseBmp({176, 144}));
    if (!soften)
        fx.control<QCheckBox>("softenToFitCheckBox")->click();

    fx.replaceButton()->click();
    fx.takeFormatWarnings();

    const QString messages = fx.dialogs().messageTexts().join(u'\n');
    const QByteArray output = readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_noise.bin")));
    if (!soften) {
        EXPECT_EQ(fx.dialogs().messageHeadlines().value(0),
                  QStringLiteral("画面太大，会导致生成的程序无法运行，换画面失败！"))
            << messages.toStdString();
        EXPECT_TRUE(messages.contains(QStringLiteral("画面最小只能压缩到"))) << messages.toStdString();
        EXPECT_TRUE(output.isEmpty());
        return;
    }
    ASSERT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("换画面成功！")}) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("为适应空间已柔化（强度 "))) << messages.toStdString();
    ASSERT_EQ(output.size(), image.size());
    const QByteArray room = output.mid(300, stock.size());
    const DecodedStill decoded = decodeFirstPicture(room);
    ASSERT_TRUE(decoded.decoded()) << decoded.reason.toStdString();
    EXPECT_EQ(decoded.picture.size(), QSize(176, 144));
    // The room is filled: at most 1 % of it is zero fill after the stream.
    qsizetype fill = 0;
    while (fill < room.size() && room[room.size() - 1 - fill] == '\0')
        ++fill;
    EXPECT_LE(fill, stock.size() / 100 + 1);
}

INSTANTIATE_TEST_SUITE_P(Box, SoftenedFit, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Checked" : "Unchecked"; });

}  // namespace
