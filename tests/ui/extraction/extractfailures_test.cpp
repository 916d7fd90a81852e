// The extract command when an image cannot be extracted or its files cannot
// be written: images without a logo, unpackers that fail (a stale ROML.bin
// must never be searched in their place), and output files that cannot be
// written, each told in its own message while the state keeps what it held.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/busypanel.h"
#include "extractionfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// The earlier values differ from anything a case writes, so expectEarlierExtractionKept can tell
// whether a failed command overwrote any part of the state.
const QByteArray kEarlierLogo = "logo of an earlier extraction";
const QByteArray kEarlierImage = "image of an earlier extraction";
const QString kEarlierFirmware = QStringLiteral("/earlier/firmware.bin");

// Writes straight into the replace page's state, as a successful earlier extract would. Callers do
// this before the click, so a failure must leave these values in place.
void presetEarlierExtraction(ExtractionFixture& fx)
{
    ReplacePageState& state = fx.window().replacePage().state();
    state.extraction = lumvo::jobs::ExtractedFirmware{kEarlierFirmware, kEarlierImage, kEarlierLogo};
}

void expectEarlierExtractionKept(ExtractionFixture& fx)
{
    // All three parts are compared, so a command that replaced only the logo, only the image or
    // only the path is still caught.
    const ReplacePageState& state = fx.window().replacePage().state();
    EXPECT_EQ(extractedLogoOf(state), kEarlierLogo);
    EXPECT_EQ(unpackedImageOf(state), kEarlierImage);
    EXPECT_EQ(extractedFirmwarePathOf(state), kEarlierFirmware);
}

// The failure names the image, and the reason follows on a line of its own.
void expectFailureMessage(const RecordedMessage& message, const QString& path)
{
    const QStringList lines = message.text.split(QLatin1Char('\n'));
    // Exactly two lines: the headline and the reason. A reason holding its own line break would
    // fail here.
    ASSERT_EQ(lines.size(), 2) << message.text.toStdString();
    // The headline holds the full path returned by addFirmware. Success messages use only the base
    // name, for example "取a画面成功" for BIN/a.bin.
    EXPECT_EQ(lines[0], QStringLiteral("取") + path + QStringLiteral("画面失败"));
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_EQ(message.title, QString());
    EXPECT_EQ(message.icon, MessageIcon::Error);
}

// ---- Images without a logo --------------------------------------------------

struct MissingCodeCase {
    // Shown as the test name's suffix and by PrintTo, in place of the raw bytes.
    std::string name;
    QByteArray body;
};

// Lets gtest print a failing case by its name rather than dumping the QByteArray.
void PrintTo(const MissingCodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtractWithoutLogo : public ::testing::TestWithParam<MissingCodeCase> {};

TEST_P(ExtractWithoutLogo, FailsWithTheFullPathAndChangesNothing)
{
    ExtractionFixture fx;
    // Both outputs are asked for, so any file written for a failed image would show up in the
    // checks below.
    fx.setWriteFiles(true, true);
    presetEarlierExtraction(fx);
    // The body is put in a packed container, so the unpacker succeeds and the failure can only
    // come from the logo search.
    const QString path = fx.addFirmware(QStringLiteral("DVD_N.bin"), packedFirmware(GetParam().body));
    fx.selectFirmware(0);

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectFailureMessage(fx.dialogs().messages[0], path);
    // The reason line names both MPEG-1 codes that must be found.
    EXPECT_TRUE(fx.dialogs().messages[0].text.endsWith(QStringLiteral("固件中没有找到画面（MPEG-1 序列头或结束码）")));
    expectEarlierExtractionKept(fx);
    EXPECT_FALSE(QFile::exists(fx.arrayFile(QStringLiteral("DVD_N"))));
    EXPECT_FALSE(QFile::exists(fx.streamFile(QStringLiteral("DVD_N"))));
}

// Header code alone, end code alone, a 00 00 01 prefix that is neither code, and an empty body
// each fail the search. The case name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractWithoutLogo,
    ::testing::Values(
        MissingCodeCase{"OnlyHeaderCode", fillerBytes(40) + QByteArray::fromHex("000001b3") + fillerBytes(40)},
        MissingCodeCase{"OnlyEndCode", fillerBytes(40) + QByteArray::fromHex("000001b7") + fillerBytes(40)},
        MissingCodeCase{"NeitherCode", fillerBytes(40) + QByteArray::fromHex("000001b5000001") + fillerBytes(40)},
        MissingCodeCase{"EmptyBody", QByteArray()}),
    [](const auto& info) { return info.param.name; });

