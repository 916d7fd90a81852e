// The commands that fill the lists from the file system: Open Directory on
// either page, the page change that reloads the replace list and rebuilds the
// BIN list, Open File, and what a running scan does to other commands.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "app/settingsfile.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/picturebox.h"
#include "windowfixture.h"

using namespace lumvo::widgets;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// Section and key under which Lumvo.ini records the last picture folder; recordedFolder() reads
// them back so a test can check what Open Directory stored.
const QString kPictureFolderSection = QStringLiteral("文件图片");
const QString kPictureFolderKey = QStringLiteral("图片目录");

// A file that cannot be opened yields an empty array, so a missing file and an empty file compare
// the same here.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScanCommands : public ::testing::Test {
protected:
    // Each test gets a freshly opened window; messages raised while opening are dropped so a test
    // counts only the messages its own commands produce.
    void SetUp() override
    {
        window = &fixture.open();
        fixture.dialogs().messages.clear();
    }

    const ShellControls& controls() const { return window->controls(); }
    const EditPageControls& editControls() const { return window->editPage().controls(); }
    const ReplacePageControls& replaceControls() const { return window->replacePage().controls(); }
    QString settingsFile() const { return fixture.file(QStringLiteral("Lumvo.ini")); }
    QString recordedFolder() const { return readSetting(settingsFile(), kPictureFolderSection, kPictureFolderKey); }
    // Reads the first three status bar parts so a test can compare the whole bar before and after
    // a command and see whether anything changed.
    QStringList statusTexts() const
    {
        QStringList texts;
        for (int part = 0; part < 3; ++part)
            texts << controls().statusBar->partText(part);
        return texts;
    }

    // Writes empty files under D; returns D/folder.
    QString makeFolder(const QString& folder, const QStringList& names) const
    {
        // Names may hold subfolders, such as "sub/one.bmp", which builds a tree in one call.
        for (const QString& name : names)
            fixture.writeFile(folder + QLatin1Char('/') + name, "x");
        // Creates the folder even when names is empty, so a test can scan a folder that holds
        // nothing.
        QDir().mkpath(fixture.file(folder));
        return fixture.file(folder);
    }

    // The answer is queued before the command fires, because the folder dialog takes it from the
    // queue; an empty QString acts as a cancelled dialog.
    void openDirectory(const QString& answer)
    {
        fixture.dialogs().folderAnswers.enqueue(answer);
        controls().openDirectoryAction->trigger();
    }

    // Page 0 is the edit page and page 1 the replace page; changing the index is what runs the
    // page-change handling.
    void showPage(int page) { controls().outerTabs->setCurrentIndex(page); }

    WindowFixture fixture;
    MainWindow* window = nullptr;
};

// Builds the full paths the lists are expected to hold, for example root "/d/P" and "a.bmp" give
// "/d/P/a.bmp".
QStringList under(const QString& root, const QStringList& relativePaths)
{
    QStringList paths;
    for (const QString& relative : relativePaths)
        paths << root + QLatin1Char('/') + relative;
    return paths;
}

TEST_F(ScanCommands, OpenDirectoryReplacesTheEditListAndRecordsTheFolder)
{
    const QString pictures = makeFolder(QStringLiteral("P"), {QStringLiteral("a.bmp"), QStringLiteral("b.jpg"),
                                                              QStringLiteral("c.jpeg"), QStringLiteral("d.txt")});
    CheckListBox* list = editControls().editList;
    list->addEntry(QStringLiteral("/earlier/entry.bmp"));
    // The list file is written beforehand so that line-for-line equality afterwards shows Open
    // Directory did not save the list.
    fixture.writeFile(QStringLiteral("Lumvo_list.ini"), "/earlier/entry.bmp\r\n");
    const QStringList statusBefore = statusTexts();
    // Set to a stale name so that seeing "b.jpg" afterwards proves the scan updated the selection.
    window->state().selectedPictureName = QStringLiteral("kept.bmp");

    openDirectory(pictures);

    EXPECT_EQ(fixture.dialogs().folderPrompts, QStringList{QStringLiteral("请选择一个目录:")});
    // Only .bmp, .jpg and .jpeg are listed, so d.txt is left out; c.jpeg comes before b.jpg, so
    // the order is not a plain sort by name.
    EXPECT_EQ(list->entryTexts(),
              under(pictures, {QStringLiteral("a.bmp"), QStringLiteral("c.jpeg"), QStringLiteral("b.jpg")}));
    EXPECT_EQ(list->currentIndex(), 2) << "the last picture found is current";
    // The folder is stored with a trailing '/' appended, both in the window state and in the
    // settings file.
    EXPECT_EQ(window->state().lastPictureDirectory, pictures + QLatin1Char('/'));
    EXPECT_EQ(recordedFolder(), pictures + QLatin1Char('/'));
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), QByteArray("/earlier/entry.bmp\r\n"))
        << "the list file is not written";
    // The highlighted entry and the preview agree: the last picture found is shown.
    EXPECT_NE(statusTexts(), statusBefore);
    // The first status part names the full path of the last picture found, which is also the
    // highlighted entry.
    EXPECT_EQ(statusTexts()[0], QStringLiteral(" 文 件：") + pictures + QStringLiteral("/b.jpg"));
    EXPECT_EQ(window->state().selectedPictureName, QStringLiteral("b.jpg"));
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
    // The commands are disabled while the scan runs and must come back afterwards.
    EXPECT_TRUE(controls().openDirectoryAction->isEnabled()) << "the commands are usable again after the scan";
    EXPECT_TRUE(controls().outerTabs->tabBar()->isEnabled());
}

