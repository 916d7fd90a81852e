// Ending the program (window close, "&X.退出"), the busy panel's cancel
// button, About, and the settings page's browse and OK commands.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/busypanel.h"
#include "app/settingsfile.h"
#include "ui/batchguard.h"
#include "widgets/checklistbox.h"
#include "windowfiles.h"
#include "windowfixture.h"

using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// Runs the message loop until something calls QCoreApplication::exit and
// returns its code; 99 when nothing did within a few seconds.
int runMessageLoopUntilExit()
{
    // A 5000 ms single-shot watchdog exits with 99, so the test fails instead of hanging when
    // nothing ends the loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    // Returns the code passed to QCoreApplication::exit, either by the code under test or by the
    // watchdog.
    return QCoreApplication::exec();
}

void fillBothLists(MainWindow& window)
{
    // One path holds Chinese characters so the saved list can be checked for local 8-bit encoding.
    window.editPage().controls().editList->addEntry(QStringLiteral("/p/编辑.bmp"));
    window.editPage().controls().editList->addEntry(QStringLiteral("/p/second.jpg"));
    window.replacePage().controls().replaceList->addEntry(QStringLiteral("/p/replace.jpg"));
}

TEST(Ending, ClosingTheWindowSavesBothLists)
{
    WindowFixture fixture;
    fillBothLists(fixture.open());
    fixture.close();
    // Each entry is written in the local 8-bit encoding and followed by CRLF, the last one
    // included.
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))),
              QStringLiteral("/p/编辑.bmp\r\n/p/second.jpg\r\n").toLocal8Bit());
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("H_list.ini"))), QByteArray("/p/replace.jpg\r\n"));
}

TEST(Ending, ExitCommandSavesBothListsAndEndsWithCodeZero)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    fillBothLists(window);
    // The trigger is queued to run inside exec(); calling exit before the event loop runs would
    // have no effect.
    QTimer::singleShot(0, window.controls().exitAction, &QAction::trigger);
    EXPECT_EQ(runMessageLoopUntilExit(), 0);
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))),
              QStringLiteral("/p/编辑.bmp\r\n/p/second.jpg\r\n").toLocal8Bit());
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("H_list.ini"))), QByteArray("/p/replace.jpg\r\n"));
}

TEST(Ending, ReplaceListSurvivesARunThatNeverShowsTheReplacePage)
{
    WindowFixture fixture;
    // The replace list file has no CRLF after its last entry; after closing it comes back with
    // one, so its entries were loaded and saved even though that page was never shown.
    fixture.writeFile(QStringLiteral("H_list.ini"), "/p/one.bmp\r\n/p/two.bmp");
    fixture.writeFile(QStringLiteral("Lumvo_list.ini"), "/p/edit.bmp\r\n");
    fixture.open();
    fixture.close();
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("H_list.ini"))), QByteArray("/p/one.bmp\r\n/p/two.bmp\r\n"));
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), QByteArray("/p/edit.bmp\r\n"));
}

TEST(Ending, EmptyEditListGivesAnEmptyListFile)
{
    WindowFixture fixture;
    fixture.open();
    fixture.close();
    // An empty edit list still creates the list file, with zero bytes in it.
    ASSERT_TRUE(QFile::exists(fixture.file(QStringLiteral("Lumvo_list.ini"))));
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("Lumvo_list.ini"))), QByteArray());
}

TEST(Ending, CloseDuringABatchStopsItAndIsRefused)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    window.show();
    fillBothLists(window);
    {
        // While the guard lives the window counts a batch as running; destroying it at the closing
        // brace ends the batch.
        BatchGuard batch(window.frame());
        // Set to 1 so that its clearing to 0 by the refused close can be seen.
        window.state().keepRunning = 1;
        EXPECT_FALSE(window.close());
        EXPECT_EQ(window.state().keepRunning, 0);
        EXPECT_TRUE(window.isVisible());
        // A refused close saves nothing, so the list file does not exist yet.
        EXPECT_FALSE(QFile::exists(fixture.file(QStringLiteral("Lumvo_list.ini"))));
    }
    // With the batch over, the same close succeeds and the lists are saved.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("H_list.ini"))), QByteArray("/p/replace.jpg\r\n"));
}

