// Selecting a firmware in the BIN list shows its own logo, decoded, at the
// TV's shape, with where it lies, its size in pixels and its bytes in the
// status bar; the work runs in a private folder, never on D's working files;
// a firmware without a decodable logo says why; a newer selection wins over
// an older one still being made; a result that comes during a batch is not shown.
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/stilldecoder.h"
#include "ffmpegpictures.h"
#include "previewfixture.h"
#include "ui/failuretext.h"
#include "ui/jobmessages.h"
#include "ui/pictureinfo.h"
#include "ui/statusbar.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace {

const QByteArray kHeaderCode = QByteArray::fromHex("000001b3");
const QByteArray kEndCode = QByteArray::fromHex("000001b7");

class FirmwareLogoPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("96x64"), 3);
        ASSERT_FALSE(logo.isEmpty()) << "ffmpeg made no logo";
        expected = decodeFirstPicture(logo);
        ASSERT_TRUE(expected.decoded()) << expected.reason.toStdString();
    }

    const ShellControls& controls() { return fx.window().controls(); }
    const ReplacePageControls& replaceControls() { return fx.window().replacePage().controls(); }
    PictureBox* box() { return replaceControls().replacePicture; }
    QString part(int index) { return controls().statusBar->partText(index); }

    PreviewFixture fx;
    QByteArray logo;
    DecodedStill expected;
};

struct ImageCase {
    const char* description;
    bool packed;      // in our checked container, else a raw image
    int logoCount;    // how many times the logo lies in the body
    qsizetype place;  // offset of the first logo in the unpacked image
    const char* placeText;
};

void PrintTo(const ImageCase& c, std::ostream* out)
{
    *out << c.description;
}

class FirmwareLogoShown
    : public FirmwareLogoPreview
    , public ::testing::WithParamInterface<ImageCase> {};

TEST_P(FirmwareLogoShown, PixelsFactsAndPlaceOfTheFirmwaresOwnLogo)
{
    const ImageCase& c = GetParam();
    QByteArray body = fillerBytes(300, 1) + logo;
    for (int i = 1; i < c.logoCount; ++i)
        body += fillerBytes(200, char(i)) + logo;
    body += fillerBytes(100, 9);
    fx.addFirmware(QStringLiteral("player.bin"), c.packed ? packedContainerOf(body) : body);
    // The window's own working file stays as it is: the preview unpacks elsewhere.
    const QByteArray earlierWork = "an image another command is working on";
    fx.writeFile(QStringLiteral("ROML.bin"), earlierWork);

    PreviewFixture::clickEntry(replaceControls().binList, 0);
    ASSERT_TRUE(fx.waitForPreviews());

    ASSERT_TRUE(box()->hasPicture()) << box()->caption().toStdString();
    EXPECT_EQ(box()->picture().convertToFormat(QImage::Format_RGB888), expected.picture);
    // ffmpeg's own decoding agrees with what is shown.
    EXPECT_GT(colourPsnr(box()->picture(), decodeFirstPictureWithFfmpeg(logo)), 40.0);
    EXPECT_DOUBLE_EQ(box()->displayAspect(), expected.facts.sequence.displayAspectRatio());
    EXPECT_TRUE(box()->showsTvPicture());

    EXPECT_TRUE(part(0).startsWith(QStringLiteral(" 位 置：") + QString::fromLatin1(c.placeText)))
        << part(0).toStdString();
    EXPECT_TRUE(part(0).endsWith(QStringLiteral("player.bin"))) << part(0).toStdString();
    EXPECT_EQ(part(0).contains(QStringLiteral("（共 2 处）")), c.logoCount == 2) << part(0).toStdString();
    EXPECT_EQ(part(1), QStringLiteral(" 尺 寸：96 * 64"));
    EXPECT_EQ(part(2), QStringLiteral(" 大 小：") + kilobyteText(logo.size()) + QStringLiteral(" KB"));
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("96 × 64"))) << box()->caption().toStdString();
    EXPECT_TRUE(box()->caption().contains(QString::number(logo.size()) + QStringLiteral(" 字节")));

    QFile work(fx.file(QStringLiteral("ROML.bin")));
    ASSERT_TRUE(work.open(QIODevice::ReadOnly));
    EXPECT_EQ(work.readAll(), earlierWork);
    EXPECT_FALSE(fx.window().replacePage().state().extraction) << "a preview is no extraction";
}