// Current index 1 still yields messages for a, b and c in list order. Every checked entry is
// processed, not only the current one, and b's failure does not stop c.
TEST(ExtractFailures, AFailedImageBetweenTwoGoodOnesIsToldAndPassedOver)
{
    ExtractionFixture fx;
    // The seed 0x31 makes this logo's bytes differ from a's, so the state check can tell the two
    // apart.
    const QByteArray lastLogo = logoStream(33, 0x31);
    fx.addFirmware(QStringLiteral("a.bin"), packedFirmware(logoStream(12)));
    const QString brokenPath = fx.addFirmware(QStringLiteral("b.bin"), packedFirmware(fillerBytes(90)));
    // Nine filler bytes put c's logo away from offset 0, so the search must scan for it.
    const QString lastPath = fx.addFirmware(QStringLiteral("c.bin"), packedFirmware(fillerBytes(9) + lastLogo));
    fx.selectFirmware(1);

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 3);
    EXPECT_EQ(fx.dialogs().messages[0].text, QStringLiteral("取a画面成功"));
    expectFailureMessage(fx.dialogs().messages[1], brokenPath);
    EXPECT_EQ(fx.dialogs().messages[2].text, QStringLiteral("取c画面成功"));
    // a's result is replaced by c's. b's failure in between changed nothing, so the last success
    // is what the state holds.
    EXPECT_EQ(extractedLogoOf(fx.window().replacePage().state()), lastLogo);
    EXPECT_EQ(extractedFirmwarePathOf(fx.window().replacePage().state()), lastPath);
}

// ---- Unpackers that fail, with an earlier ROML.bin lying in D ---------------

struct UnpackerCase {
    // Both the test name and PrintTo use it.
    std::string name;
    std::function<void(ExtractionFixture&)> install;  // leaves the real tool when empty
    QByteArray firmware;
};

void PrintTo(const UnpackerCase& c, std::ostream* out)
{
    *out << c.name;
}

QByteArray firmwareWithBadChecksum()
{
    QByteArray packed = packedFirmware(fillerBytes(200) + logoStream(20));
    // Flipping one bit of the stored value leaves it one bit away from what packedFirmware
    // computed, so the real unpacker rejects the container.
    packed[0x40] = char(packed[0x40] ^ 0x01);  // CRC-32 of the unpacked body
    return packed;
}

class ExtractWithFailingUnpacker : public ::testing::TestWithParam<UnpackerCase> {};

