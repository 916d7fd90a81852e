// The menu's list commands (Load, Save, Delete, Clear) on the active picture
// list, run on either page: each works on its page's list, list file and
// picture box and leaves the other page's alone.
#include <QAction>
#include <QDir>
#include <gtest/gtest.h>

#include "ui/statusbar.h"
#include "widgets/checklistbox.h"
#include "widgets/picturebox.h"
#include "windowfiles.h"
#include "windowfixture.h"

using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace {

// Parameter for one page: index is the value put into activePage, listFile is that page's own list
// file, and otherListFile belongs to the other page, which every test checks is left as it was.
struct Page {
    int index;
    const char* listFile;
    const char* otherListFile;
};

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter in
// failure messages, for example "page 1 (H_list.ini)".
void PrintTo(const Page& page, std::ostream* out)
{
    *out << "page " << page.index << " (" << page.listFile << ")";
}

// Each test gets a fresh WindowFixture. SetUp writes files before opening the window, so the
// start-up load already sees them.
class ListCommands : public ::testing::TestWithParam<Page> {
protected:
    void SetUp() override
    {
        // The other page's list file must come through every command unchanged.
        fixture.writeFile(QString::fromUtf8(GetParam().otherListFile), kOtherBytes);
        // The 10 by 8 size of this picture is what the load test later checks in the picture box.
        picture = fixture.writeFile(QStringLiteral("pictures/first.bmp"), pictureFileBytes(10, 8, "BMP"));
        // kOtherBytes is already in the form the start-up load rewrites a list file to, so opening
        // the window leaves those bytes equal.
        window = &fixture.open();
        // The page-change handler belongs to the scan commands; the list
        // commands only read activePage, so it is set directly here.
        window->state().activePage = GetParam().index;
        const EditPageControls& editControls = window->editPage().controls();
        const ReplacePageControls& replaceControls = window->replacePage().controls();
        // Index 1 takes the replace page's list and picture box; any other index takes the edit
        // page's.
        list = GetParam().index == 1 ? replaceControls.replaceList : editControls.editList;
        pictureBox = GetParam().index == 1 ? replaceControls.replacePicture : editControls.editPicture;
        // Start-up may already have shown messages, such as the missing Lumvo.dll error, since
        // this fixture installs no tools. Clearing them keeps the message assertions about the
        // command alone.
        fixture.dialogs().messages.clear();
    }

    // The path is built on demand; the file itself may not exist.
    QString ownFile() const { return fixture.file(QString::fromUtf8(GetParam().listFile)); }
    QByteArray otherFileBytes() const { return fileBytes(fixture.file(QString::fromUtf8(GetParam().otherListFile))); }
    // A default member initializer runs in the constructor, so this is set before SetUp uses it.
    const QByteArray kOtherBytes = "/other/page.bmp\r\n";

    WindowFixture fixture;
    // Points into the fixture, which owns the window; it stays valid for the whole test.
    MainWindow* window = nullptr;
    CheckListBox* list = nullptr;
    PictureBox* pictureBox = nullptr;
    QString picture;
};

TEST_P(ListCommands, LoadListFillsTheActiveListAndItsOwnFileOnly)
{
    // The saved list has a duplicate entry and a last line without CR LF, so the test checks both
    // rules of the list-file format.
    const QByteArray saved = (picture + QStringLiteral("\r\n/p/second.jpg\r\n/p/second.jpg")).toLocal8Bit();
    const QString chosen = fixture.writeFile(QStringLiteral("saved.pvl"), saved);
    // The status bar is preset so the test can show that loading a list does not update it.
    window->controls().statusBar->setPartText(0, QStringLiteral(" 文 件：earlier.bmp"));
    // The fixture's file dialog returns queued answers in order; this one picks the saved list.
    fixture.dialogs().fileAnswers.enqueue(chosen);

    window->controls().loadListAction->trigger();

    ASSERT_EQ(fixture.dialogs().fileRequests.size(), 1);
    const FileDialogRequest& request = fixture.dialogs().fileRequests.constFirst();
    EXPECT_EQ(request.dialogName, QStringLiteral("通用对话框1"));
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.filter, QStringLiteral("列表文件|*.pvl"));
    EXPECT_EQ(list->entryTexts(),
              (QStringList{picture, QStringLiteral("/p/second.jpg"), QStringLiteral("/p/second.jpg")}));
    // The first entry becomes current and its picture is shown, which gives the 10 by 8 size
    // checked next.
    EXPECT_EQ(list->currentIndex(), 0);
    ASSERT_TRUE(pictureBox->hasPicture());
    EXPECT_EQ(pictureBox->picture().size(), QSize(10, 8));
    EXPECT_EQ(window->controls().statusBar->partText(0), QStringLiteral(" 文 件：earlier.bmp"));
    EXPECT_EQ(fileBytes(chosen), saved) << "the chosen file is not changed";
    // The load also rewrites the page's own list file, with CR LF after every entry, the last one
    // included.
    EXPECT_EQ(fileBytes(ownFile()), (picture + QStringLiteral("\r\n/p/second.jpg\r\n/p/second.jpg\r\n")).toLocal8Bit());
    EXPECT_EQ(otherFileBytes(), kOtherBytes);
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
}

