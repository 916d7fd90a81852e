// The window telling the truth about what it shows: failure reasons in words
// a user can act on, the firmware list's texts and check toggling, a window
// that grows with its previews, and files dropped from a file manager.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "ui/failuretext.h"
#include "ui/jobmessages.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/firmwareentrydelegate.h"
#include "widgets/picturebox.h"
#include "windowfixture.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace {

struct ReasonCase {
    const char* name;
    Failure failure;
    const char* expected;
};

void PrintTo(const ReasonCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailureReasons : public testing::TestWithParam<ReasonCase> {};

TEST_P(FailureReasons, NameTheFileAndWhatToDoAboutIt)
{
    EXPECT_EQ(failureText(GetParam().failure), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureReasons,
    testing::Values(
        ReasonCase{"FileMissing", {FailureKind::FileMissing, "/p/a.bmp", {}}, "“/p/a.bmp”文件不存在"},
        ReasonCase{"NotAPicture", {FailureKind::NotAPicture, "/p/t.jpg", {}}, "“/p/t.jpg”不是可以读取的BMP或JPEG图片"},
        ReasonCase{"CannotWriteWithTheSystemsReason",
                   {FailureKind::CannotWrite, "/o/x.c", "No space left on device"},
                   "无法写入“/o/x.c”（No space left on device）"},
        ReasonCase{"CannotRead",
                   {FailureKind::CannotRead, "/d/ROMN1", "Permission denied"},
                   "无法读取“/d/ROMN1”（Permission denied）"},
        ReasonCase{"ToolMissing",
                   {FailureKind::ToolMissing, "Lumvo.dll", "No such file or directory"},
                   "找不到或无法运行Lumvo.dll（No such file or directory）"},
        ReasonCase{"ToolFailedWithItsMessage",
                   {FailureKind::ToolFailed, "lib02L.dll", "lib02L.dll: a.bin: checksum mismatch"},
                   "lib02L.dll出错（lib02L.dll: a.bin: checksum mismatch）"},
        ReasonCase{"NoLogo", {FailureKind::NoLogo, "/fw/a.bin", {}}, "固件中没有找到画面（MPEG-1 序列头或结束码）"},
        ReasonCase{"NoOutput", {FailureKind::NoOutput, "/d/ROMN1", {}}, "没有生成“/d/ROMN1”"},
        ReasonCase{"Nothing", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirmwareListTexts, ShowTheFileNameFirstAndMarkTheProgramsOwnOutputs)
{
    const QString outputs = QStringLiteral("/d/NEWROM");
    EXPECT_EQ(firmwareEntryDisplayText(QStringLiteral("/d/BIN/player.bin"), outputs),
              QStringLiteral("player.bin  —  ") + QDir::toNativeSeparators(QStringLiteral("/d/BIN")));
    EXPECT_EQ(firmwareEntryDisplayText(QStringLiteral("/d/NEWROM/8202L_player_sun.bin"), outputs),
              QStringLiteral("[输出] 8202L_player_sun.bin  —  ") + QDir::toNativeSeparators(outputs));
    // Only the output folder itself, not a folder whose name merely starts the same.
    EXPECT_FALSE(
        firmwareEntryDisplayText(QStringLiteral("/d/NEWROM2/a.bin"), outputs).startsWith(QStringLiteral("[输出]")));
}

class WindowTruth : public testing::Test {
protected:
    void SetUp() override
    {
        window = &fixture.open();
        // Shown, so that resizing and the lists' layout happen as on a screen.
        window->show();
        QCoreApplication::processEvents();
        fixture.dialogs().messages.clear();
    }
    const ShellControls& controls() const { return window->controls(); }
    const EditPageControls& editControls() const { return window->editPage().controls(); }
    const ReplacePageControls& replaceControls() const { return window->replacePage().controls(); }

    WindowFixture fixture;
    MainWindow* window = nullptr;
};

TEST_F(WindowTruth, TheFirmwareListKeepsFullPathsAndSpaceTogglesTheCheck)
{
    const QString firmware = fixture.writeFile(QStringLiteral("BIN/player.bin"), "fw");
    controls().outerTabs->setCurrentIndex(1);
    CheckListBox* list = replaceControls().binList;
    ASSERT_EQ(list->entryCount(), 1);
    EXPECT_EQ(list->entryText(0), firmware) << "the entry stays the path the jobs use";
    // The name comes first and stays in sight: a long folder after it is cut at the end.
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    list->setCurrentIndexQuietly(0);
    list->setFocus();

    QTest::keyClick(list->viewport(), Qt::Key_Space);
    EXPECT_TRUE(list->isEntryChecked(0));
    QTest::keyClick(list->viewport(), Qt::Key_Space);
    EXPECT_FALSE(list->isEntryChecked(0));

    // A click on the name, not only on the check box, toggles it.
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center() + QPoint(40, 0));
    EXPECT_TRUE(list->isEntryChecked(0));
}

// A long path in a narrow list: the entry is no wider than the list (its
// text elided in the middle, so the file name at the end stays in sight),
// the list never scrolls sideways, and the whole path is the tooltip; the
// entry's text stays the whole path. Also after the window grows.
TEST_F(WindowTruth, ALongPathIsElidedInTheMiddleAndWhollyInItsTooltip)
{
    const QString path = QStringLiteral("/home/someone/a very long folder name/another long folder name/"
                                        "yet another folder/pictures for the player/the logo I want.bmp");
    for (CheckListBox* list : {editControls().editList, replaceControls().replaceList}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const int index = list->addEntry(path);
        for (const QSize size : {window->size(), window->size() + QSize(300, 0)}) {
            window->resize(size);
            QCoreApplication::processEvents();
            const QRect row = list->visualItemRect(list->item(index));
            EXPECT_LE(row.right(), list->viewport()->width()) << "the entry is cut at the list's edge";
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
        }
        EXPECT_EQ(list->item(index)->toolTip(), path);
        EXPECT_EQ(list->entryText(index), path);
    }
}

// How a control's place in the window changes when the window grows by 300
// by 200 pixels: the previews take all of it, the panels beside them move
// right and take the height, the lists in them take that height (the replace
// page's two lists half each) and what lies below a list moves down.
struct GrowthCase {
    const char* name;
    int page;  // of 选择夹2, shown while the control is measured
    QPoint moved;
    QSize grown;
};

const GrowthCase kGrowthCases[] = {
    {"编辑画面_图片框", 0, {0, 0}, {300, 200}}, {"选择夹1", 0, {300, 0}, {0, 200}},
    {"输入编辑框", 0, {300, 0}, {0, 0}},        {"编辑画面_列表框", 0, {300, 0}, {0, 200}},
    {"全选_选择框", 0, {300, 200}, {0, 0}},     {"压缩值_分组框", 0, {300, 200}, {0, 0}},
    {"编辑_按钮", 0, {300, 200}, {0, 0}},       {"更换画面_图片框", 1, {0, 0}, {300, 200}},
    {"换画面_列表框", 1, {300, 0}, {0, 100}},   {"标签4", 1, {300, 100}, {0, 0}},
    {"BIN_列表框", 1, {300, 100}, {0, 100}},    {"取画面_按钮", 1, {300, 200}, {0, 0}},
    {"换画面_按钮", 1, {300, 200}, {0, 0}},     {"状态条1", 0, {0, 200}, {300, 0}},
    {"提示框_画板", 0, {150, 100}, {0, 0}},
};

TEST_F(WindowTruth, AtItsFirstSizeEveryControlKeepsItsPlaceAndTheWindowGrowsThePreviewsAndLists)
{
    const QSize first = window->size();
    EXPECT_EQ(window->minimumSize(), first);
    const auto placeOf = [&](const GrowthCase& growth) {
        controls().outerTabs->setCurrentIndex(growth.page);
        QCoreApplication::processEvents();
        const QWidget* control = fixture.control<QWidget>(growth.name);
        return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    };
    QList<QRect> atFirst;
    for (const GrowthCase& growth : kGrowthCases)
        atFirst << placeOf(growth);

    window->resize(first + QSize(300, 200));
    QCoreApplication::processEvents();
    for (std::size_t index = 0; index < std::size(kGrowthCases); ++index) {
        const GrowthCase& growth = kGrowthCases[index];
        const QRect grown = placeOf(growth);
        EXPECT_EQ(grown.topLeft(), atFirst[index].topLeft() + growth.moved) << growth.name;
        EXPECT_EQ(grown.size(), atFirst[index].size() + growth.grown) << growth.name;
    }
    EXPECT_EQ(controls().progressBar->parentWidget(), controls().statusBar);
    EXPECT_GT(controls().progressBar->width(), 213) << "the progress bar takes the status bar's grown last part";

    window->resize(first);
    QCoreApplication::processEvents();
    for (std::size_t index = 0; index < std::size(kGrowthCases); ++index)
        EXPECT_EQ(placeOf(kGrowthCases[index]), atFirst[index]) << kGrowthCases[index].name;
}

// Drops a list of local files on the window as a file manager would.
void dropFiles(QWidget* target, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

TEST_F(WindowTruth, DroppedPicturesJoinTheShownListAndFirmwareIsCopiedWhereTheListFindsIt)
{
    QTemporaryDir outside;
    const auto writeOutside = [&outside](const QString& name, const QByteArray& bytes) {
        QFile file(outside.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QString picture = writeOutside(QStringLiteral("sun.jpeg"), pictureFileBytes(8, 6, "JPEG"));
    const QString text = writeOutside(QStringLiteral("notes.txt"), "text");

    dropFiles(window, {picture, text});

    EXPECT_EQ(editControls().editList->entryTexts(), QStringList{picture});
    EXPECT_EQ(editControls().editList->currentIndex(), 0);
    EXPECT_TRUE(editControls().editPicture->hasPicture());
    ASSERT_EQ(fixture.dialogs().messages.size(), 1);
    EXPECT_TRUE(fixture.dialogs().messages[0].text.contains(text));

    const QString firmware = writeOutside(QStringLiteral("player.bin"), "firmware bytes");
    const QString second = writeOutside(QStringLiteral("other.bin"), "other bytes");
    dropFiles(window, {firmware, second});

    const QString copied = fixture.file(QStringLiteral("BIN/player.bin"));
    EXPECT_EQ(controls().outerTabs->currentIndex(), 1);
    QFile copy(copied);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("firmware bytes"));
    EXPECT_TRUE(replaceControls().binList->entryTexts().contains(copied));
    EXPECT_TRUE(replaceControls().binList->entryTexts().contains(fixture.file(QStringLiteral("BIN/other.bin"))));
    EXPECT_EQ(replaceControls().binList->entryText(replaceControls().binList->currentIndex()),
              fixture.file(QStringLiteral("BIN/other.bin")));

    // A name already taken in BIN is refused, and the file there kept.
    QFile::remove(firmware);
    const QString clash = writeOutside(QStringLiteral("player.bin"), "another firmware");
    fixture.dialogs().messages.clear();
    dropFiles(window, {clash});
    ASSERT_EQ(fixture.dialogs().messages.size(), 1);
    EXPECT_TRUE(fixture.dialogs().messages[0].text.contains(QStringLiteral("BIN目录中已有同名文件")));
    ASSERT_TRUE(copy.seek(0));
    EXPECT_EQ(copy.readAll(), QByteArray("firmware bytes"));
}

}  // namespace
