// The start-up sequence: on an empty program directory and on one prepared by
// an earlier run, and the list-file format as the start-up load reads and
// rewrites it.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/busypanel.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"
#include "widgets/picturebox.h"
#include "windowfiles.h"
#include "windowfixture.h"

using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace {

// These are the folders start-up creates, listed in name order so they compare directly with a
// QDir::Name listing.
const QStringList kWorkingFolders{QStringLiteral("BIN"), QStringLiteral("MPEG"), QStringLiteral("NEWROM"),
                                  QStringLiteral("TITLE")};

TEST(StartUp, EmptyProgramDirectory)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    const ShellControls& c = window.controls();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumvo v5.0 for 8202L"));
    EXPECT_EQ(window.editPage().state().compressionValue, 10);
    EXPECT_EQ(window.state().activePage, 0);
    EXPECT_EQ(c.outerTabs->currentIndex(), 0);
    // The program directory holds exactly these four folders after start-up, and nothing else.
    EXPECT_EQ(QDir(fixture.programDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              kWorkingFolders);
    EXPECT_EQ(editControls.editList->entryCount(), 0);
    EXPECT_EQ(replaceControls.replaceList->entryCount(), 0);
    EXPECT_FALSE(editControls.editPicture->hasPicture());
    EXPECT_EQ(editControls.saveFolderLabel->text(), QString());
    EXPECT_EQ(window.editPage().state().saveDirectory, QString());
    // Start-up writes no file: the list files appear only at the end of the run.
    EXPECT_EQ(QDir(fixture.programDirectory()).entryList(QDir::Files), QStringList());

    // The only start-up message is the error for the missing Lumvo.dll, titled with the window
    // title. It disables only the Edit button; Extract and Replace stay enabled.
    ASSERT_EQ(fixture.dialogs().messages.size(), 1);
    const RecordedMessage& message = fixture.dialogs().messages.constFirst();
    EXPECT_EQ(message.text, QStringLiteral("Lumvo.dll 文件丢失，将不能编辑文件！"));
    EXPECT_EQ(message.title, QStringLiteral("Lumvo v5.0 for 8202L"));
    EXPECT_EQ(message.icon, MessageIcon::Error);
    EXPECT_FALSE(editControls.editButton->isEnabled());
    EXPECT_TRUE(replaceControls.extractButton->isEnabled());
    EXPECT_TRUE(replaceControls.replaceButton->isEnabled());
}

TEST(StartUp, ProgressBarSitsInTheLastStatusBarPart)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    window.show();
    const ShellControls& c = window.controls();
    EXPECT_EQ(c.progressBar->parentWidget(), c.statusBar);
    // The bar is inset 5 pixels into status bar part 4 and is 9 pixels narrower than it: a part at
    // left 400 and width 100 gives x 405 and width 91, at y 2 with height 18.
    EXPECT_EQ(c.progressBar->geometry(), QRect(c.statusBar->partLeft(4) + 5, 2, c.statusBar->partWidth(4) - 9, 18));
    EXPECT_TRUE(c.progressBar->isVisible());
    EXPECT_EQ(c.progressBar->maximum(), 100);
    EXPECT_EQ(c.progressBar->value(), 0);
    EXPECT_FALSE(c.busyPanel->isVisible());
}