TEST_P(ExtractWithFailingUnpacker, NeverSearchesAnEarlierRomlInstead)
{
    const UnpackerCase& c = GetParam();
    ExtractionFixture fx;
    fx.setWriteFiles(true, true);
    // Runs before ROML.bin is written. For UnpackerMissing this removes lib02L.dll before the
    // command looks for it.
    if (c.install)
        c.install(fx);
    presetEarlierExtraction(fx);
    // Another firmware's unpacked image, logo and all, left by an earlier run.
    fx.writeFile(QStringLiteral("ROML.bin"), fillerBytes(30) + logoStream(25));
    // The firmware comes from the case: packed for the real tool, a raw logo stream for the
    // scripts.
    const QString path = fx.addFirmware(QStringLiteral("DVD_F.bin"), c.firmware);
    fx.selectFirmware(0);

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectFailureMessage(fx.dialogs().messages[0], path);
    expectEarlierExtractionKept(fx);
    // The stale ROML.bin is gone and no new one was left, so the command cleared the working file
    // before running the unpacker.
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("ROML.bin"))));
    EXPECT_FALSE(QFile::exists(fx.streamFile(QStringLiteral("DVD_F"))));
    EXPECT_FALSE(QFile::exists(fx.arrayFile(QStringLiteral("DVD_F"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractWithFailingUnpacker,
    ::testing::Values(UnpackerCase{"RealToolRefusesBadChecksum", {}, firmwareWithBadChecksum()},
                      UnpackerCase{"RealToolRefusesTruncatedContainer", {}, packedFirmware(logoStream(300)).left(0x90)},
                      UnpackerCase{"StandInFailsWithoutOutput",
                                   [](ExtractionFixture& fx) { fx.installStandInUnpacker("exit 1\n"); },
                                   logoStream(10)},
                      UnpackerCase{"StandInSucceedsWithoutOutput",
                                   [](ExtractionFixture& fx) { fx.installStandInUnpacker("exit 0\n"); },
                                   logoStream(10)},
                      UnpackerCase{"UnpackerMissing",
                                   [](ExtractionFixture& fx) { QFile::remove(fx.file(QStringLiteral("lib02L.dll"))); },
                                   logoStream(10)}),
    [](const auto& info) { return info.param.name; });

// The script logs each argument on its own line and copies its input to its output. A raw image
// therefore comes back unchanged, and the logo is found after 5 filler bytes.
TEST(ExtractFailures, AnotherUnpackerWithTheSameContractIsRunWithItsArguments)
{
    ExtractionFixture fx;
    // Logs its arguments and copies its input, as lib02L.dll does for a raw image.
    fx.installStandInUnpacker("printf '%s\\n' \"$@\" > unpacker-arguments.log\ncp \"$2\" \"$3\"\n");
    const QByteArray logo = logoStream(77);
    const QString path = fx.addFirmware(QStringLiteral("with space.bin"), fillerBytes(5) + logo);
    fx.selectFirmware(0);

    fx.extractButton()->click();

    EXPECT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取with space画面成功")});
    EXPECT_EQ(extractedLogoOf(fx.window().replacePage().state()), logo);
    const QByteArray arguments = ExtractionFixture::readFile(fx.file(QStringLiteral("unpacker-arguments.log")));
    // Three arguments are expected: 0x70, the firmware path and D's ROML.bin. The path with a
    // space must arrive as one argument, not split in two.
    EXPECT_EQ(QString::fromLocal8Bit(arguments), QStringLiteral("0x70\n") + path + QLatin1Char('\n') +
                                                     fx.file(QStringLiteral("ROML.bin")) + QLatin1Char('\n'));
}

// Closing the window while the unpacker works on the second of two images:
// the close is refused at first, the unpacker is ended where it waits, the
// second image gets no files, and the window closes once the command has
// stopped; the first image's files and message stay.
TEST(ExtractFailures, ACloseDuringTheUnpackerEndsItAndWritesNoFilesForItsImage)
{
    ExtractionFixture fx;
    // The window is shown first, so the later isVisible check proves the close really happened.
    fx.window().show();
    // The grep on $2 holds the script only for second.bin. first.bin is copied at once and
    // finishes normally.
    fx.installStandInUnpacker(holdingShellLines("echo \"$2\" | grep -q second") + "cp \"$2\" \"$3\"\n");
    fx.addFirmware(QStringLiteral("first.bin"), fillerBytes(5) + logoStream(40));
    fx.addFirmware(QStringLiteral("second.bin"), fillerBytes(5) + logoStream(50));
    fx.selectFirmware(0);
    const CloseWhenFileAppears close(fx.window(), fx.file(QStringLiteral("tool-held")));

    fx.extractButton()->click();
    QCoreApplication::processEvents();  // the close that waited for the command

    EXPECT_EQ(close.answer(), 0);
    EXPECT_FALSE(fx.window().isVisible());
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("held.log")))) << "the held unpacker ran to its end";
    EXPECT_TRUE(QFile::exists(fx.arrayFile(QStringLiteral("first"))));
    EXPECT_TRUE(QFile::exists(fx.streamFile(QStringLiteral("first"))));
    EXPECT_FALSE(QFile::exists(fx.arrayFile(QStringLiteral("second"))));
    EXPECT_FALSE(QFile::exists(fx.streamFile(QStringLiteral("second"))));
    // The interrupted image gets neither a success nor a failure message. Only first's success is
    // recorded.
    EXPECT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取first画面成功")});
}

TEST(ExtractFailures, RomlThatCannotBeRemovedFailsTheImage)
{
    // No setWriteFiles call here: the failure must come from ROML.bin, whatever the output boxes
    // hold.
    ExtractionFixture fx;
    presetEarlierExtraction(fx);
    // A folder in the working file's place cannot be removed like a file.
    fx.writeFile(QStringLiteral("ROML.bin/inside"), fillerBytes(3) + logoStream(4));
    // A packed container makes the command need the unpacker, and with it the working file.
    const QString path = fx.addFirmware(QStringLiteral("DVD_R.bin"), packedFirmware(logoStream(10)));
    fx.selectFirmware(0);

    fx.extractButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    expectFailureMessage(fx.dialogs().messages[0], path);
    expectEarlierExtractionKept(fx);
}

// ---- Output files that cannot be written ------------------------------------

struct UnwritableCase {
    std::string name;
    // The existing note on cArray also covers mpg: the two select which outputs the command
    // writes.
    bool cArray;  // check boxes
    bool mpg;
    // Each name is relative to D.
    QStringList blockers;     // names made into something a file cannot be written over
    bool blockAsFolder;       // a folder at the target's own path instead of a file in place of its folder
    // The paths are relative to D, listed C array first then .mpg, the order the command writes
    // them.
    QStringList failedFiles;  // files told as not written, in order
};

