// The extract command's main paths through the main window and the real
// lib02L.dll: the three tests before any work, the stream and the image kept
// in the program state, the optional .mpg and C array files byte for byte,
// several checked images, and the controls held while it runs.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "app/busypanel.h"
#include "engine/arraytext.h"
#include "extractionfixture.h"
#include "ffmpegpictures.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// A logo of 18 bytes: the 4-byte header code, 10 bytes, and the 4-byte end code that bounds it.
const QByteArray kEighteenBytes = QByteArray::fromHex("000001b3"
                                                      "0102030405060708090a"
                                                      "000001b7");

// Extraction messages are expected with an empty title, unlike the titled edit and Save As
// messages.
void expectMessage(const RecordedMessage& message, const QString& text, MessageIcon icon)
{
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.title, QString());
    EXPECT_EQ(message.icon, icon);
}

// ---- Tests before any work -------------------------------------------------

struct PreconditionCase {
    std::string name;
    int entries;      // firmware entries in the BIN list
    // For example, 0b101 checks entries 0 and 2 and leaves entry 1 unchecked.
    int checkedMask;  // bit i: entry i is checked
    int current;      // current entry, -1 for none
};

// Makes failure output show the case's name instead of its raw bytes.
void PrintTo(const PreconditionCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtractPreconditions : public ::testing::TestWithParam<PreconditionCase> {};

// Both output files are switched on and each entry holds a valid logo. Any work that was done
// would therefore leave files or state behind, and only the checked-current test can stop it.
TEST_P(ExtractPreconditions, AskForACheckedCurrentImageAndDoNothingElse)
{
    const PreconditionCase& c = GetParam();
    ExtractionFixture fx;
    fx.setWriteFiles(true, true);
    for (int i = 0; i < c.entries; ++i)
        fx.addFirmware(QStringLiteral("fw%1.bin").arg(i), packedFirmware(fillerBytes(50) + kEighteenBytes),
                       (c.checkedMask >> i) & 1);
    // An index of -1 selects no entry.
    fx.selectFirmware(c.current);

    fx.extractButton()->click();

    // The list answers "not checked" when nothing is current, so this first
    // test also stands for an empty list and for a missing selection.
    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectMessage(fx.dialogs().messages[0], QStringLiteral("请选择要提取换画面的BIN文件！"), MessageIcon::Information);
    // ROML.bin is the working file that an extraction leaves behind, so its absence shows that
    // none began.
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("ROML.bin"))));
    EXPECT_TRUE(extractedLogoOf(fx.window().replacePage().state()).isEmpty());
    EXPECT_TRUE(unpackedImageOf(fx.window().replacePage().state()).isEmpty());
    EXPECT_TRUE(extractedFirmwarePathOf(fx.window().replacePage().state()).isEmpty());
    // The selection must stay where the test put it, including -1.
    EXPECT_EQ(fx.binList()->currentIndex(), c.current);
    EXPECT_TRUE(fx.extractButton()->isEnabled());
}

// The last case shows that other checked entries do not count when the current entry is unchecked.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractPreconditions,
                         ::testing::Values(PreconditionCase{"EmptyList", 0, 0, -1},
                                           PreconditionCase{"NothingCurrent", 2, 0b11, -1},
                                           PreconditionCase{"CurrentUncheckedOthersChecked", 3, 0b101, 1}),
                         [](const auto& info) { return info.param.name; });

// ---- One image -------------------------------------------------------------