// While a batch runs, every control that could change its input is disabled,
// the replacement's fitting choices among them; afterwards each is as before.
TEST(Batch, DisablesEveryControlThatChangesItsInputAndRestoresThem)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    const ShellControls& c = window.controls();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();
    const QList<QWidget*> inputs{
        replaceControls.stockFit,      replaceControls.matchStock,    replaceControls.exactBudget,
        replaceControls.softenToFit,   replaceControls.minimumScale,  replaceControls.maximumTrials,
        replaceControls.replaceList,   editControls.editList,         replaceControls.binList,
        editControls.arrayName,        editControls.editButton,       replaceControls.replaceButton,
        replaceControls.extractButton, editControls.compressionSlider};
    // Each control's state is recorded first, since some may start disabled; afterwards they are
    // compared with these values, not with true.
    QList<bool> before;
    for (QWidget* input : inputs)
        before.append(input->isEnabled());
    {
        BatchGuard batch(window.frame());
        for (QWidget* input : inputs)
            EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
        // The busy panel's cancel button stays usable, as it is the only way to stop the batch.
        EXPECT_TRUE(c.busyPanel->cancelButton()->isEnabled());
    }
    for (int index = 0; index < inputs.size(); ++index)
        EXPECT_EQ(inputs[index]->isEnabled(), before[index]) << inputs[index]->objectName().toStdString();
}

TEST(BusyPanel, CancelStopsTheBatchAndHidesThePanelOnly)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    window.show();
    // The first argument is the panel's message and the second its title, as the checks below
    // show; the panel is visible after this call.
    window.frame().setBusyPanel(QStringLiteral("正在转换 a.bmp"), QStringLiteral("Lumvo v5.0 for 8202L"), true);
    window.state().keepRunning = 1;
    BusyPanel* panel = window.controls().busyPanel;
    ASSERT_TRUE(panel->isVisible());

    panel->cancelButton()->click();

    // Cancel clears keepRunning and hides the panel while keeping its title and message text.
    EXPECT_EQ(window.state().keepRunning, 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("Lumvo v5.0 for 8202L"));
    EXPECT_EQ(panel->message(), QStringLiteral("正在转换 a.bmp"));
}

TEST(About, ShowsTheAboutWindowModally)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    window.controls().aboutAction->trigger();
    EXPECT_EQ(fixture.dialogs().modalWindowTitles, QStringList{QStringLiteral("关于 Lumvo v5.0 for 8202L")});
}

struct BrowseCase {
    const char* chosen;
    const char* expected;
};

TEST(Settings, BrowseEndsTheFolderWithASeparator)
{
    // Paths are made native so the same rows hold on systems whose separator is a backslash.
    const QString sep = QDir::separator();
    // A separator is appended only when missing, so "/work/" and "/" stay as chosen.
    const BrowseCase cases[] = {{"/work", "/work/"}, {"/work/输出", "/work/输出/"}, {"/work/", "/work/"}, {"/", "/"}};
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    for (const BrowseCase& row : cases) {
        const QString chosen = QDir::toNativeSeparators(QString::fromUtf8(row.chosen));
        fixture.dialogs().folderAnswers.enqueue(chosen);
        window.editPage().controls().browseButton->click();
        const QString expected = QDir::toNativeSeparators(QString::fromUtf8(row.expected));
        EXPECT_EQ(window.editPage().controls().saveFolderLabel->text(), expected) << row.chosen;
        EXPECT_EQ(window.editPage().state().saveDirectory, expected) << row.chosen;
    }
    // Cancelling changes nothing; browsing writes no settings.
    window.editPage().controls().browseButton->click();
    EXPECT_EQ(window.editPage().state().saveDirectory, sep);
    EXPECT_EQ(window.editPage().controls().saveFolderLabel->text(), sep);
    // Four prompts from the rows plus one from the cancelled dialog.
    EXPECT_EQ(fixture.dialogs().folderPrompts.size(), 5);
    EXPECT_EQ(fixture.dialogs().folderPrompts.constFirst(), QStringLiteral("请选择保存文件的目录:"));
    EXPECT_FALSE(QFile::exists(fixture.file(QStringLiteral("Lumvo.ini"))));
}

