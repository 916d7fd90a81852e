// Seeing the result before writing it: the replace page shows the current
// picture as the loaded firmware's new logo would show it, with scale, PSNR
// (as ffmpeg measures it) and the share of the old logo's bytes, and the
// replacement then writes exactly that stream; a picture too large says so;
// the edit page shows the picture at the slider's scale. Previews work in a
// private folder and stop early when asked.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/stilldecoder.h"
#include "ffmpegpictures.h"
#include "jobs/previewjob.h"
#include "previewfixture.h"
#include "ui/previewtexts.h"
#include "ui/tabcontrol.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::ui;
using namespace lumvo::jobs;

namespace {

// What `ffmpeg -i logo.mpg -i picture.ppm -lavfi psnr` says for the luma
// plane; NaN when ffmpeg fails or says nothing of it.
double ffmpegLumaPsnr(const QByteArray& stream, const QImage& picture)
{
    // The folder and both files are removed when it goes out of scope at return, after ffmpeg has
    // finished.
    QTemporaryDir folder;
    const QString logoPath = folder.filePath(QStringLiteral("logo.mpg"));
    const QString picturePath = folder.filePath(QStringLiteral("picture.ppm"));
    QFile logo(logoPath);
    // A stream not written in full or a picture not saved yields NaN, so the caller's isnan check
    // reports it instead of comparing against nothing.
    if (!logo.open(QIODevice::WriteOnly) || logo.write(stream) != stream.size() || !picture.save(picturePath, "PPM"))
        return std::nan("");
    // Closing flushes the stream to disk before ffmpeg reads it.
    logo.close();
    QProcess ffmpeg;
    // The psnr filter compares the first input, the decoded logo, with the second, the picture;
    // the null muxer discards the frames and -nostdin keeps ffmpeg from reading the terminal.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-i"), logoPath,
                  QStringLiteral("-i"), picturePath, QStringLiteral("-lavfi"), QStringLiteral("psnr"),
                  QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    // At most two minutes; a timeout or a non-zero exit gives NaN.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return std::nan("");
    // ffmpeg prints its summary on standard error; the pattern takes only digits and dots, so a
    // non-numeric value leaves no match and gives NaN.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("PSNR y:([0-9.]+)")).match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

// A picture with gradients, a disc and text-like bars, as a logo has.
QByteArray logoLikePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // The diagonal gradient and the flat shapes give the encoder both smooth areas and sharp
    // edges.
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(20, 40, 150));
    sky.setColorAt(1, QColor(240, 160, 60));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 120));
    // At 176 x 144 the disc is centred at (58, 72) with radius 36.
    painter.drawEllipse(QPoint(width / 3, height / 2), height / 4, height / 4);
    painter.setBrush(Qt::white);
    // Five bars 6 pixels wide and 12 apart: at 176 x 144 they start at x = 88, 100, 112, 124 and
    // 136 and span y = 48 to 96.
    for (int bar = 0; bar < 5; ++bar)
        painter.drawRect(width / 2 + bar * 12, height / 3, 6, height / 3);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is returned as BMP file bytes, ready to be written as a picture file.
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so the size and content checks fail rather than
    // pass.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Filler bytes before the stock logo in the firmware image; the written output's room is read back
// from this offset.
constexpr int kLogoOffset = 300;

class ResultPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stock logo: ffmpeg's pattern at the picture's size, finely quantised, so the room is ample.
        logo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("176x144"), 2);
        // An assertion in SetUp ends the test before its body runs.
        ASSERT_FALSE(logo.isEmpty()) << "ffmpeg made no logo";
        loadFirmware(logo);
        picture = fx.writeFile(QStringLiteral("pics/sunrise.bmp"), logoLikePicture(176, 144));
        // The picture is added and checked so that a click on entry 0 selects it.
        replaceControls().replaceList->setEntryChecked(replaceControls().replaceList->addEntry(picture), true);
    }

    // A raw image around the logo, in the BIN list and loaded as extracted.
    void loadFirmware(const QByteArray& stockLogo)
    {
        // The image is 300 filler bytes, the logo, then 100 more, so the logo's room ends before
        // the file does.
        image = fillerBytes(kLogoOffset, 1) + stockLogo + fillerBytes(100, 2);
        firmware = fx.writeFile(QStringLiteral("BIN/player.bin"), image);
        CheckListBox* bins = replaceControls().binList;
        // Clearing first lets a test call this again with another logo and leaves the new firmware
        // as the only entry.
        bins->clearEntries();
        bins->setEntryChecked(bins->addEntry(firmware), true);
        bins->setCurrentIndexQuietly(0);
        // The extraction is set directly, so no firmware is parsed; markLoadedFirmware then makes
        // the page treat it as loaded.
        fx.window().replacePage().state().extraction = ExtractedFirmware{firmware, image, stockLogo};
        fx.window().replacePage().markLoadedFirmware();
    }

    const ReplacePageControls& replaceControls() { return fx.window().replacePage().controls(); }
    PictureBox* box() { return replaceControls().replacePicture; }
    // Copies the replace page's controls into settings so the test's own previewLogoEncoding call
    // reproduces what the window showed; the fit mode is the combo box index cast to StockFit, so
    // the box's order must follow the enum's.
    LogoEncodingSettings windowSettings()
    {
        LogoEncodingSettings settings;
        settings.minimum = replaceControls().minimumScale->value();
        // The maximum takes the trials spinner's value.
        settings.maximum = replaceControls().maximumTrials->value();
        settings.matchStock = replaceControls().matchStock->isChecked();
        settings.stockFit = StockFit(replaceControls().stockFit->currentIndex());
        settings.exactBudget = replaceControls().exactBudget->isChecked();
        settings.softenToFit = replaceControls().softenToFit->isChecked();
        return settings;
    }

    PreviewFixture fx;
    QByteArray logo;
    QByteArray image;
    QString firmware;
    QString picture;
};

TEST_F(ResultPreview, ShowsWhatTheReplacementWritesWithFfmpegsPsnr)
{
    // The window's working files are not the preview's.
    const QStringList workFiles{QStringLiteral("Lumvo.PPM"), QStringLiteral("Mpgcfg.ini"), QStringLiteral("Lumvo.mpg")};
    // Each work file holds its own name, so the later check shows the preview neither changed nor
    // removed them.
    for (const QString& name : workFiles)
        fx.writeFile(name, name.toLatin1());

    PreviewFixture::clickEntry(replaceControls().replaceList, 0);
    // Waits for the background preview; if it does not finish the test ends here.
    ASSERT_TRUE(fx.waitForPreviews());

    // The same preview computed directly with the window's settings; the box's caption must match
    // its caption exactly.
    const EncodingPreview expected = previewLogoEncoding(
        Workspace(fx.programDirectory()), picture, *fx.window().replacePage().state().extraction, windowSettings());
    ASSERT_TRUE(expected.ready()) << logoEncodingCaption(expected, firmware).toStdString();
    EXPECT_EQ(box()->caption(), logoEncodingCaption(expected, firmware));
    EXPECT_EQ(box()->picture(), expected.still.picture);
    EXPECT_TRUE(box()->showsTvPicture());
    EXPECT_DOUBLE_EQ(box()->displayAspect(), expected.still.facts.sequence.displayAspectRatio());
    for (const QString& name : workFiles)
        EXPECT_EQ(readWhole(fx.file(name)), name.toLatin1()) << name.toStdString();

    // The figures: the PSNR as ffmpeg measures it, and the room's share.
    const double theirs = ffmpegLumaPsnr(expected.stream, expected.encodedPicture);
    ASSERT_FALSE(std::isnan(theirs)) << "ffmpeg gave no luma PSNR";
    // Agreement within 0.1 dB with ffmpeg's luma PSNR; above 25 dB shows the finely quantised
    // stock room gave a faithful logo.
    EXPECT_NEAR(expected.psnr, theirs, 0.1);
    EXPECT_GT(expected.psnr, 25.0);
    // The room is the stock logo's whole length.
    EXPECT_EQ(expected.room, logo.size());
    EXPECT_LE(expected.stream.size(), expected.room);
    // The scale is at least one above the minimum spinner's value, and the caption names both it
    // and the PSNR text.
    EXPECT_GE(expected.scale, replaceControls().minimumScale->value() + 1);
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("比例 %1").arg(expected.scale)));
    EXPECT_TRUE(box()->caption().contains(psnrText(expected.psnr)));

    // The replacement writes the very stream that was shown.
    QTest::mouseClick(replaceControls().replaceButton, Qt::LeftButton);
    // The output's name is made from the firmware's and the picture's names, player and sunrise.
    const QByteArray written = readWhole(fx.file(QStringLiteral("NEWROM/8202L_player_sunrise.bin")));
    // The output keeps the image's length; on a mismatch the dialog texts are printed to say why.
    ASSERT_EQ(written.size(), image.size()) << fx.dialogs().messageTexts().join(u'\n').toStdString();
    const QByteArray room = written.mid(kLogoOffset, logo.size());
    // The room holds the previewed stream byte for byte, then zeros up to the old logo's length.
    EXPECT_EQ(room.left(expected.stream.size()), expected.stream);
    EXPECT_EQ(room.mid(expected.stream.size()), QByteArray(logo.size() - expected.stream.size(), '\0'));
}