TEST(ExtractCommand, EighteenByteLogoInPackedFirmwareWithBothFiles)
{
    ExtractionFixture fx;
    fx.setWriteFiles(true, true);
    // The logo sits inside filler on both sides, so the search has to find both of its bounds.
    const QByteArray firmware = packedFirmware(fillerBytes(300) + kEighteenBytes + fillerBytes(70, 'k'));
    const QString path = fx.addFirmware(QStringLiteral("DVD_A.bin"), firmware);
    fx.selectFirmware(0);
    // The bar as the image's message finds it: full at the logo's byte count.
    QPair<int, int> barAtMessage{-1, -1};
    // Records the bar when the image's message appears, before the command ends.
    fx.dialogs().onMessage = [&](const RecordedMessage&) {
        barAtMessage = {fx.window().controls().progressBar->value(), fx.window().controls().progressBar->maximum()};
    };

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectMessage(fx.dialogs().messages[0], QStringLiteral("取DVD_A画面成功"), MessageIcon::Information);

    const ReplacePageState& state = fx.window().replacePage().state();
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(extractedLogoOf(state).toHex(), kEighteenBytes.toHex());
    // The expected unpacked image comes from the fixture, not from the command's own output.
    const QByteArray unpacked = unpackedFormOf(firmware);
    ASSERT_FALSE(unpacked.isEmpty());
    EXPECT_EQ(unpackedImageOf(state), unpacked);
    EXPECT_EQ(extractedFirmwarePathOf(state), path);
    // The working file stays for the replacement to delete.
    EXPECT_EQ(ExtractionFixture::readFile(fx.file(QStringLiteral("ROML.bin"))), unpacked);

    EXPECT_EQ(ExtractionFixture::readFile(fx.streamFile(QStringLiteral("DVD_A"))).toHex(), kEighteenBytes.toHex());
    const QByteArray arrayText = ExtractionFixture::readFile(fx.arrayFile(QStringLiteral("DVD_A")));
    // "DVDTitle []" is the array name used when the edit box is left as it is.
    EXPECT_EQ(arrayText, buildArrayText(kEighteenBytes, "DVDTitle []", {}));
    // The 18 bytes fill 14 elements on the first row. The last 4 and the closing 0x00 make the
    // second.
    EXPECT_TRUE(arrayText.contains("const unsigned char DVDTitle [] = {\r\n"
                                   "0x00,0x00,0x01,0xB3,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0A,\r\n"
                                   "0x00,0x00,0x01,0xB7,0x00\r\n};"));

    EXPECT_TRUE(fx.window().controls().busyPanel->isHidden());
    // The bar is full at the logo's length of 18 bytes.
    EXPECT_EQ(barAtMessage, (QPair<int, int>{18, 18}));
    // A C array was written: the bar stays at its maximum after the command.
    EXPECT_EQ(fx.window().controls().progressBar->maximum(), 18);
    EXPECT_EQ(fx.window().controls().progressBar->value(), 18);
    EXPECT_EQ(fx.binList()->currentIndex(), 0);
}

TEST(ExtractCommand, RawImageWithSpaceInItsNameAndTheArrayNameOfTheEditBox)
{
    ExtractionFixture fx;
    fx.setWriteFiles(true, true);
    // The name from the edit box is used as typed, with no space inserted before the brackets.
    fx.control<QLineEdit>("数组名_编辑框")->setText(QStringLiteral("BootLogo[]"));
    const QByteArray logo = logoStream(2000);
    const QByteArray image = fillerBytes(4096) + logo + fillerBytes(999, 'q');
    // A raw image, not a packed one. The file name's space carries into the message and the output
    // file names.
    fx.addFirmware(QStringLiteral("my fw.bin"), image);
    fx.selectFirmware(0);

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectMessage(fx.dialogs().messages[0], QStringLiteral("取my fw画面成功"), MessageIcon::Information);
    // lib02L.dll passes a raw image through unchanged.
    EXPECT_EQ(unpackedImageOf(fx.window().replacePage().state()), image);
    EXPECT_EQ(extractedLogoOf(fx.window().replacePage().state()), logo);
    EXPECT_EQ(ExtractionFixture::readFile(fx.streamFile(QStringLiteral("my fw"))), logo);
    EXPECT_EQ(ExtractionFixture::readFile(fx.arrayFile(QStringLiteral("my fw"))),
              buildArrayText(logo, "BootLogo[]", {}));
}

struct FileChoiceCase {
    std::string name;
    bool cArray;
    bool mpg;
};

