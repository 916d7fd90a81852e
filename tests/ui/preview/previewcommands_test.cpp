// The preview handlers of the main window: a user's selection in either
// picture list shows the picture, its name and its information, a selection
// made by the program does not; select-all; the typed-name selection.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

#include "app/settingsfile.h"
#include "previewfiles.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/picturebox.h"
#include "windowfixture.h"

using namespace lumvo::widgets;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// Opens the main window through WindowFixture and shows it before any test clicks its list
// entries.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = &fixture.open();
        window->show();
    }

    const ShellControls& controls() const { return window->controls(); }
    const EditPageControls& editControls() const { return window->editPage().controls(); }
    const ReplacePageControls& replaceControls() const { return window->replacePage().controls(); }
    // Collects status parts 0 to 2, the file, dimensions and size texts; part 3 is left out and
    // checked on its own.
    QStringList statusTexts() const
    {
        QStringList texts;
        for (int part = 0; part < 3; ++part)
            texts << controls().statusBar->partText(part);
        return texts;
    }

    // Clicks an entry as the user would.
    static void clickEntry(CheckListBox* list, int index)
    {
        // Clicks the centre of the entry's visual rectangle on the viewport, so the selection
        // arrives through mouse events; the tests rely on this to tell a user's selection from one
        // made with setCurrentIndexQuietly.
        const QRect rect = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Records the folder in Lumvo.ini under the fixture's directory; the typed-name search puts
    // this folder before the typed text.
    void recordPictureFolder(const QString& folder)
    {
        ASSERT_TRUE(writeSetting(fixture.file(QStringLiteral("Lumvo.ini")), QStringLiteral("文件图片"),
                                 QStringLiteral("图片目录"), folder));
    }

    WindowFixture fixture;
    MainWindow* window = nullptr;
};

// Which list a parametrised test drives: 0 is the edit page's list, 1 the replace page's list.
struct ListPage {
    int page;
};

void PrintTo(const ListPage& p, std::ostream* out)
{
    *out << "page " << p.page;
}

class SelectionPreview
    : public Preview
    , public ::testing::WithParamInterface<ListPage> {
protected:
    // Two pictures of different sizes and formats let a shown picture's size tell which entry is
    // displayed.
    void SetUp() override
    {
        Preview::SetUp();
        first = fixture.writeFile(QStringLiteral("pics/first.bmp"), pictureFileBytes(8, 6, "BMP"));
        second = fixture.writeFile(QStringLiteral("pics/second.jpg"), pictureFileBytes(30, 20, "JPEG"));
        // The replace page is made current before its list is used, so its widgets are the visible
        // ones that clicks reach.
        if (GetParam().page == 1) {
            controls().outerTabs->setCurrentIndex(1);
            list = replaceControls().replaceList;
            box = replaceControls().replacePicture;
        } else {
            list = editControls().editList;
            box = editControls().editPicture;
        }
        list->addEntry(first);
        list->addEntry(second);
        // Clearing the box and making no entry current leaves a known empty start, whose status
        // texts are recorded as the baseline.
        box->clearPicture();
        list->setCurrentIndexQuietly(-1);
        statusAtStart = statusTexts();
    }

    QString first;
    QString second;
    CheckListBox* list = nullptr;
    PictureBox* box = nullptr;
    QStringList statusAtStart;
};

TEST_P(SelectionPreview, OnlyAUsersSelectionShowsThePicture)
{
    // A selection made by the program: the box stays empty, the status texts keep their baseline
    // and no name is recorded.
    list->setCurrentIndexQuietly(1);
    EXPECT_FALSE(box->hasPicture());
    EXPECT_EQ(statusTexts(), statusAtStart);
    EXPECT_TRUE(window->state().selectedPictureName.isEmpty());

    clickEntry(list, 0);
    ASSERT_EQ(list->currentIndex(), 0);
    ASSERT_TRUE(box->hasPicture());
    EXPECT_EQ(box->picture().size(), QSize(8, 6));
    EXPECT_EQ(window->state().selectedPictureName, QStringLiteral("first.bmp"));
    EXPECT_EQ(statusTexts()[0], QStringLiteral(" 文 件：") + first);
    EXPECT_EQ(statusTexts()[1], QStringLiteral(" 尺 寸：8 * 6"));

    clickEntry(list, 1);
    EXPECT_EQ(box->picture().size(), QSize(30, 20));
    EXPECT_EQ(window->state().selectedPictureName, QStringLiteral("second.jpg"));
    EXPECT_EQ(statusTexts()[1], QStringLiteral(" 尺 寸：30 * 20"));
    // Part 3 still holds the text it started with; the preview writes only parts 0 to 2.
    EXPECT_EQ(controls().statusBar->partText(3), QStringLiteral(" 状 态")) << "part 3 is not touched";
}