TEST_F(ScanCommands, OpenDirectoryListsATreeOnceWithoutDotFoldersOrLinksToFolders)
{
    // Extensions match in any letter case; ".cache" is a dot folder whose file must be skipped,
    // while "sub/.x.bmp" is a dot file inside an ordinary folder and must be kept.
    const QString root =
        makeFolder(QStringLiteral("tree"), {QStringLiteral("top.JPG"), QStringLiteral("Top.bmp"),
                                            QStringLiteral("sub/one.bmp"), QStringLiteral("sub/two.jpeg"),
                                            QStringLiteral("sub/inner/three.Jpg"), QStringLiteral("Another/four.BMP"),
                                            QStringLiteral(".cache/hidden.bmp"), QStringLiteral("sub/.x.bmp")});
    // A link from sub/back to the root itself: following it would list the tree again or never
    // end, so each file must appear exactly once.
    std::filesystem::create_directory_symlink(root.toStdString(), (root + QStringLiteral("/sub/back")).toStdString());

    openDirectory(root);

    // Within each folder its own files come before its subfolders, and "Top.bmp" before "top.JPG"
    // and "Another" before "sub" show uppercase sorting ahead of lowercase.
    EXPECT_EQ(editControls().editList->entryTexts(),
              under(root, {QStringLiteral("Top.bmp"), QStringLiteral("top.JPG"), QStringLiteral("Another/four.BMP"),
                           QStringLiteral("sub/.x.bmp"), QStringLiteral("sub/one.bmp"), QStringLiteral("sub/two.jpeg"),
                           QStringLiteral("sub/inner/three.Jpg")}));
}

TEST_F(ScanCommands, OpenDirectoryOnTheReplacePageFillsTheReplaceList)
{
    const QString pictures = makeFolder(QStringLiteral("P"), {QStringLiteral("r.bmp")});
    // The edit list's entry must survive untouched when the scan fills the replace page's list.
    editControls().editList->addEntry(QStringLiteral("/edit/stays.bmp"));
    showPage(1);
    openDirectory(pictures);
    EXPECT_EQ(replaceControls().replaceList->entryTexts(), under(pictures, {QStringLiteral("r.bmp")}));
    EXPECT_EQ(editControls().editList->entryTexts(), QStringList{QStringLiteral("/edit/stays.bmp")});
}

TEST_F(ScanCommands, CancelledOpenDirectoryLeavesListAndSettingsAsTheyWere)
{
    // A recorded folder is prepared so the settings file can be compared byte for byte after the
    // cancel.
    writeSetting(settingsFile(), kPictureFolderSection, kPictureFolderKey, QStringLiteral("/before/"));
    const QByteArray settingsBefore = fileBytes(settingsFile());
    editControls().editList->addEntry(QStringLiteral("/kept/a.bmp"));
    window->state().lastPictureDirectory = QStringLiteral("/before/");

    openDirectory(QString());

    EXPECT_EQ(editControls().editList->entryTexts(), QStringList{QStringLiteral("/kept/a.bmp")});
    EXPECT_EQ(fileBytes(settingsFile()), settingsBefore);
    // A cancel still clears the window's remembered folder, while the list and the settings file
    // keep their earlier contents.
    EXPECT_TRUE(window->state().lastPictureDirectory.isEmpty());
}