TEST_P(ListCommands, LoadListOfAFileThatCannotBeOpenedChangesNothing)
{
    // The list and its own file start with the same single entry, so a failed load can be checked
    // against both.
    list->addEntry(QStringLiteral("/kept/a.bmp"));
    list->setCurrentIndexQuietly(0);
    fixture.writeFile(QString::fromUtf8(GetParam().listFile), "/kept/a.bmp\r\n");
    // A missing file, and a folder where a file was expected.
    for (const QString& chosen : {fixture.file(QStringLiteral("missing.pvl")), fixture.programDirectory()}) {
        fixture.dialogs().fileAnswers.enqueue(chosen);
        window->controls().loadListAction->trigger();
        // The chosen path is streamed so a failure names which of the two cases broke.
        EXPECT_EQ(list->entryTexts(), QStringList{QStringLiteral("/kept/a.bmp")}) << chosen.toStdString();
        EXPECT_EQ(fileBytes(ownFile()), QByteArray("/kept/a.bmp\r\n"));
    }
    // Each failed attempt gives one warning with an empty title, so there are two in all.
    ASSERT_EQ(fixture.dialogs().messages.size(), 2);
    for (const RecordedMessage& message : fixture.dialogs().messages) {
        EXPECT_EQ(message.text, QStringLiteral("载入列表失败！"));
        EXPECT_EQ(message.title, QString());
        EXPECT_EQ(message.icon, MessageIcon::Warning);
    }
}

// Nothing is queued in fileAnswers, so both dialogs end without a file, as the test name says.
TEST_P(ListCommands, CancelledDialogsChangeNothing)
{
    list->addEntry(QStringLiteral("/kept/a.bmp"));
    window->controls().loadListAction->trigger();
    window->controls().saveListAction->trigger();
    EXPECT_EQ(fixture.dialogs().fileRequests.size(), 2);
    EXPECT_EQ(list->entryTexts(), QStringList{QStringLiteral("/kept/a.bmp")});
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
    // Start-up writes no list file, and neither cancelled command creates one.
    EXPECT_FALSE(QFile::exists(ownFile()));
}

