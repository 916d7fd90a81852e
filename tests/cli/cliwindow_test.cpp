// The same firmware and pictures through the window (its buttons, with the
// real tools in its program directory) and through lumvo-cli give the same
// bytes: the extracted .mpg and C array text, the new firmware images and
// the edit page's C array files.
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "clifixture.h"
#include "ffmpegpictures.h"
#include "widgets/checklistbox.h"
#include "windowfixture.h"

using namespace lumvo::widgets;

namespace {

// One input picture: its name under pics/ and its encoded file bytes.
struct Picture {
    QString fileName;
    QByteArray bytes;
};

class CliAndWindow : public testing::Test {
protected:
    // Makes a packed container firmware and the two picture files for the CLI, then puts the real
    // tools into the window's program directory before opening the window.
    void SetUp() override
    {
        // The fixture's logo must be longer than 1000 bytes before any firmware is built from it.
        ASSERT_GT(cli.logo().size(), 1000);
        ASSERT_FALSE(cli.makeFirmware(QStringLiteral("fw/DVD1.bin"), true).isEmpty());
        firmware = cli.read(QStringLiteral("fw/DVD1.bin"));
        ASSERT_FALSE(firmware.isEmpty());
        for (const Picture& picture : pictures)
            cli.write(QStringLiteral("pics/") + picture.fileName, picture.bytes);
        ASSERT_TRUE(window.installTools(
            {QStringLiteral("Lumvo.dll"), QStringLiteral("lib02L.dll"), QStringLiteral("libchs.dll")}));
        window.open();
    }

    // Returns an empty array when the window has not written the file, so the ASSERT_FALSE checks
    // turn a missing file into a failure.
    QByteArray windowFile(const QString& name) const
    {
        QFile file(window.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Both pictures go into the named list, checked, and the first entry is then selected without
    // signals.
    void addPictures(const char* listName)
    {
        CheckListBox* list = window.control<CheckListBox>(listName);
        for (const Picture& picture : pictures)
            window.addPictureEntry(list, picture.fileName, picture.bytes, true);
        list->setCurrentIndexQuietly(0);
    }

    CliFixture cli;
    WindowFixture window;
    QByteArray firmware;
    // Both sides take the same bytes: a 160 x 112 BMP and a 96 x 64 JPEG.
    const QList<Picture> pictures{{QStringLiteral("wide.bmp"), pictureFileBytes(160, 112, "BMP")},
                                  {QStringLiteral("small.jpg"), pictureFileBytes(96, 64, "JPEG")}};
};

// The window runs first and writes under TITLE, MPEG and NEWROM; the CLI writes the same outputs
// under out, and each pair is compared byte for byte.
TEST_F(CliAndWindow, ExtractionAndReplacementGiveTheWindowsBytes)
{
    // The window: extract with both files asked for, then replace both pictures.
    CheckListBox* binList = window.control<CheckListBox>("BIN_列表框");
    // The index addEntry returns is used to check the new firmware entry.
    binList->setEntryChecked(binList->addEntry(window.writeFile(QStringLiteral("BIN/DVD1.bin"), firmware)), true);
    binList->setCurrentIndexQuietly(0);
    window.control<QCheckBox>("写出为C_选择框")->setChecked(true);
    window.control<QCheckBox>("写出为MPG_选择框")->setChecked(true);
    window.control<QPushButton>("取画面_按钮")->click();
    addPictures("换画面_列表框");
    window.control<QPushButton>("换画面_按钮")->click();

    // Asks the CLI for both the C array text and the .mpg, matching the two check boxes ticked in
    // the window.
    const CliRun extract = cli.run({QStringLiteral("extract"), QStringLiteral("fw/DVD1.bin"), QStringLiteral("--c"),
                                    QStringLiteral("out"), QStringLiteral("--mpg"), QStringLiteral("out")});
    ASSERT_EQ(extract.exitCode, 0) << extract.err.toStdString();
    const QByteArray windowText = windowFile(QStringLiteral("TITLE/Lumvo_DVD1.c"));
    ASSERT_FALSE(windowText.isEmpty());
    EXPECT_TRUE(cli.read(QStringLiteral("out/Lumvo_DVD1.c")) == windowText);
    EXPECT_EQ(cli.read(QStringLiteral("out/DVD1.mpg")), windowFile(QStringLiteral("MPEG/DVD1.mpg")));

    const CliRun replace =
        cli.run({QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin"), QStringLiteral("pics/wide.bmp"),
                 QStringLiteral("pics/small.jpg"), QStringLiteral("-o"), QStringLiteral("out")});
    ASSERT_EQ(replace.exitCode, 0) << replace.err.toStdString();
    // Output names follow 8202L_<firmware>_<picture>.bin, one per picture.
    for (const char* name : {"8202L_DVD1_wide.bin", "8202L_DVD1_small.bin"}) {
        SCOPED_TRACE(name);
        const QByteArray windowOutput = windowFile(QStringLiteral("NEWROM/") + QString::fromLatin1(name));
        // The window's output must be a packed container, starting with "LVFWPACK", before it is
        // compared with the CLI's.
        ASSERT_TRUE(windowOutput.startsWith("LVFWPACK"));
        EXPECT_TRUE(cli.read(QStringLiteral("out/") + QString::fromLatin1(name)) == windowOutput);
    }
}

// The edit page turns each picture into a C array file; the CLI's carray with its defaults must
// give the same text.
TEST_F(CliAndWindow, EditBatchGivesTheWindowsArrayFiles)
{
    addPictures("编辑画面_列表框");
    window.control<QPushButton>("编辑_按钮")->click();

    // The window's defaults: compression 10 and the array name "DVDTitle []".
    const CliRun run = cli.run({QStringLiteral("carray"), QStringLiteral("pics/wide.bmp"),
                                QStringLiteral("pics/small.jpg"), QStringLiteral("-o"), QStringLiteral("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* name : {"Lumvo_wide.c", "Lumvo_small.c"}) {
        SCOPED_TRACE(name);
        const QByteArray windowText = windowFile(QStringLiteral("TITLE/") + QString::fromLatin1(name));
        // When the window wrote nothing, the messages its dialogs showed are printed to explain
        // why.
        ASSERT_FALSE(windowText.isEmpty()) << window.dialogs().messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(cli.read(QStringLiteral("out/") + QString::fromLatin1(name)) == windowText);
    }
}

}  // namespace