TEST(Settings, OkStoresBothSettingsAndTheNextStartReadsTheFolderBack)
{
    WindowFixture fixture;
    {
        MainWindow& window = fixture.open();
        fixture.dialogs().folderAnswers.enqueue(QStringLiteral("/输出/c"));
        window.editPage().controls().browseButton->click();
        window.editPage().controls().arrayName->setText(QStringLiteral("Logo []"));
        // Messages from opening and browsing are cleared so only the OK command's message is
        // counted.
        fixture.dialogs().messages.clear();

        window.editPage().controls().storeSettingsButton->click();

        ASSERT_EQ(fixture.dialogs().messages.size(), 1);
        EXPECT_EQ(fixture.dialogs().messages[0].text, QStringLiteral("设置保存成功！"));
        EXPECT_EQ(fixture.dialogs().messages[0].title, QString());
        EXPECT_EQ(fixture.dialogs().messages[0].icon, MessageIcon::Information);
        const QString ini = fixture.file(QStringLiteral("Lumvo.ini"));
        EXPECT_EQ(readSetting(ini, QStringLiteral("数组"), QStringLiteral("数组名")), QStringLiteral("Logo []"));
        EXPECT_EQ(readSetting(ini, QStringLiteral("保存文件"), QStringLiteral("保存文件目录")),
                  QStringLiteral("/输出/c/"));
        fixture.close();
    }
    // The same fixture is opened again, so the new window starts from the settings file that was
    // just written.
    MainWindow& again = fixture.open();
    EXPECT_EQ(again.editPage().state().saveDirectory, QStringLiteral("/输出/c/"));
    EXPECT_EQ(again.editPage().controls().saveFolderLabel->text(), QStringLiteral("/输出/c/"));
    EXPECT_EQ(again.editPage().controls().arrayName->text(), QStringLiteral("DVDTitle []"))
        << "the array name is never read back";
}

TEST(Settings, OkWithAnEmptyLabelStoresAnEmptyFolder)
{
    WindowFixture fixture;
    // An earlier folder is stored so the OK command can be seen to overwrite it with an empty
    // value.
    fixture.writeFile(QStringLiteral("Lumvo.ini"), QStringLiteral("[保存文件]\n保存文件目录=/old/\n").toLocal8Bit());
    MainWindow& window = fixture.open();
    window.editPage().controls().saveFolderLabel->setText(QString());
    window.editPage().controls().storeSettingsButton->click();
    EXPECT_EQ(window.editPage().state().saveDirectory, QString());
    EXPECT_TRUE(
        fileBytes(fixture.file(QStringLiteral("Lumvo.ini"))).contains(QStringLiteral("保存文件目录=\n").toLocal8Bit()));
    EXPECT_EQ(readSetting(fixture.file(QStringLiteral("Lumvo.ini")), QStringLiteral("保存文件"),
                          QStringLiteral("保存文件目录")),
              QString());
}

TEST(Settings, OkReportsAFailedWriteAndStillTakesTheFolderFromTheLabel)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    // A folder in place of the settings file: no write can replace it, not even root's.
    ASSERT_TRUE(QDir(fixture.programDirectory()).mkdir(QStringLiteral("Lumvo.ini")));
    window.editPage().controls().saveFolderLabel->setText(QStringLiteral("/from/label/"));
    fixture.dialogs().messages.clear();

    window.editPage().controls().storeSettingsButton->click();

    // The folder is taken from the label even though saving failed, and a warning without a title
    // is shown.
    EXPECT_EQ(window.editPage().state().saveDirectory, QStringLiteral("/from/label/"));
    ASSERT_EQ(fixture.dialogs().messages.size(), 1);
    EXPECT_EQ(fixture.dialogs().messages[0].text, QStringLiteral("设置保存失败！"));
    EXPECT_EQ(fixture.dialogs().messages[0].title, QString());
    EXPECT_EQ(fixture.dialogs().messages[0].icon, MessageIcon::Warning);
}

}  // namespace