INSTANTIATE_TEST_SUITE_P(Images, FirmwareLogoShown,
                         ::testing::Values(ImageCase{"raw image", false, 1, 300, "0x0000012C"},
                                           ImageCase{"packed container", true, 1, 0x70 + 300, "0x0000019C"},
                                           ImageCase{"logo in two places", false, 2, 300, "0x0000012C"}));

struct UnshownCase {
    const char* description;
    QByteArray firmware;
    const char* captionStart;
};

void PrintTo(const UnshownCase& c, std::ostream* out)
{
    *out << c.description;
}

class FirmwareLogoUnshown
    : public FirmwareLogoPreview
    , public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(FirmwareLogoUnshown, TheBoxStaysEmptyAndTheCaptionSaysWhy)
{
    const UnshownCase& c = GetParam();
    fx.addFirmware(QStringLiteral("broken.bin"), c.firmware);
    box()->setPictureBytes(pictureFileBytes(8, 8, "BMP"));

    PreviewFixture::clickEntry(replaceControls().binList, 0);
    ASSERT_TRUE(fx.waitForPreviews());

    EXPECT_FALSE(box()->hasPicture());
    EXPECT_TRUE(box()->caption().startsWith(QString::fromUtf8(c.captionStart))) << box()->caption().toStdString();
    EXPECT_GT(box()->caption().size(), QString::fromUtf8(c.captionStart).size()) << "no reason given";
    EXPECT_EQ(part(1), QStringLiteral(" 尺 寸："));
}

INSTANTIATE_TEST_SUITE_P(Firmware, FirmwareLogoUnshown,
                         ::testing::Values(UnshownCase{"no sequence header", fillerBytes(500, 3),
                                                       "无法显示“broken.bin”的画面："},
                                           UnshownCase{"codes around garbage",
                                                       fillerBytes(50, 4) + kHeaderCode + QByteArray(40, '\xFF') +
                                                           kEndCode + fillerBytes(50, 5),
                                                       "“broken.bin”的画面无法解码："}));

TEST_F(FirmwareLogoPreview, MissingFirmwareNamesTheFile)
{
    const QString path = fx.file(QStringLiteral("BIN/gone.bin"));
    replaceControls().binList->addEntry(path);
    PreviewFixture::clickEntry(replaceControls().binList, 0);
    ASSERT_TRUE(fx.waitForPreviews());
    EXPECT_TRUE(box()->caption().endsWith(failureText({FailureKind::FileMissing, path, {}})))
        << box()->caption().toStdString();
}

TEST_F(FirmwareLogoPreview, SafeAreaFrameFollowsItsToggle)
{
    fx.addFirmware(QStringLiteral("player.bin"), fillerBytes(300, 1) + logo);
    PreviewFixture::clickEntry(replaceControls().binList, 0);
    ASSERT_TRUE(fx.waitForPreviews());
    ASSERT_TRUE(box()->hasPicture());
    const QImage plain = box()->pixmap().toImage();
    EXPECT_FALSE(box()->safeAreaShown());

    replaceControls().safeArea->setChecked(true);
    EXPECT_TRUE(box()->safeAreaShown());
    const QImage framed = box()->pixmap().toImage();
    ASSERT_EQ(framed.size(), plain.size());
    // The frames change pixels near the edges only: the centre stays as decoded.
    EXPECT_NE(framed, plain);
    const QPoint centre(plain.width() / 2, plain.height() / 2);
    EXPECT_EQ(framed.pixel(centre), plain.pixel(centre));

    replaceControls().safeArea->setChecked(false);
    EXPECT_EQ(box()->pixmap().toImage(), plain);
}