TEST_F(ResultPreview, OffShowsThePictureItselfAndRunsNothing)
{
    // With the box off, a click shows the file itself and starts no job.
    replaceControls().resultPreview->setChecked(false);
    PreviewFixture::clickEntry(replaceControls().replaceList, 0);
    EXPECT_FALSE(fx.window().previewsBusy());
    ASSERT_TRUE(box()->hasPicture());
    EXPECT_FALSE(box()->showsTvPicture());
    // The picture at its own 176 x 144, with no caption.
    EXPECT_EQ(box()->picture().size(), QSize(176, 144));
    EXPECT_TRUE(box()->caption().isEmpty());

    // Turning it on shows the result of the current picture.
    replaceControls().resultPreview->setChecked(true);
    ASSERT_TRUE(fx.waitForPreviews());
    EXPECT_TRUE(box()->showsTvPicture());
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("PSNR"))) << box()->caption().toStdString();
}

TEST_F(ResultPreview, WithoutALoadedFirmwareThePictureIsShownAsItIs)
{
    // With no extraction there is no room to fit, so no job starts.
    fx.window().replacePage().state().extraction.reset();
    PreviewFixture::clickEntry(replaceControls().replaceList, 0);
    EXPECT_FALSE(fx.window().previewsBusy());
    EXPECT_FALSE(box()->showsTvPicture());
    EXPECT_TRUE(box()->caption().isEmpty());
}

TEST_F(ResultPreview, APictureTooLargeForTheRoomSaysSoWithTheWindowsSettings)
{
    // A 16 x 16 logo at scale 31 leaves a room far smaller than any stream of the 176 x 144
    // picture.
    const QByteArray tinyLogo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("16x16"), 31);
    ASSERT_FALSE(tinyLogo.isEmpty());
    loadFirmware(tinyLogo);
    // The specified fitting: the picture as it is, two rising scales.
    replaceControls().matchStock->setChecked(false);
    replaceControls().exactBudget->setChecked(false);
    replaceControls().maximumTrials->setValue(2);

    PreviewFixture::clickEntry(replaceControls().replaceList, 0);
    ASSERT_TRUE(fx.waitForPreviews());
    EXPECT_TRUE(box()->caption().startsWith(QStringLiteral("画面太大，无法放入“player.bin”的原画面空间")))
        << box()->caption().toStdString();
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("试了 2 次"))) << box()->caption().toStdString();
    // The picture itself stays in view.
    EXPECT_FALSE(box()->showsTvPicture());
    EXPECT_EQ(box()->picture().size(), QSize(176, 144));
}

