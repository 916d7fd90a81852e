// The edit batch's main paths: the slider's value reaching the parameter
// file, the default save folder, pictures missing on disk, and the first
// test on the current item. Stand-in encoders copy the PPM as the stream, so
// every C array file can be traced back to its picture.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include "app/busypanel.h"
#include "editingfixture.h"
#include "widgets/checklistbox.h"
#include "widgets/picturebox.h"

using namespace lumvo::widgets;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// The title that every message box in these tests carries.
const QString kTitle = QStringLiteral("Lumvo v5.0 for 8202L");

// Returns the first line that starts with the keyword, trimmed of surrounding whitespace
// (including a carriage return if lines end in one); empty when no line matches.
QByteArray parameterLine(const QByteArray& parameters, const QByteArray& keyword)
{
    for (const QByteArray& line : parameters.split('\n'))
        if (line.startsWith(keyword))
            return line.trimmed();
    return {};
}

TEST(EditSlider, PositionTwentyGoesToCaptionStateAndNextParameterFile)
{
    EditingFixture fx;
    fx.addPicture(QStringLiteral("logo.bmp"), pictureFileBytes(32, 16, "BMP"));
    fx.editList()->setCurrentIndexQuietly(0);

    // Setting the slider alone updates the page state and the group box title before any click.
    fx.control<QSlider>("编辑_滑块条")->setValue(20);
    EXPECT_EQ(fx.window().editPage().state().compressionValue, 20);
    EXPECT_EQ(fx.control<QGroupBox>("压缩值_分组框")->title(), QStringLiteral("压缩值 [20]"));

    fx.editButton()->click();
    const QByteArray parameters = EditingFixture::readFile(fx.file(QStringLiteral("Mpgcfg.ini")));
    // The click writes the parameter file, with the slider's value as IQSCALE and the current
    // picture's width x height as YUV_SIZE.
    EXPECT_EQ(parameterLine(parameters, "IQSCALE"), QByteArray("IQSCALE            20"));
    EXPECT_EQ(parameterLine(parameters, "YUV_SIZE"), QByteArray("YUV_SIZE           32x16"));
}

TEST(EditBatch, EmptySaveDirectoryWritesIntoTitleAndKeepsThatFolder)
{
    EditingFixture fx;
    const QByteArray picture = pictureFileBytes(24, 16, "BMP");
    fx.addPicture(QStringLiteral("logo.bmp"), picture);
    fx.editList()->setCurrentIndexQuietly(0);
    auto* label = fx.control<QLabel>("保存文件_标签");
    const QString labelBefore = label->text();
    const QString settingsPath = fx.file(QStringLiteral("Lumvo.ini"));
    const bool settingsExisted = QFile::exists(settingsPath);
    const QByteArray settingsBefore = EditingFixture::readFile(settingsPath);
    // An empty save folder makes the batch fall back to D/TITLE/.
    fx.window().editPage().state().saveDirectory.clear();

    fx.editButton()->click();

    const QString titleFolder = fx.programDirectory() + QDir::separator() + QStringLiteral("TITLE") + QDir::separator();
    // The fallback folder is kept in the page state with its trailing separator.
    EXPECT_EQ(fx.window().editPage().state().saveDirectory, titleFolder);
    const QByteArray text = EditingFixture::readFile(titleFolder + QStringLiteral("Lumvo_logo.c"));
    EXPECT_EQ(arrayBytesOf(text), ppmOfPicture(picture));
    EXPECT_EQ(fx.window().editPage().state().lastArrayText, text);
    // The fallback is neither shown in the label nor written to Lumvo.ini, whether or not that
    // file existed.
    EXPECT_EQ(label->text(), labelBefore);
    EXPECT_EQ(QFile::exists(settingsPath), settingsExisted);
    EXPECT_EQ(EditingFixture::readFile(settingsPath), settingsBefore);
    // Exactly one message: the success notice, with no warnings.
    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_EQ(fx.dialogs().messages[0].text, QStringLiteral("文件编辑成功！"));
    EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Information);
}