// The logo of the firmware selected last is shown, even when the firmware
// selected before it takes longer to unpack and its preview ends later.
TEST_F(FirmwareLogoPreview, ANewerSelectionWinsOverASlowerOlderOne)
{
    const QByteArray otherLogo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("64x48"), 3);
    ASSERT_FALSE(otherLogo.isEmpty());
    fx.installStandInUnpacker("case \"$2\" in *slow*) sleep 2;; esac\ncp \"$2\" \"$3\"\n");
    fx.addFirmware(QStringLiteral("slow.bin"), fillerBytes(300, 1) + logo);
    fx.addFirmware(QStringLiteral("fast.bin"), fillerBytes(300, 1) + otherLogo);

    PreviewFixture::clickEntry(replaceControls().binList, 0);
    PreviewFixture::clickEntry(replaceControls().binList, 1);
    bool olderShown = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            olderShown = olderShown || box()->picture().size() == QSize(96, 64);
            return !fx.window().previewsBusy();
        },
        60000));
    EXPECT_FALSE(olderShown) << "the superseded logo was shown";
    EXPECT_EQ(box()->picture().size(), QSize(64, 48));
    EXPECT_TRUE(part(0).endsWith(QStringLiteral("fast.bin"))) << part(0).toStdString();
}

// A preview that ends while a batch runs leaves the window to the batch.
TEST_F(FirmwareLogoPreview, AResultDuringABatchIsNotShown)
{
    fx.installStandInUnpacker("sleep 1\ncp \"$2\" \"$3\"\n");
    fx.addFirmware(QStringLiteral("player.bin"), fillerBytes(300, 1) + logo, true);
    replaceControls().writeCArray->setChecked(false);
    replaceControls().writeMpg->setChecked(false);
    PreviewFixture::clickEntry(replaceControls().binList, 0);
    ASSERT_TRUE(fx.window().previewsBusy());
    // The click's release toggled the check mark; the extraction needs it set.
    replaceControls().binList->setEntryChecked(0, true);

    bool previewEndedInBatch = false;
    fx.dialogs().onMessage = [&](const RecordedMessage&) {
        // The extraction's own message opens while its batch still runs.
        if (fx.window().frame().batchRunning())
            previewEndedInBatch = fx.waitForPreviews();
    };
    QTest::mouseClick(replaceControls().extractButton, Qt::LeftButton);
    fx.dialogs().onMessage = nullptr;

    ASSERT_TRUE(previewEndedInBatch);
    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("取player画面成功")});
    EXPECT_FALSE(box()->hasPicture());
    EXPECT_TRUE(box()->caption().isEmpty()) << box()->caption().toStdString();
}

}  // namespace

namespace {

// A firmware with two different stills: the preview says how many there are
// and which one it shows, and the still number on the settings tab shows the
// other at once.
TEST_F(FirmwareLogoPreview, StillNumberChoosesWhichOfSeveralStillsIsShown)
{
    const QByteArray second = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("64x48"), 3);
    ASSERT_FALSE(second.isEmpty());
    fx.addFirmware(QStringLiteral("player.bin"),
                   fillerBytes(300, 1) + logo + fillerBytes(200, 2) + second + fillerBytes(100, 3));

    PreviewFixture::clickEntry(replaceControls().binList, 0);
    ASSERT_TRUE(fx.waitForPreviews());
    EXPECT_EQ(part(1), QStringLiteral(" 尺 寸：96 * 64"));
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("共有 2 个画面，这是第 1 个")))
        << box()->caption().toStdString();

    replaceControls().logoNumber->setValue(2);
    ASSERT_TRUE(fx.waitForPreviews());
    ASSERT_TRUE(box()->hasPicture()) << box()->caption().toStdString();
    EXPECT_EQ(part(1), QStringLiteral(" 尺 寸：64 * 48"));
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("这是第 2 个"))) << box()->caption().toStdString();
}

}  // namespace