TEST_F(ScanCommands, OpenDirectoryWithoutPicturesEmptiesTheListAndStillRecordsTheFolder)
{
    const QString folder =
        makeFolder(QStringLiteral("no pictures"), {QStringLiteral("readme.txt"), QStringLiteral("sub/x.png")});
    editControls().editList->addEntry(QStringLiteral("/gone/a.bmp"));
    // The folder is passed with its separator already on it, to check that no second '/' is
    // appended.
    openDirectory(folder + QLatin1Char('/'));
    EXPECT_EQ(editControls().editList->entryCount(), 0);
    EXPECT_EQ(editControls().editList->currentIndex(), -1);
    EXPECT_EQ(recordedFolder(), folder + QLatin1Char('/')) << "a folder with its separator is recorded unchanged";
}

TEST_F(ScanCommands, TheReplacePageKeepsItsListAndListsFirmwareImagesOfTheProgramDirectoryFirst)
{
    const QString replacePicture = fixture.writeFile(QStringLiteral("pics/shown.bmp"), pictureFileBytes(6, 4, "BMP"));
    // Images sit in the program directory, under BIN at two depths and under NEWROM; the text file
    // and the file in the dot folder ".trash" must be left out.
    for (const char* name : {"ROML.bin", "z.BIN", "BIN/player.bin", "NEWROM/8202L_player_sun.bin", "BIN/old/a.Bin",
                             "BIN/readme.txt", ".trash/x.bin"})
        fixture.writeFile(QString::fromLatin1(name), "fw");
    // Entries a user added on the replace page, one of them checked, not yet in H_list.ini.
    replaceControls().replaceList->addEntry(replacePicture);
    replaceControls().replaceList->addEntry(QStringLiteral("/x/second.jpg"));
    // Entry 1 is checked so the reload can be seen to keep check marks.
    replaceControls().replaceList->setEntryChecked(1, true);

    // Showing the replace page saves its list to H_list.ini and then reloads it, which is why
    // unsaved entries survive.
    showPage(1);

    EXPECT_EQ(window->state().activePage, 1);
    const QStringList pictures{replacePicture, QStringLiteral("/x/second.jpg")};
    EXPECT_EQ(replaceControls().replaceList->entryTexts(), pictures);
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("H_list.ini"))),
              (replacePicture + QStringLiteral("\r\n/x/second.jpg\r\n")).toLocal8Bit())
        << "the list is saved before the page reloads it";
    EXPECT_FALSE(replaceControls().replaceList->isEntryChecked(0));
    EXPECT_TRUE(replaceControls().replaceList->isEntryChecked(1));
    // After the reload entry 0 is current, and its 6 by 4 picture is what the box and the status
    // bar show.
    EXPECT_EQ(replaceControls().replaceList->currentIndex(), 0);
    EXPECT_TRUE(replaceControls().replacePicture->hasPicture());
    const QString d = fixture.programDirectory();
    const QStringList expectedImages =
        under(d, {QStringLiteral("ROML.bin"), QStringLiteral("z.BIN"), QStringLiteral("BIN/player.bin"),
                  QStringLiteral("BIN/old/a.Bin"), QStringLiteral("NEWROM/8202L_player_sun.bin")});
    // Files directly in the program directory come first, then BIN and its subfolder, then NEWROM.
    EXPECT_EQ(replaceControls().binList->entryTexts(), expectedImages);
    // The last firmware image found becomes the current entry.
    EXPECT_EQ(replaceControls().binList->currentIndex(), expectedImages.size() - 1);
    // The status bar describes this page's current entry.
    EXPECT_EQ(statusTexts()[0], QStringLiteral(" 文 件：") + replacePicture);
    EXPECT_EQ(statusTexts()[1], QStringLiteral(" 尺 寸：6 * 4"));

    // Shown again, the firmware list is rebuilt (no doubles, removed files
    // gone) and its check marks stay on the entries still listed; an entry
    // added meanwhile and the replace list's check marks survive as well.
    replaceControls().binList->setEntryChecked(2, true);
    // Entry 2 is BIN/player.bin and entry 1 is z.BIN; z.BIN is deleted next, so only player.bin
    // should stay checked, now at index 1.
    replaceControls().binList->setEntryChecked(1, true);
    replaceControls().replaceList->addEntry(QStringLiteral("/x/third.jpg"));
    QFile::remove(fixture.file(QStringLiteral("z.BIN")));
    showPage(0);
    EXPECT_EQ(window->state().activePage, 0);
    // Leaving for the edit page must not rebuild or empty the firmware list.
    EXPECT_EQ(replaceControls().binList->entryCount(), expectedImages.size()) << "the edit page leaves the lists alone";
    showPage(1);
    // The entry added while the page was hidden is still present, because the list is saved before
    // it is reloaded.
    EXPECT_EQ(replaceControls().replaceList->entryTexts(), pictures + QStringList{QStringLiteral("/x/third.jpg")});
    EXPECT_TRUE(replaceControls().replaceList->isEntryChecked(1));
    QStringList withoutRemoved = expectedImages;
    // Index 1 is z.BIN, the file deleted above.
    withoutRemoved.removeAt(1);
    EXPECT_EQ(replaceControls().binList->entryTexts(), withoutRemoved);
    // Check marks follow the entry's path rather than its index: player.bin moved from index 2 to
    // 1 and is still the only checked entry.
    for (int index = 0; index < withoutRemoved.size(); ++index)
        EXPECT_EQ(replaceControls().binList->isEntryChecked(index),
                  withoutRemoved[index].endsWith(QStringLiteral("BIN/player.bin")))
            << withoutRemoved[index].toStdString();
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
}