TEST(EditBatch, ThreeCheckedWithTheSecondMissing)
{
    EditingFixture fx;
    const QString saveFolder = fx.file(QStringLiteral("out")) + QDir::separator();
    QDir().mkpath(saveFolder);
    fx.window().editPage().state().saveDirectory = saveFolder;
    // Set only to show that the batch leaves it untouched.
    fx.window().state().selectedPictureName = QStringLiteral("chosen.bmp");
    const QByteArray first = pictureFileBytes(16, 16, "BMP");
    const QByteArray third = pictureFileBytes(40, 24, "JPEG");
    fx.addPicture(QStringLiteral("first.bmp"), first);
    // Added as checked but never written, so the second of the three entries fails.
    const QString missing = fx.addMissingPicture(QStringLiteral("second.bmp"));
    fx.addPicture(QStringLiteral("third.jpg"), third);
    fx.editList()->setCurrentIndexQuietly(0);

    auto* panel = fx.control<BusyPanel>("提示框_画板");
    QString panelMessageAtError;
    bool panelShownAtError = false;
    // Captures the panel at the first message only. The handler clears itself, so the summary that
    // follows is not looked at.
    fx.dialogs().onMessage = [&](const RecordedMessage&) {
        panelShownAtError = !panel->isHidden();
        panelMessageAtError = panel->message();
        fx.dialogs().onMessage = nullptr;
    };

    fx.editButton()->click();

    // The missing picture is told at once; the batch ends with a summary that
    // names it, not with the success message.
    QStringList expected = {QStringLiteral("“") + missing + QStringLiteral("”文件不存在！"),
                            QStringLiteral("编辑文件结束：3 个文件中 2 个成功，1 个失败。")};
    // Order matters: the missing-file error comes while the batch runs and the summary after it,
    // counting 3 checked, 2 done and 1 failed.
    EXPECT_EQ(fx.dialogs().messageHeadlines(), expected);
    ASSERT_EQ(fx.dialogs().messages.size(), 2);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(fx.dialogs().messages[1].icon, MessageIcon::Warning);
    // The summary's line names the missing file once.
    EXPECT_TRUE(fx.dialogs().messages[1].text.endsWith(QStringLiteral("\n“") + missing + QStringLiteral("”文件不存在")))
        << fx.dialogs().messages[1].text.toStdString();
    // The summary's headline holds only counts, so the missing name appears just once, in its
    // reason line.
    EXPECT_EQ(fx.dialogs().messages[1].text.count(missing), 1) << fx.dialogs().messages[1].text.toStdString();
    EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
    // A message box never opens over the busy panel.
    EXPECT_FALSE(panelShownAtError);

    EXPECT_EQ(arrayBytesOf(EditingFixture::readFile(saveFolder + QStringLiteral("Lumvo_first.c"))),
              ppmOfPicture(first));
    // There is no array file for the missing picture, and the encoder ran only for the two
    // pictures present.
    EXPECT_FALSE(QFile::exists(saveFolder + QStringLiteral("Lumvo_second.c")));
    const QByteArray thirdText = EditingFixture::readFile(saveFolder + QStringLiteral("Lumvo_third.c"));
    EXPECT_EQ(arrayBytesOf(thirdText), ppmOfPicture(third));
    // The last text kept is that of the third picture, the last one encoded.
    EXPECT_EQ(fx.window().editPage().state().lastArrayText, thirdText);
    EXPECT_EQ(fx.encoderRunCount(), 2);
    // The progress bar is empty again once the command has ended.
    const auto* progressBar = fx.control<QProgressBar>("进度条1");
    EXPECT_EQ(progressBar->value(), progressBar->minimum());

    // Left behind: the last picture processed selected and shown, the panel
    // hidden, the batch free to run again; the selection name untouched.
    EXPECT_EQ(fx.editList()->currentIndex(), 2);
    // The third picture is 40x24, so this size shows that it is the one displayed, not the 16x16
    // first picture.
    EXPECT_EQ(fx.control<PictureBox>("编辑画面_图片框")->picture().size(), QSize(40, 24));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(fx.window().state().keepRunning, 1);
    EXPECT_EQ(fx.window().state().selectedPictureName, QStringLiteral("chosen.bmp"));
    EXPECT_EQ(fx.window().editPage().state().saveDirectory, saveFolder);
    EXPECT_TRUE(fx.editButton()->isEnabled());
    EXPECT_FALSE(fx.window().frame().batchRunning());
}

// The first test of the batch: the current item must be checked. With no
// current item the list answers "not checked", so the user is asked too.
struct CurrentItemCase {
    // Used as the suffix of the generated test name.
    const char* name;
    // The row made current before the click; -1 leaves no current item.
    int currentIndex;
};

class EditFirstTest : public ::testing::TestWithParam<CurrentItemCase> {};