void PrintTo(const FileChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtractFileChoice : public ::testing::TestWithParam<FileChoiceCase> {};

TEST_P(ExtractFileChoice, WritesOnlyTheFilesAskedForAndAlwaysReportsSuccess)
{
    const FileChoiceCase& c = GetParam();
    ExtractionFixture fx;
    fx.setWriteFiles(c.cArray, c.mpg);
    const QByteArray logo = logoStream(40);
    fx.addFirmware(QStringLiteral("DVD_B.bin"), packedFirmware(fillerBytes(10) + logo));
    fx.selectFirmware(0);
    // Presetting the bar to 7 of 1000 lets the test see whether the command moved it.
    fx.window().controls().progressBar->setRange(0, 1000);
    fx.window().controls().progressBar->setValue(7);
    int barAtMessage = -1;
    fx.dialogs().onMessage = [&](const RecordedMessage&) {
        barAtMessage = fx.window().controls().progressBar->value();
    };

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectMessage(fx.dialogs().messages[0], QStringLiteral("取DVD_B画面成功"), MessageIcon::Information);
    EXPECT_EQ(QFile::exists(fx.arrayFile(QStringLiteral("DVD_B"))), c.cArray);
    EXPECT_EQ(QFile::exists(fx.streamFile(QStringLiteral("DVD_B"))), c.mpg);
    // Only the C array writer moves the progress bar and leaves it full;
    // without a C array the end of the command empties it.
    EXPECT_EQ(barAtMessage, c.cArray ? int(logo.size()) : 7);
    EXPECT_EQ(fx.window().controls().progressBar->value(),
              c.cArray ? int(logo.size()) : fx.window().controls().progressBar->minimum());
    EXPECT_TRUE(fx.window().controls().busyPanel->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtractFileChoice,
                         ::testing::Values(FileChoiceCase{"Neither", false, false},
                                           FileChoiceCase{"CArrayOnly", true, false},
                                           FileChoiceCase{"MpgOnly", false, true}, FileChoiceCase{"Both", true, true}),
                         [](const auto& info) { return info.param.name; });

TEST(ExtractCommand, EndCodeBeforeHeaderCodeGivesEmptyStreamAndEmptyFiles)
{
    ExtractionFixture fx;
    fx.setWriteFiles(true, true);
    // A previous extraction is planted so the test shows that it is replaced. The path changes and
    // the logo becomes empty.
    fx.window().replacePage().state().extraction =
        lumvo::jobs::ExtractedFirmware{QStringLiteral("earlier.bin"), "earlier image", "earlier logo"};
    // An end code stands before the logo's header code, so the logo found between them is empty.
    const QByteArray image = fillerBytes(20) + QByteArray::fromHex("000001b7") + fillerBytes(8) + logoStream(30);
    const QString path = fx.addFirmware(QStringLiteral("odd.bin"), packedFirmware(image));
    fx.selectFirmware(0);

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectMessage(fx.dialogs().messages[0], QStringLiteral("取odd画面成功"), MessageIcon::Information);
    EXPECT_TRUE(extractedLogoOf(fx.window().replacePage().state()).isEmpty());
    EXPECT_EQ(extractedFirmwarePathOf(fx.window().replacePage().state()), path);
    EXPECT_FALSE(unpackedImageOf(fx.window().replacePage().state()).isEmpty());
    ASSERT_TRUE(QFile::exists(fx.streamFile(QStringLiteral("odd"))));
    // The .mpg is still written, with zero bytes.
    EXPECT_EQ(QFileInfo(fx.streamFile(QStringLiteral("odd"))).size(), 0);
    const QByteArray arrayText = ExtractionFixture::readFile(fx.arrayFile(QStringLiteral("odd")));
    // The empty logo gives a declaration that holds only the closing 0x00.
    EXPECT_TRUE(arrayText.endsWith("const unsigned char DVDTitle [] = {\r\n0x00\r\n};\r\n"));
}

TEST(ExtractCommand, FfmpegStreamComesOutWholeFromPackedFirmware)
{
    ExtractionFixture fx;
    // A stream no code of ours wrote, which holds other start codes (group,
    // picture, slices) between the two that bound it.
    const QByteArray logo = ffmpegLogoStream(fx.programDirectory(), QStringLiteral("96x64"), 5);
    ASSERT_FALSE(logo.isEmpty()) << "ffmpeg could not make a stream";
    ASSERT_TRUE(logo.startsWith(QByteArray::fromHex("000001b3")));
    // More than the header and end codes: the stream holds further start codes, and none of them
    // may end the search early.
    ASSERT_GT(logo.count(QByteArray::fromHex("000001")), 3);
    fx.setWriteFiles(true, true);
    // The logo sits far into the image, after a long run of filler.
    const QByteArray firmware = packedFirmware(fillerBytes(65536) + logo + fillerBytes(4000, 'A'));
    fx.addFirmware(QStringLiteral("DVD_FF.bin"), firmware);
    fx.selectFirmware(0);

    fx.extractButton()->click();

    EXPECT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取DVD_FF画面成功")});
    EXPECT_EQ(extractedLogoOf(fx.window().replacePage().state()), logo);
    EXPECT_EQ(unpackedImageOf(fx.window().replacePage().state()), unpackedFormOf(firmware));
    EXPECT_EQ(ExtractionFixture::readFile(fx.streamFile(QStringLiteral("DVD_FF"))), logo);
    EXPECT_EQ(ExtractionFixture::readFile(fx.arrayFile(QStringLiteral("DVD_FF"))),
              buildArrayText(logo, "DVDTitle []", {}));
}

// ---- Several images ----------------------------------------------------------

TEST(ExtractCommand, TwoCheckedImagesBothReportedAndTheSecondWins)
{
    ExtractionFixture fx;
    fx.setWriteFiles(false, true);
    const QByteArray firstLogo = logoStream(100, 0x21);
    const QByteArray secondLogo = logoStream(60, 0x41);
    const QByteArray firstImage = packedFirmware(fillerBytes(500) + firstLogo);
    const QByteArray secondImage = packedFirmware(secondLogo + fillerBytes(800, 'm'));
    fx.addFirmware(QStringLiteral("first.bin"), firstImage);
    // Unchecked entries are placed between and after the checked ones. Extraction has to skip them
    // without writing their files.
    fx.addFirmware(QStringLiteral("skipped.bin"), packedFirmware(logoStream(5)), false);
    const QString secondPath = fx.addFirmware(QStringLiteral("second.bin"), secondImage);
    fx.addFirmware(QStringLiteral("last-unchecked.bin"), packedFirmware(logoStream(7)), false);
    fx.selectFirmware(0);

    fx.extractButton()->click();

    // Each checked image gets its own success message, in list order.
    EXPECT_EQ(fx.dialogs().messageTexts(),
              (QStringList{QStringLiteral("取first画面成功"), QStringLiteral("取second画面成功")}));
    const ReplacePageState& state = fx.window().replacePage().state();
    EXPECT_EQ(extractedLogoOf(state), secondLogo);
    EXPECT_EQ(unpackedImageOf(state), unpackedFormOf(secondImage));
    EXPECT_EQ(extractedFirmwarePathOf(state), secondPath);
    // The current entry follows the last image extracted, which is row 2.
    EXPECT_EQ(fx.binList()->currentIndex(), 2);
    EXPECT_EQ(ExtractionFixture::readFile(fx.streamFile(QStringLiteral("first"))), firstLogo);
    EXPECT_EQ(ExtractionFixture::readFile(fx.streamFile(QStringLiteral("second"))), secondLogo);
    EXPECT_FALSE(QFile::exists(fx.streamFile(QStringLiteral("skipped"))));
    EXPECT_FALSE(QFile::exists(fx.streamFile(QStringLiteral("last-unchecked"))));
}

// ---- Controls while the command runs -----------------------------------------

TEST(ExtractCommand, CommandControlsHeldWhileRunningAndGivenBackAfterwards)
{
    ExtractionFixture fx;
    // Only the C array writer is on, because the busy panel is watched while that writer runs.
    fx.setWriteFiles(true, false);
    fx.addFirmware(QStringLiteral("DVD_C.bin"), packedFirmware(logoStream(3000)));
    fx.selectFirmware(0);
    const ShellControls& c = fx.window().controls();
    const EditPageControls& editControls = fx.window().editPage().controls();
    const ReplacePageControls& replaceControls = fx.window().replacePage().controls();

    // The C array writer pumps events; a zero timer looks at the window then.
    struct Seen {
        bool busyPanelShown = false;
        QString message;
        QString title;
        bool anyCommandEnabled = false;
        bool cancelEnabled = false;
    } seen;
    // A zero-interval timer fires whenever events are pumped, and so it can inspect the window
    // during the command.
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Only the first time the panel is seen shown is recorded. Later ticks leave those values
        // alone.
        if (c.busyPanel->isHidden() || seen.busyPanelShown)
            return;
        seen.busyPanelShown = true;
        seen.message = c.busyPanel->message();
        seen.title = c.busyPanel->title();
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 replaceControls.extractButton, replaceControls.replaceButton, editControls.editButton,
                 replaceControls.binList, replaceControls.replaceList, editControls.editList,
                 replaceControls.writeCArray, replaceControls.writeMpg, c.outerTabs->tabBar()})
            seen.anyCommandEnabled |= widget->isEnabled();
        // The menu actions must be held as well as the widgets.
        for (QAction* action : {c.openFileAction, c.openDirectoryAction, c.clearListAction, c.deleteEntryAction})
            seen.anyCommandEnabled |= action->isEnabled();
        // Cancel is the one control that must stay enabled while the command runs.
        seen.cancelEnabled = c.busyPanel->cancelButton()->isEnabled();
    });
    probe.start();

    fx.extractButton()->click();
    // Stopped at once, so that the probe cannot record anything after the command.
    probe.stop();

    ASSERT_TRUE(seen.busyPanelShown);
    EXPECT_EQ(seen.message, QStringLiteral("正在写出“Lumvo_DVD_C.c”文件,请稍候..."));
    EXPECT_EQ(seen.title, QStringLiteral("Lumvo v5.0 for 8202L"));
    EXPECT_FALSE(seen.anyCommandEnabled);
    EXPECT_TRUE(seen.cancelEnabled);

    // After the command, no batch is left running and every control has been given back.
    EXPECT_FALSE(fx.window().frame().batchRunning());
    EXPECT_TRUE(c.busyPanel->isHidden());
    for (QWidget* widget : std::initializer_list<QWidget*>{replaceControls.extractButton, replaceControls.replaceButton,
                                                           editControls.editButton, replaceControls.binList,
                                                           replaceControls.writeCArray, c.outerTabs->tabBar()})
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_TRUE(c.openFileAction->isEnabled());
    EXPECT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取DVD_C画面成功")});
}

TEST(ExtractCommand, ControlsHeldWhileAMessageIsShownAndGivenBackAfterAFailure)
{
    ExtractionFixture fx;
    // Filler alone holds no logo, so the extraction fails with one message.
    fx.addFirmware(QStringLiteral("nologo.bin"), packedFirmware(fillerBytes(64)));
    fx.selectFirmware(0);
    const ReplacePageControls& replaceControls = fx.window().replacePage().controls();
    bool extractEnabledDuringMessage = true;
    // Reads the controls while the failure message is shown. Either control being enabled counts
    // as a failure.
    fx.dialogs().onMessage = [&](const RecordedMessage&) {
        extractEnabledDuringMessage =
            replaceControls.extractButton->isEnabled() || replaceControls.binList->isEnabled();
    };

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_FALSE(extractEnabledDuringMessage);
    // The controls come back after a failure as well as after a success.
    EXPECT_TRUE(replaceControls.extractButton->isEnabled());
    EXPECT_TRUE(replaceControls.binList->isEnabled());
}

}  // namespace