void PrintTo(const UnwritableCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtractUnwritableOutput : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(ExtractUnwritableOutput, ToldForEachFileAndNoSuccessForThatImage)
{
    // Each case sets its own output boxes, so a case can block one output while the other is
    // turned off.
    const UnwritableCase& c = GetParam();
    ExtractionFixture fx;
    fx.setWriteFiles(c.cArray, c.mpg);
    for (const QString& blocker : c.blockers) {
        // As a folder, mkpath creates the target path itself, so opening it as a file fails.
        // Otherwise the target's folder is replaced by a plain file, so the folder cannot be made.
        if (c.blockAsFolder) {
            ASSERT_TRUE(QDir().mkpath(fx.file(blocker)));
        } else {
            // removeRecursively also returns true when the folder is absent, so this holds whether
            // or not TITLE or MPEG already existed.
            ASSERT_TRUE(QDir(fx.file(blocker)).removeRecursively());
            // writeFile returns an empty path when the write fails, so this asserts that the
            // blocking file exists.
            ASSERT_FALSE(fx.writeFile(blocker, "a file where a folder belongs").isEmpty());
        }
    }
    const QByteArray logo = logoStream(50);
    const QString path = fx.addFirmware(QStringLiteral("DVD_W.bin"), packedFirmware(logo));
    fx.selectFirmware(0);

    fx.extractButton()->click();

    QStringList expected;
    for (const QString& failed : c.failedFiles)
        expected << QStringLiteral("写出“") + fx.file(failed) + QStringLiteral("”文件失败！");
    // The headlines must match exactly, so no success message for DVD_W may appear alongside the
    // failures.
    EXPECT_EQ(fx.dialogs().messageHeadlines(), expected);
    for (const RecordedMessage& message : fx.dialogs().messages) {
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.title, QString());
    }
    // The busy panel must be hidden again once the command ends, even after write failures.
    EXPECT_TRUE(fx.window().controls().busyPanel->isHidden());
    // The image itself was extracted: the replacement can still use it.
    EXPECT_EQ(extractedLogoOf(fx.window().replacePage().state()), logo);
    EXPECT_EQ(extractedFirmwarePathOf(fx.window().replacePage().state()), path);
}

// Cases cover replacing TITLE, MPEG or both by files, and a folder at either target path with the
// other output turned off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractUnwritableOutput,
    ::testing::Values(
        UnwritableCase{"FileInPlaceOfTitle",
                       true,
                       true,
                       {QStringLiteral("TITLE")},
                       false,
                       {QStringLiteral("TITLE/Lumvo_DVD_W.c")}},
        UnwritableCase{
            "FileInPlaceOfMpeg", true, true, {QStringLiteral("MPEG")}, false, {QStringLiteral("MPEG/DVD_W.mpg")}},
        UnwritableCase{"BothFoldersReplaced",
                       true,
                       true,
                       {QStringLiteral("TITLE"), QStringLiteral("MPEG")},
                       false,
                       {QStringLiteral("TITLE/Lumvo_DVD_W.c"), QStringLiteral("MPEG/DVD_W.mpg")}},
        UnwritableCase{"FolderAtTheCArrayPath",
                       true,
                       false,
                       {QStringLiteral("TITLE/Lumvo_DVD_W.c")},
                       true,
                       {QStringLiteral("TITLE/Lumvo_DVD_W.c")}},
        UnwritableCase{"FolderAtTheMpgPath",
                       false,
                       true,
                       {QStringLiteral("MPEG/DVD_W.mpg")},
                       true,
                       {QStringLiteral("MPEG/DVD_W.mpg")}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

TEST(ExtractFailures, AnUnwritableFileDoesNotStopTheNextImage)
{
    ExtractionFixture fx;
    fx.setWriteFiles(true, true);
    // The folder blocks only DVD_W's .mpg. next.bin's .mpg lies beside it and can still be
    // written.
    ASSERT_TRUE(QDir().mkpath(fx.file(QStringLiteral("MPEG/DVD_W.mpg"))));
    fx.addFirmware(QStringLiteral("DVD_W.bin"), packedFirmware(logoStream(50)));
    // The seed 0x51 keeps next's logo distinct from DVD_W's, so the state checks show which image
    // won.
    const QByteArray nextLogo = logoStream(20, 0x51);
    const QString nextPath = fx.addFirmware(QStringLiteral("next.bin"), packedFirmware(nextLogo));
    fx.selectFirmware(0);

    fx.extractButton()->click();

    EXPECT_EQ(fx.dialogs().messageHeadlines(),
              (QStringList{QStringLiteral("写出“") + fx.file(QStringLiteral("MPEG/DVD_W.mpg")) +
                               QStringLiteral("”文件失败！"),
                           QStringLiteral("取next画面成功")}));
    // The C array file of the first image was written before its .mpg failed.
    EXPECT_TRUE(QFile::exists(fx.arrayFile(QStringLiteral("DVD_W"))));
    // next's .mpg holds exactly its logo bytes, no filler from around it.
    EXPECT_EQ(ExtractionFixture::readFile(fx.streamFile(QStringLiteral("next"))), nextLogo);
    EXPECT_EQ(extractedLogoOf(fx.window().replacePage().state()), nextLogo);
    EXPECT_EQ(extractedFirmwarePathOf(fx.window().replacePage().state()), nextPath);
}

}  // namespace