TEST_P(EditFirstTest, WarnsOnlyButWritesTheParameterFile)
{
    EditingFixture fx;
    // Cleared so the test can show that a refused batch does not fill in the TITLE fallback,
    // unlike a run that goes ahead.
    fx.window().editPage().state().saveDirectory.clear();
    fx.control<QSlider>("编辑_滑块条")->setValue(7);
    // Row 0 is checked and row 1 is not, and their sizes differ so that YUV_SIZE shows which
    // picture the parameters came from.
    fx.addPicture(QStringLiteral("checked.bmp"), pictureFileBytes(16, 16, "BMP"), true);
    fx.addPicture(QStringLiteral("unchecked.bmp"), pictureFileBytes(48, 32, "BMP"), false);
    fx.editList()->setCurrentIndexQuietly(GetParam().currentIndex);
    bool buttonEnabledDuringMessage = true;
    // Records whether the edit button was disabled while the warning was up.
    fx.dialogs().onMessage = [&](const RecordedMessage&) { buttonEnabledDuringMessage = fx.editButton()->isEnabled(); };

    fx.editButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_EQ(fx.dialogs().messages[0].text, QStringLiteral("请选择要编辑画面的文件！"));
    EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Warning);
    const QByteArray parameters = EditingFixture::readFile(fx.file(QStringLiteral("Mpgcfg.ini")));
    EXPECT_EQ(parameterLine(parameters, "IQSCALE"), QByteArray("IQSCALE            7"));
    // YUV_SIZE follows the current item: 48x32 for the unchecked row 1, and 0x0 when there is no
    // current item.
    EXPECT_EQ(parameterLine(parameters, "YUV_SIZE"), GetParam().currentIndex == 1
                                                         ? QByteArray("YUV_SIZE           48x32")
                                                         : QByteArray("YUV_SIZE           0x0"));
    // No encoder run, no PPM and an empty TITLE folder: the batch stopped right after writing the
    // parameter file.
    EXPECT_EQ(fx.encoderRunCount(), 0);
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("Lumvo.PPM"))));
    EXPECT_TRUE(QDir(fx.file(QStringLiteral("TITLE"))).isEmpty());
    EXPECT_TRUE(fx.window().editPage().state().saveDirectory.isEmpty());
    EXPECT_TRUE(fx.window().editPage().state().lastArrayText.isEmpty());
    EXPECT_TRUE(fx.control<BusyPanel>("提示框_画板")->isHidden());
    // Disabled while the message was showing, then enabled again after it.
    EXPECT_FALSE(buttonEnabledDuringMessage);
    EXPECT_TRUE(fx.editButton()->isEnabled());
}

// Test names come from each case's name, e.g.
// Cases/EditFirstTest.WarnsOnlyButWritesTheParameterFile/CurrentUnchecked.
INSTANTIATE_TEST_SUITE_P(Cases, EditFirstTest,
                         ::testing::Values(CurrentItemCase{"CurrentUnchecked", 1},
                                           CurrentItemCase{"NoCurrentItem", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The array name as typed: a bare name gets " []" so the file compiles; a
// name no compiler accepts is refused before anything is encoded.
TEST(EditBatchArrayName, ABareNameIsCompletedAndAnInvalidOneRefused)
{
    EditingFixture fx;
    const QString saveFolder = fx.file(QStringLiteral("out")) + QDir::separator();
    QDir().mkpath(saveFolder);
    fx.window().editPage().state().saveDirectory = saveFolder;
    fx.addPicture(QStringLiteral("logo.bmp"), pictureFileBytes(16, 16, "BMP"));
    fx.editList()->setCurrentIndexQuietly(0);
    auto* arrayName = fx.control<QLineEdit>("数组名_编辑框");

    // A name without brackets gets " []" appended in the array declaration.
    arrayName->setText(QStringLiteral("my_logo"));
    fx.editButton()->click();
    EXPECT_TRUE(EditingFixture::readFile(saveFolder + QStringLiteral("Lumvo_logo.c"))
                    .contains("const unsigned char my_logo [] = {\r\n"));
    EXPECT_EQ(fx.encoderRunCount(), 1);

    // Messages from the first run are dropped, so the count below holds only the refusal.
    fx.dialogs().messages.clear();
    // The space makes this name invalid as a C identifier.
    arrayName->setText(QStringLiteral("my logo"));
    fx.editButton()->click();
    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("数组名“my logo”不是有效的C数组名！")});
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(fx.encoderRunCount(), 1) << "nothing is encoded for a refused name";
    // The button is usable again after the refusal.
    EXPECT_TRUE(fx.editButton()->isEnabled());
}

}  // namespace