TEST(StartUp, PreparedProgramDirectory)
{
    WindowFixture fixture;
    const QString sunrise = fixture.writeFile(QStringLiteral("pictures/日出.bmp"), pictureFileBytes(16, 12, "BMP"));
    const QString dusk = fixture.writeFile(QStringLiteral("pictures/dusk.jpg"), pictureFileBytes(20, 10, "JPEG"));
    // Any file named Lumvo.dll is enough here: there is no missing-tool message and Edit is
    // enabled.
    fixture.writeFile(QStringLiteral("Lumvo.dll"), "#!/bin/sh\n");
    fixture.writeFile(QStringLiteral("BIN/player.bin"), "firmware");
    // The edit list file has a last line without CR LF and an entry whose picture does not exist;
    // both are kept.
    fixture.writeFile(QStringLiteral("Lumvo_list.ini"), (sunrise + QStringLiteral("\r\n/no/such.jpg")).toLocal8Bit());
    fixture.writeFile(QStringLiteral("H_list.ini"),
                      (dusk + QStringLiteral("\r\n") + sunrise + QStringLiteral("\r\n")).toLocal8Bit());
    // The save directory comes from the ini file and shows up in the state and in the label.
    fixture.writeFile(QStringLiteral("Lumvo.ini"), QStringLiteral("[保存文件]\n保存文件目录=/输出/c/\n").toLocal8Bit());

    MainWindow& window = fixture.open();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();

    EXPECT_TRUE(fixture.dialogs().messages.isEmpty())
        << fixture.dialogs().messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(editControls.editButton->isEnabled());
    // Start-up does not write to the firmware file in BIN.
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("BIN/player.bin"))), QByteArray("firmware"));

    EXPECT_EQ(editControls.editList->entryTexts(), (QStringList{sunrise, QStringLiteral("/no/such.jpg")}));
    EXPECT_EQ(editControls.editList->currentIndex(), 0);
    // Loaded entries start unchecked.
    EXPECT_FALSE(editControls.editList->isEntryChecked(0));
    ASSERT_TRUE(editControls.editPicture->hasPicture());
    EXPECT_EQ(editControls.editPicture->picture().size(), QSize(16, 12));
    // The load rewrites the list file in the list-file format.
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))),
              (sunrise + QStringLiteral("\r\n/no/such.jpg\r\n")).toLocal8Bit());

    // The replace list is loaded from its own file into its own picture box,
    // and its load does not touch the edit list's file.
    EXPECT_EQ(replaceControls.replaceList->entryTexts(), (QStringList{dusk, sunrise}));
    EXPECT_EQ(replaceControls.replaceList->currentIndex(), 0);
    ASSERT_TRUE(replaceControls.replacePicture->hasPicture());
    EXPECT_EQ(replaceControls.replacePicture->picture().size(), QSize(20, 10));
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("H_list.ini"))),
              (dusk + QStringLiteral("\r\n") + sunrise + QStringLiteral("\r\n")).toLocal8Bit());
    // Loading both lists leaves the active page at the edit page.
    EXPECT_EQ(window.state().activePage, 0);

    EXPECT_EQ(window.editPage().state().saveDirectory, QStringLiteral("/输出/c/"));
    EXPECT_EQ(editControls.saveFolderLabel->text(), QStringLiteral("/输出/c/"));
    // With no other value set, the array name field starts as "DVDTitle []".
    EXPECT_EQ(editControls.arrayName->text(), QStringLiteral("DVDTitle []"));
}

// One row per rule of the list-file format: the bytes of Lumvo_list.ini
// before start-up, the entries the edit list gets, and the file as the load
// rewrites it.
struct ListFileCase {
    // Names the row.
    const char* what;
    // The raw bytes written to Lumvo_list.ini before the window opens.
    QByteArray before;
    // The expected entries, compared as raw bytes.
    QList<QByteArray> entries;
    // The expected file bytes after the start-up rewrite.
    QByteArray after;
};

// Names the row in test names and failure messages.
void PrintTo(const ListFileCase& row, std::ostream* out)
{
    *out << row.what;
}

class ListFileFormat : public ::testing::TestWithParam<ListFileCase> {};