TEST_F(ScanCommands, TheEditPageLeavesEveryListAsItIs)
{
    showPage(1);
    editControls().editList->addEntry(QStringLiteral("/e.bmp"));
    replaceControls().replaceList->addEntry(QStringLiteral("/r.bmp"));
    replaceControls().binList->addEntry(QStringLiteral("/b.bin"));
    // The list file now differs from the list, so an edit page that reloaded from the file would
    // show "/other.bmp".
    fixture.writeFile(QStringLiteral("Lumvo_list.ini"), "/other.bmp\r\n");
    showPage(0);
    EXPECT_EQ(window->state().activePage, 0);
    EXPECT_EQ(editControls().editList->entryTexts(), QStringList{QStringLiteral("/e.bmp")});
    // Only the last entries are compared, because showing the replace page reloads its list and
    // rebuilds the firmware list from the program directory.
    EXPECT_EQ(replaceControls().replaceList->entryTexts().constLast(), QStringLiteral("/r.bmp"));
    EXPECT_EQ(replaceControls().binList->entryTexts().constLast(), QStringLiteral("/b.bin"));
}

struct OpenFilePage {
    int index;
};

// Lets googletest name each run "page 0" or "page 1" in its output.
void PrintTo(const OpenFilePage& page, std::ostream* out)
{
    *out << "page " << page.index;
}

// Reuses the ScanCommands window setup and adds the page index as the test parameter.
class OpenFile
    : public ScanCommands
    , public ::testing::WithParamInterface<OpenFilePage> {};

TEST_P(OpenFile, AppendsTheChosenFileEvenTwiceAndShowsIt)
{
    showPage(GetParam().index);
    CheckListBox* list = GetParam().index == 1 ? replaceControls().replaceList : editControls().editList;
    PictureBox* box = GetParam().index == 1 ? replaceControls().replacePicture : editControls().editPicture;
    // The other page's picture box must stay empty, proving the command acts only on the page that
    // is shown.
    PictureBox* otherBox = GetParam().index == 1 ? editControls().editPicture : replaceControls().replacePicture;
    const QString chosen = fixture.writeFile(QStringLiteral("pics/added.bmp"), pictureFileBytes(12, 9, "BMP"));
    list->clearEntries();
    // The chosen file is already entry 1 and current, so appending it again shows that duplicates
    // are allowed.
    list->addEntry(QStringLiteral("/first/entry.bmp"));
    list->addEntry(chosen);
    list->setCurrentIndexQuietly(1);
    const QString listFile =
        fixture.file(GetParam().index == 1 ? QStringLiteral("H_list.ini") : QStringLiteral("Lumvo_list.ini"));
    const QByteArray listFileBefore = fileBytes(listFile);
    const QStringList statusBefore = statusTexts();
    fixture.dialogs().fileAnswers.enqueue(chosen);

    controls().openFileAction->trigger();

    ASSERT_EQ(fixture.dialogs().fileRequests.size(), 1);
    const FileDialogRequest& request = fixture.dialogs().fileRequests.constFirst();
    // The request must carry this dialog name and a filter of the form "description|patterns".
    EXPECT_EQ(request.dialogName, QStringLiteral("通用对话框1"));
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.filter, QStringLiteral("图片文件|*.bmp;*.jpg;*.jpeg"));
    EXPECT_EQ(list->entryTexts(), (QStringList{QStringLiteral("/first/entry.bmp"), chosen, chosen}));
    // The current entry moves to 0, yet the box shows the appended file; the status bar and the
    // selected name are not updated.
    EXPECT_EQ(list->currentIndex(), 0);
    ASSERT_TRUE(box->hasPicture());
    EXPECT_EQ(box->picture().size(), QSize(12, 9)) << "the box shows the added file, not entry 0";
    EXPECT_FALSE(otherBox->hasPicture());
    EXPECT_EQ(statusTexts(), statusBefore);
    EXPECT_TRUE(window->state().selectedPictureName.isEmpty());
    EXPECT_EQ(fileBytes(listFile), listFileBefore) << "the list file is not written";
}