TEST_P(ListCommands, SaveListWritesOnlyTheChosenFile)
{
    list->addEntry(QStringLiteral("/p/A.bmp"));
    // A non-ASCII name shows that Save writes entries in the local 8-bit encoding, matching
    // toLocal8Bit below.
    list->addEntry(QStringLiteral("/图片/B.jpg"));
    const QString chosen = fixture.file(QStringLiteral("mine.pvl"));
    fixture.dialogs().fileAnswers.enqueue(chosen);

    window->controls().saveListAction->trigger();

    EXPECT_EQ(fixture.dialogs().fileRequests.constFirst().kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(fixture.dialogs().fileRequests.constFirst().filter, QStringLiteral("列表文件|*.pvl"));
    EXPECT_EQ(fileBytes(chosen), QStringLiteral("/p/A.bmp\r\n/图片/B.jpg\r\n").toLocal8Bit());
    // The chosen file is the only one Save writes to.
    EXPECT_FALSE(QFile::exists(ownFile())) << "the list's own file is not written";
    ASSERT_EQ(fixture.dialogs().messages.size(), 1);
    EXPECT_EQ(fixture.dialogs().messages[0].text, QStringLiteral("保存列表成功！"));
    EXPECT_EQ(fixture.dialogs().messages[0].title, QString());
    EXPECT_EQ(fixture.dialogs().messages[0].icon, MessageIcon::Information);
}

TEST_P(ListCommands, SaveListRefusesAnEmptyListAndReportsAFailedWrite)
{
    const QString emptyTarget = fixture.file(QStringLiteral("empty.pvl"));
    fixture.dialogs().fileAnswers.enqueue(emptyTarget);
    window->controls().saveListAction->trigger();
    // The empty list still reports a failure; the message count of 2 below depends on that.
    EXPECT_FALSE(QFile::exists(emptyTarget)) << "an empty list writes no file";

    list->addEntry(QStringLiteral("/p/A.bmp"));
    // The parent folders do not exist, so opening the file for writing fails.
    fixture.dialogs().fileAnswers.enqueue(fixture.file(QStringLiteral("no/such/folder/list.pvl")));
    window->controls().saveListAction->trigger();

    ASSERT_EQ(fixture.dialogs().messages.size(), 2);
    for (const RecordedMessage& message : fixture.dialogs().messages) {
        EXPECT_EQ(message.text, QStringLiteral("保存列表失败！"));
        EXPECT_EQ(message.title, QString());
        EXPECT_EQ(message.icon, MessageIcon::Warning);
    }
}

TEST_P(ListCommands, DeleteRemovesTheCurrentEntryAndSavesTheList)
{
    for (const char* entry : {"/p/A.bmp", "/p/B.bmp", "/p/C.bmp"})
        list->addEntry(QString::fromUtf8(entry));
    // Entry B is made current without emitting signals, so Delete has a known target.
    list->setCurrentIndexQuietly(1);
    // The picture is set directly rather than from an entry, so the test shows that Delete leaves
    // the box alone.
    pictureBox->setPictureBytes(pictureFileBytes(4, 4, "BMP"));

    window->controls().deleteEntryAction->trigger();

    EXPECT_EQ(list->entryTexts(), (QStringList{QStringLiteral("/p/A.bmp"), QStringLiteral("/p/C.bmp")}));
    // After the delete, the list is saved to the page's own file.
    EXPECT_EQ(fileBytes(ownFile()), QByteArray("/p/A.bmp\r\n/p/C.bmp\r\n"));
    EXPECT_TRUE(pictureBox->hasPicture()) << "the picture box stays as it is";
    EXPECT_EQ(otherFileBytes(), kOtherBytes);
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
}

TEST_P(ListCommands, DeleteWithoutCurrentEntryOnlyRewritesTheFile)
{
    list->addEntry(QStringLiteral("/p/A.bmp"));
    list->addEntry(QStringLiteral("/p/B.bmp"));
    // With no current entry nothing is removed, but the list file is still written with both
    // entries.
    list->setCurrentIndexQuietly(-1);
    window->controls().deleteEntryAction->trigger();
    EXPECT_EQ(list->entryCount(), 2);
    EXPECT_EQ(fileBytes(ownFile()), QByteArray("/p/A.bmp\r\n/p/B.bmp\r\n"));
}

TEST_P(ListCommands, ClearEmptiesTheListItsPictureAndItsFile)
{
    list->addEntry(QStringLiteral("/p/A.bmp"));
    list->setCurrentIndexQuietly(0);
    pictureBox->setPictureBytes(pictureFileBytes(4, 4, "BMP"));
    // The own file is preset, so Clear must empty it to zero bytes rather than leave it as it was
    // or remove it.
    fixture.writeFile(QString::fromUtf8(GetParam().listFile), "/p/A.bmp\r\n");

    window->controls().clearListAction->trigger();

    EXPECT_EQ(list->entryCount(), 0);
    EXPECT_FALSE(pictureBox->hasPicture());
    ASSERT_TRUE(QFile::exists(ownFile()));
    EXPECT_EQ(fileBytes(ownFile()), QByteArray());
    EXPECT_EQ(otherFileBytes(), kOtherBytes);
}

// The two rows swap the list files, so each page checks its own file and leaves the other page's
// alone.
INSTANTIATE_TEST_SUITE_P(Pages, ListCommands,
                         ::testing::Values(Page{0, "Lumvo_list.ini", "H_list.ini"},
                                           Page{1, "H_list.ini", "Lumvo_list.ini"}));

}  // namespace