INSTANTIATE_TEST_SUITE_P(Lists, SelectionPreview, ::testing::Values(ListPage{0}, ListPage{1}));

// One entry to click and what it must show; content that is null means no file is written, so the
// entry points at nothing.
struct EntryCase {
    const char* description;
    const char* fileName;  // written under D/pics when content is given
    const char* entry;     // the entry text; empty: D/pics/fileName
    QByteArray content;
    const char* name;  // selectedPictureName
    const char* dimensions;
    const char* size;
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.description;
}

class EntryInformation
    : public Preview
    , public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryInformation, NameAndStatusTexts)
{
    const EntryCase& c = GetParam();
    QString entry = QString::fromUtf8(c.entry);
    // An empty entry text stands for the full path of fileName under the fixture's pics folder.
    if (entry.isEmpty())
        entry = fixture.file(QStringLiteral("pics/") + QString::fromUtf8(c.fileName));
    // isNull, not isEmpty, decides: a default QByteArray is null, so the missing-file and
    // no-separator cases write nothing.
    if (!c.content.isNull())
        fixture.writeFile(QStringLiteral("pics/") + QString::fromUtf8(c.fileName), c.content);
    CheckListBox* list = editControls().editList;
    list->addEntry(entry);
    list->setCurrentIndexQuietly(-1);

    clickEntry(list, 0);

    // The name is the part after the last separator; with no separator, as in sun.bmp, it is the
    // whole entry text.
    EXPECT_EQ(window->state().selectedPictureName, QString::fromUtf8(c.name));
    EXPECT_EQ(statusTexts(), (QStringList{QStringLiteral(" 文 件：") + entry, QString::fromUtf8(c.dimensions),
                                          QString::fromUtf8(c.size)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryInformation,
    ::testing::Values(EntryCase{"1536-byte 320x240 picture", "sun.jpg", "", paddedJpeg(320, 240, 1536), "sun.jpg",
                                " 尺 寸：320 * 240", " 大 小：1.5 KB"},
                      EntryCase{"2048-byte file that is no picture", "data.bmp", "", QByteArray(2048, 'x'), "data.bmp",
                                " 尺 寸：", " 大 小：2 KB"},
                      EntryCase{"path without a separator", "", "sun.bmp", QByteArray(), "sun.bmp", " 尺 寸：",
                                " 大 小："},
                      EntryCase{"missing file", "gone.bmp", "", QByteArray(), "gone.bmp", " 尺 寸：", " 大 小："}));

// Entries 1 and 3 are checked beforehand so the unchecking pass proves that entries checked one by
// one are cleared too.
TEST_F(Preview, SelectAllSetsEveryEditListEntryAndNothingElse)
{
    CheckListBox* list = editControls().editList;
    for (const char* entry : {"/p/a.bmp", "/p/b.bmp", "/p/c.bmp", "/p/d.bmp"})
        list->addEntry(QString::fromUtf8(entry));
    list->setEntryChecked(1, true);
    list->setEntryChecked(3, true);
    list->setCurrentIndexQuietly(2);
    replaceControls().replaceList->addEntry(QStringLiteral("/r/x.bmp"));
    const QStringList statusBefore = statusTexts();

    editControls().selectAll->click();
    ASSERT_TRUE(editControls().selectAll->isChecked());
    for (int i = 0; i < list->entryCount(); ++i)
        EXPECT_TRUE(list->isEntryChecked(i)) << i;

    editControls().selectAll->click();
    for (int i = 0; i < list->entryCount(); ++i)
        EXPECT_FALSE(list->isEntryChecked(i)) << "also the ones checked one by one: " << i;

    // Select-all changes only check marks: the current entry, the status texts and the recorded
    // name stay as they were, and the replace list is untouched.
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(statusTexts(), statusBefore);
    EXPECT_TRUE(window->state().selectedPictureName.isEmpty());
    EXPECT_FALSE(replaceControls().replaceList->isEntryChecked(replaceControls().replaceList->entryCount() - 1));
}

// The search prefix is the recorded folder plus the typed text, matched against whole entries
// without regard to case; /elsewhere/sun.bmp does not begin with the folder, so it is skipped
// although its name matches.
TEST_F(Preview, TypedNameSelectsTheFirstEntryBeginningWithFolderAndText)
{
    const QString folder = fixture.file(QStringLiteral("pics")) + QLatin1Char('/');
    recordPictureFolder(folder);
    const QString sun = fixture.writeFile(QStringLiteral("pics/Sun.bmp"), pictureFileBytes(5, 5, "BMP"));
    const QString sunset = fixture.writeFile(QStringLiteral("pics/sunset.bmp"), pictureFileBytes(7, 3, "BMP"));
    CheckListBox* list = editControls().editList;
    list->addEntry(QStringLiteral("/elsewhere/sun.bmp"));
    list->addEntry(sun);
    list->addEntry(sunset);
    list->setCurrentIndexQuietly(0);
    QLineEdit* typed = editControls().typedName;

    // keyClicks appends, so the prefix grows to folder plus sU, which Sun.bmp at index 1 matches
    // before sunset.bmp at index 2.
    QTest::keyClicks(typed, QStringLiteral("sU"));
    EXPECT_EQ(list->currentIndex(), 1) << "case is ignored; the first match wins";
    EXPECT_EQ(editControls().editPicture->picture().size(), QSize(5, 5));
    EXPECT_EQ(window->state().selectedPictureName, QStringLiteral("Sun.bmp"));

    // Folder plus sUnse now matches only sunset.bmp.
    QTest::keyClicks(typed, QStringLiteral("nse"));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(controls().statusBar->partText(0), QStringLiteral(" 文 件：") + sunset);

    // Folder plus sUnsex matches no entry, so the selection and its status texts from the previous
    // match remain.
    QTest::keyClicks(typed, QStringLiteral("x"));
    EXPECT_EQ(list->currentIndex(), 2) << "without a match the current entry stays";
    EXPECT_EQ(controls().statusBar->partText(1), QStringLiteral(" 尺 寸：7 * 3"));
}

TEST_F(Preview, TypedNameWithoutARecordedFolderSearchesTheTextAlone)
{
    CheckListBox* list = editControls().editList;
    list->addEntry(QStringLiteral("/a/one.bmp"));
    list->addEntry(QStringLiteral("/b/two.bmp"));
    list->setCurrentIndexQuietly(-1);
    editControls().typedName->setText(QStringLiteral("/B/"));
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(window->state().selectedPictureName, QStringLiteral("two.bmp"));
    EXPECT_EQ(controls().statusBar->partText(0), QStringLiteral(" 文 件：/b/two.bmp"));

    // two.bmp appears inside the entry but does not begin it, so no entry matches and index 1
    // stays current.
    editControls().typedName->setText(QStringLiteral("two.bmp"));
    EXPECT_EQ(list->currentIndex(), 1) << "the text must begin the entry";
}

// The picture and a name are set beforehand so the test proves that typing into an empty list
// clears both and leaves the file caption alone.
TEST_F(Preview, TypedNameOnAnEmptyListShowsNothing)
{
    editControls().editPicture->setPictureBytes(pictureFileBytes(4, 4, "BMP"));
    window->state().selectedPictureName = QStringLiteral("earlier.bmp");
    editControls().typedName->setText(QStringLiteral("x"));
    EXPECT_FALSE(editControls().editPicture->hasPicture());
    EXPECT_TRUE(window->state().selectedPictureName.isEmpty());
    EXPECT_EQ(controls().statusBar->partText(0), QStringLiteral(" 文 件："));
}

}  // namespace
