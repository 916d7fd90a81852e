// Keyboard shortcuts of the menu: Delete deletes the current list entry,
// Ctrl+X exits, Ctrl+N and Ctrl+H only open their drop-down, and inside an
// edit box Delete and Ctrl+X keep editing the text.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "widgets/checklistbox.h"
#include "windowfiles.h"
#include "windowfixture.h"

using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace {

// The window is shown and activated because key clicks and menu shortcuts only reach an active
// window. The edit list gets two entries, with the first one current.
class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = &fixture.open();
        window->show();
        window->activateWindow();
        // If the window never becomes active, the test stops here instead of failing later for a
        // misleading reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        list = window->editPage().controls().editList;
        list->addEntry(QStringLiteral("/p/A.bmp"));
        list->addEntry(QStringLiteral("/p/B.bmp"));
        list->setCurrentIndexQuietly(0);
        // Start-up messages are cleared so later checks count only what the keys cause.
        fixture.dialogs().messages.clear();
    }

    WindowFixture fixture;
    MainWindow* window = nullptr;
    CheckListBox* list = nullptr;
};

TEST_F(Shortcuts, DeleteKeyDeletesTheCurrentEntry)
{
    list->setFocus();
    // Delete on the focused list removes the current entry, A, and saves the edit list's file.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->entryTexts(), QStringList{QStringLiteral("/p/B.bmp")});
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), QByteArray("/p/B.bmp\r\n"));
}

TEST_F(Shortcuts, DeleteAndCtrlXInsideAnEditBoxEditTheText)
{
    QLineEdit* edit = window->editPage().controls().arrayName;
    edit->setFocus();
    // The field starts as "DVDTitle []", so Delete at position 0 removes the leading D. Selecting
    // 0 to 3 then covers "VDT", which Ctrl+X cuts, leaving "itle []".
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("VDTitle []"));
    edit->setSelection(0, 3);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("itle []"));

    QSpinBox* spin = window->replacePage().controls().maximumTrials;
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    EXPECT_EQ(spin->text(), QString());

    EXPECT_EQ(list->entryCount(), 2) << "no entry deleted";
    // A missing list file shows that Ctrl+X in the edit box did not run the exit path, which
    // writes the list files.
    EXPECT_FALSE(QFile::exists(fixture.file(QStringLiteral("Lumvo_list.ini")))) << "no exit save";
}

TEST_F(Shortcuts, CtrlXExitsLikeTheMenuItem)
{
    list->setFocus();
    // The key click is queued for when the event loop starts in exec below; the exit it triggers
    // makes exec return 0.
    QTimer::singleShot(0, list, [this] { QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the exit never happens, exec returns 99 after 5 seconds, so the test fails instead of
    // hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), QByteArray("/p/A.bmp\r\n/p/B.bmp\r\n"));
    // The exit save writes both list files, even the one for the empty replace list.
    EXPECT_TRUE(QFile::exists(fixture.file(QStringLiteral("H_list.ini"))));
}

TEST_F(Shortcuts, CtrlNAndCtrlHOnlyOpenTheirDropDown)
{
    // Each row pairs a key with the object name of the menu it must open and the caption that menu
    // shows.
    const struct {
        Qt::Key key;
        const char* menu;
        const char* caption;
    } titles[] = {{Qt::Key_N, "optionsMenu", "&N.选项"}, {Qt::Key_H, "helpMenu", "&H.帮助"}};
    for (const auto& title : titles) {
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(title.menu));
        ASSERT_NE(menu, nullptr) << title.menu;
        list->setFocus();
        QTest::keyClick(list, title.key, Qt::ControlModifier);
        QAction* active = window->menuBar()->activeAction();
        ASSERT_NE(active, nullptr) << title.menu;
        EXPECT_EQ(active, menu->menuAction()) << title.menu;
        EXPECT_EQ(active->text(), QString::fromUtf8(title.caption));
        // The menu bar's active action is reset so the next key starts from a closed menu bar.
        window->menuBar()->setActiveAction(nullptr);
    }
    EXPECT_EQ(list->entryCount(), 2);
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
    EXPECT_TRUE(fixture.dialogs().modalWindowTitles.isEmpty());
    EXPECT_TRUE(fixture.dialogs().fileRequests.isEmpty());
    // The shortcuts only open menus, so no file appears in the program directory.
    EXPECT_EQ(QDir(fixture.programDirectory()).entryList(QDir::Files), QStringList());
}

}  // namespace