TEST_P(OpenFile, CancelledOrNotAPicture)
{
    showPage(GetParam().index);
    CheckListBox* list = GetParam().index == 1 ? replaceControls().replaceList : editControls().editList;
    PictureBox* box = GetParam().index == 1 ? replaceControls().replacePicture : editControls().editPicture;
    list->clearEntries();
    // A picture is loaded first so that clearing the box can be seen.
    box->setPictureBytes(pictureFileBytes(4, 4, "BMP"));

    // No answer is queued, so the dialog counts as cancelled and nothing changes.
    controls().openFileAction->trigger();
    EXPECT_EQ(list->entryCount(), 0);
    EXPECT_TRUE(box->hasPicture()) << "a cancelled dialog changes nothing";

    // A ".bmp" name holding text: it is still appended, the box is emptied, and no message is
    // shown.
    const QString text = fixture.writeFile(QStringLiteral("notes.bmp"), "not a picture");
    fixture.dialogs().fileAnswers.enqueue(text);
    controls().openFileAction->trigger();
    EXPECT_EQ(list->entryTexts(), QStringList{text});
    EXPECT_FALSE(box->hasPicture());
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pages, OpenFile, ::testing::Values(OpenFilePage{0}, OpenFilePage{1}));

// Commands tried while the scan pumps UI events: the list being filled must
// come out exactly as the scan made it, on the page it started on.
TEST_F(ScanCommands, CommandsDuringAScanAreIgnored)
{
    QStringList names;
    // Five folders give the scan several steps, each a chance to process pending UI events.
    for (int folder = 0; folder < 5; ++folder)
        names << QStringLiteral("f%1/p.bmp").arg(folder);
    const QString root = makeFolder(QStringLiteral("many"), names);
    const QString chosen = fixture.writeFile(QStringLiteral("extra.bmp"), pictureFileBytes(4, 4, "BMP"));
    CheckListBox* list = editControls().editList;
    list->addEntry(QStringLiteral("/before.bmp"));

    bool tried = false;
    bool batchWasRunning = false;
    // A zero-delay timer fires only once events are processed, which happens here only inside the
    // scan, so every command below is tried while the batch is running.
    QTimer::singleShot(0, window, [&] {
        tried = true;
        batchWasRunning = window->frame().batchRunning();
        // Answers are queued so that a command that was not ignored would use them; the single
        // folder prompt and the empty file-request list show none did.
        fixture.dialogs().fileAnswers.enqueue(chosen);
        fixture.dialogs().folderAnswers.enqueue(fixture.programDirectory());
        controls().clearListAction->trigger();
        controls().deleteEntryAction->trigger();
        controls().openFileAction->trigger();
        controls().openDirectoryAction->trigger();
        // Select All would check every entry, and the page change would rebuild the firmware list;
        // the checks after the scan show that neither happened.
        editControls().selectAll->click();
        showPage(1);
    });
    openDirectory(root);

    ASSERT_TRUE(tried) << "the scan processes pending events";
    EXPECT_TRUE(batchWasRunning);
    // The list holds exactly the five scanned files: the earlier entry is gone and nothing was
    // cleared, deleted or appended.
    EXPECT_EQ(list->entryTexts(), under(root, names));
    EXPECT_EQ(list->isEntryChecked(0), false);
    EXPECT_EQ(window->state().activePage, 0);
    EXPECT_EQ(controls().outerTabs->currentIndex(), 0);
    EXPECT_EQ(replaceControls().binList->entryCount(), 0);
    EXPECT_EQ(fixture.dialogs().folderPrompts.size(), 1);
    EXPECT_TRUE(fixture.dialogs().fileRequests.isEmpty());
    EXPECT_EQ(recordedFolder(), root + QLatin1Char('/'));
}

}  // namespace