TEST_F(ResultPreview, APictureSoftenedToFitSaysSoWithItsFigures)
{
    // ffmpeg's pattern at scale 31 takes about 2,000 bytes; noise at that
    // size needs about 2,500 at our coarsest scale.
    const QByteArray smallLogo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("176x144"), 31);
    // These bounds keep the case meaningful: the room lies below the noise's plain stream yet
    // above what softening can reach.
    ASSERT_GT(smallLogo.size(), 1000);
    ASSERT_LT(smallLogo.size(), 2400);
    loadFirmware(smallLogo);
    const QImage noise = noisePicture(176, 144);
    // Overwrites the file at the path SetUp added, so entry 0 now holds noise.
    ASSERT_TRUE(noise.save(fx.file(QStringLiteral("pics/sunrise.bmp")), "BMP"));

    PreviewFixture::clickEntry(replaceControls().replaceList, 0);
    ASSERT_TRUE(fx.waitForPreviews());

    const EncodingPreview expected = previewLogoEncoding(
        Workspace(fx.programDirectory()), picture, *fx.window().replacePage().state().extraction, windowSettings());
    ASSERT_TRUE(expected.ready()) << logoEncodingCaption(expected, firmware).toStdString();
    // softened holds the softening the fitting applied; the caption must name it and the smallest
    // unsoftened length.
    ASSERT_TRUE(expected.softened.has_value());
    EXPECT_EQ(box()->caption(), logoEncodingCaption(expected, firmware));
    EXPECT_TRUE(box()->caption().contains(softenedFitText(*expected.softened))) << box()->caption().toStdString();
    EXPECT_TRUE(
        box()->caption().contains(QStringLiteral("不柔化最小 %1 字节").arg(expected.softened->unsoftenedLength)));
    EXPECT_TRUE(box()->showsTvPicture());
}

// A trial encoder that asks the preview to stop during its first trial.
class StoppingEncoder : public TrialEncoder {
public:
    // Holds references, so the stop source and the counter must outlive the encoder; the test
    // keeps both as locals.
    StoppingEncoder(std::stop_source& stop, int& trials)
        : stop_(stop)
        , trials_(trials)
    {}
    TrialStream encode(int) override
    {
        ++trials_;
        // Every trial asks to stop, so a second trial would show that the fitting ignored the
        // token between trials.
        stop_.request_stop();
        // Too long for any room: the fitting would go on to the next scale.
        return {QByteArray(1 << 20, '\x01'), {}};
    }

private:
    std::stop_source& stop_;
    int& trials_;
};

TEST_F(ResultPreview, AStopEndsTheTrialsEarly)
{
    std::stop_source stop;
    int trials = 0;
    LogoEncodingSettings settings = windowSettings();
    // The factory ignores the workspace and the picture and hands the preview this encoder.
    settings.makeTrialEncoder = [&](const Workspace&, const QString&) {
        return std::make_unique<StoppingEncoder>(stop, trials);
    };
    const EncodingPreview preview =
        previewLogoEncoding(Workspace(fx.programDirectory()), picture, *fx.window().replacePage().state().extraction,
                            settings, stop.get_token());
    // One trial ran, then the stop ended the fitting as Stopped.
    EXPECT_EQ(preview.status, EncodingPreviewStatus::Stopped);
    EXPECT_EQ(trials, 1) << "trials went on after the stop";

    // The stop source stays stopped, so the second call starts with its token already set.
    trials = 0;
    const EncodingPreview before =
        previewLogoEncoding(Workspace(fx.programDirectory()), picture, *fx.window().replacePage().state().extraction,
                            settings, stop.get_token());
    EXPECT_EQ(before.status, EncodingPreviewStatus::Stopped);
    EXPECT_EQ(trials, 0) << "a preview stopped before it began still encoded";
}

class ScalePreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The outer tab at index 0 is made current before the edit page's controls are used.
        fx.window().controls().outerTabs->setCurrentIndex(0);
        picture = fx.writeFile(QStringLiteral("pics/sunrise.bmp"), logoLikePicture(176, 144));
        // Entry 0 of the edit list is the logo-like picture.
        editControls().editList->setEntryChecked(editControls().editList->addEntry(picture), true);
    }
    const EditPageControls& editControls() { return fx.window().editPage().controls(); }
    PictureBox* box() { return editControls().editPicture; }

    PreviewFixture fx;
    QString picture;
};

TEST_F(ScalePreview, FollowsTheSliderWhenTurnedOn)
{
    PreviewFixture::clickEntry(editControls().editList, 0);
    // The edit page's preview starts off, so a click runs no job.
    EXPECT_FALSE(fx.window().previewsBusy()) << "off by default";
    EXPECT_FALSE(box()->showsTvPicture());

    editControls().editResultPreview->setChecked(true);
    ASSERT_TRUE(fx.waitForPreviews());
    // Scale 10 is computed directly; the caption matching it shows the slider began at 10.
    const EncodingPreview atTen = previewScaleEncoding(Workspace(fx.programDirectory()), picture, 10);
    ASSERT_TRUE(atTen.ready()) << scaleEncodingCaption(atTen).toStdString();
    EXPECT_EQ(box()->caption(), scaleEncodingCaption(atTen));
    EXPECT_EQ(box()->picture(), atTen.still.picture);
    const double theirs = ffmpegLumaPsnr(atTen.stream, atTen.encodedPicture);
    ASSERT_FALSE(std::isnan(theirs));
    EXPECT_NEAR(atTen.psnr, theirs, 0.1);

    // Moving the slider starts a new preview at the new value.
    editControls().compressionSlider->setValue(25);
    ASSERT_TRUE(fx.waitForPreviews());
    const EncodingPreview atTwentyFive = previewScaleEncoding(Workspace(fx.programDirectory()), picture, 25);
    ASSERT_TRUE(atTwentyFive.ready());
    EXPECT_EQ(box()->caption(), scaleEncodingCaption(atTwentyFive));
    EXPECT_TRUE(box()->caption().contains(QStringLiteral("压缩值 [25]")));
    // What the slider does: fewer bytes, less fidelity.
    EXPECT_LT(atTwentyFive.stream.size(), atTen.stream.size());
    EXPECT_LT(atTwentyFive.psnr, atTen.psnr);

    // Turning it off restores the picture itself at once, with no wait.
    editControls().editResultPreview->setChecked(false);
    EXPECT_FALSE(box()->showsTvPicture());
    EXPECT_TRUE(box()->caption().isEmpty());
    EXPECT_EQ(box()->picture().size(), QSize(176, 144));
}

TEST_F(ScalePreview, APictureThatIsNoPictureSaysWhy)
{
    // The bytes start with BM like a BMP file but hold no picture.
    const QString broken = fx.writeFile(QStringLiteral("pics/broken.bmp"), "BM not really");
    editControls().editList->setEntryChecked(editControls().editList->addEntry(broken), true);
    editControls().editResultPreview->setChecked(true);
    // Entry 1 is the broken file.
    PreviewFixture::clickEntry(editControls().editList, 1);
    ASSERT_TRUE(fx.waitForPreviews());
    EXPECT_TRUE(box()->caption().startsWith(QStringLiteral("无法预览压缩效果："))) << box()->caption().toStdString();
    EXPECT_TRUE(box()->caption().contains(broken));
    // No picture is shown, only the caption with the reason and the path.
    EXPECT_FALSE(box()->hasPicture());
}

}  // namespace