TEST_P(ListFileFormat, StartUpLoadReadsAndRewrites)
{
    const ListFileCase& row = GetParam();
    WindowFixture fixture;
    fixture.writeFile(QStringLiteral("Lumvo_list.ini"), row.before);
    MainWindow& window = fixture.open();
    CheckListBox* list = window.editPage().controls().editList;

    // Entries are compared as bytes, so names that are not UTF-8 must come through unchanged.
    EXPECT_EQ(entryBytesOfList(*list), row.entries);
    // The first entry is current when the list has entries; an empty list has no current entry,
    // which is -1.
    EXPECT_EQ(list->currentIndex(), row.entries.isEmpty() ? -1 : 0);
    for (int i = 0; i < list->entryCount(); ++i)
        EXPECT_FALSE(list->isEntryChecked(i));
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), row.after);
    // The exit save writes the same bytes again.
    fixture.close();
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), row.after);
}

const QByteArray kGbkName("/p/\xC8\xD5\xB3\xF6.bmp");  // 日出 in GBK: not valid UTF-8

// An empty line ends the list, dropping everything after it. A missing final CR LF is added on
// rewrite, and duplicates and spaces inside names are kept.
INSTANTIATE_TEST_SUITE_P(Cases, ListFileFormat,
                         ::testing::Values(ListFileCase{"entries A and B",
                                                        "/p/A.bmp\r\n/p/B.bmp\r\n",
                                                        {"/p/A.bmp", "/p/B.bmp"},
                                                        "/p/A.bmp\r\n/p/B.bmp\r\n"},
                                           ListFileCase{"zero bytes: empty list", "", {}, ""},
                                           ListFileCase{"empty third line ends the list",
                                                        "/p/A.bmp\r\n/p/B.bmp\r\n\r\n/p/C.bmp\r\n",
                                                        {"/p/A.bmp", "/p/B.bmp"},
                                                        "/p/A.bmp\r\n/p/B.bmp\r\n"},
                                           ListFileCase{"last line without CR LF counts",
                                                        "/p/A.bmp\r\n/p/B.bmp",
                                                        {"/p/A.bmp", "/p/B.bmp"},
                                                        "/p/A.bmp\r\n/p/B.bmp\r\n"},
                                           ListFileCase{"duplicates stay",
                                                        "/p/A.bmp\r\n/p/A.bmp\r\n",
                                                        {"/p/A.bmp", "/p/A.bmp"},
                                                        "/p/A.bmp\r\n/p/A.bmp\r\n"},
                                           ListFileCase{"UTF-8 names byte for byte",
                                                        "/图片/日出.bmp\r\n/p/ B .jpg\r\n",
                                                        {"/图片/日出.bmp", "/p/ B .jpg"},
                                                        "/图片/日出.bmp\r\n/p/ B .jpg\r\n"},
                                           ListFileCase{"names that are not UTF-8 byte for byte",
                                                        kGbkName + "\r\n/p/\xFF\xFE.jpg",
                                                        {kGbkName, "/p/\xFF\xFE.jpg"},
                                                        kGbkName + "\r\n/p/\xFF\xFE.jpg\r\n"}));

TEST(StartUp, PictureOfAnEntryWhoseNameIsNotUtf8IsShown)
{
    WindowFixture fixture;
    // The folder is encoded with QFile::encodeName, and the raw name bytes are added after it, so
    // the list entry matches the file's name on disk byte for byte.
    const QByteArray folder = QFile::encodeName(fixture.programDirectory());
    const QByteArray name = folder + "/\xC8\xD5\xB3\xF6.bmp";
    // The file is created under that exact byte name, so finding its picture depends on the entry
    // not being re-encoded.
    ASSERT_TRUE(writeFileNamedByBytes(name, pictureFileBytes(8, 6, "BMP")));
    fixture.writeFile(QStringLiteral("Lumvo_list.ini"), name + "\r\n");
    MainWindow& window = fixture.open();
    ASSERT_TRUE(window.editPage().controls().editPicture->hasPicture());
    EXPECT_EQ(window.editPage().controls().editPicture->picture().size(), QSize(8, 6));
    fixture.close();
    // The exit save writes the raw name bytes back unchanged, followed by CR LF.
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), name + "\r\n");
}

}  // namespace
