// The window in both languages: the same control or message shows the
// Chinese source text or its English translation, Qt's own buttons follow,
// menu items keep their English objectNames, English captions are never
// clipped at the window's first size, the language menu remembers the choice
// for the next start, and the user guide opens in the window's language.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "app/settingsfile.h"
#include "ui/aboutwindow.h"
#include "ui/jobmessages.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "windowfixture.h"

using namespace lumvo::engine;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// A window text whose wording depends on the language.
enum class Shown {
    MissingEncoderMessage,  // start-up without Lumvo.dll
    ExtractRefusal,         // 取画面 with no firmware checked
    AboutTitle,
    OuterTabCaption,
    StatusCaption,
    OptionsMenuCaption,
    CompressionTitle,  // after a slider move
    ReplaceSummary,    // a batch with a failure: parts reordered in English
    QtMessageBoxButton,
};

// Reads the text for one case from a window the caller has already opened. Several cases act on
// the window first (switching tabs, clicking 取画面, moving the slider), so a call can change its
// state. A case whose expected message never arrived returns an empty string, which no expected
// row matches.
QString shownText(Shown shown, WindowFixture& fixture)
{
    MainWindow& window = fixture.window();
    const ShellControls& c = window.controls();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();
    switch (shown) {
    case Shown::MissingEncoderMessage:
        // The start-up message is taken as the first one recorded, so this case relies on nothing
        // else having been shown since open().
        return fixture.dialogs().messages.isEmpty() ? QString() : fixture.dialogs().messages.constFirst().text;
    case Shown::ExtractRefusal:
        // Clearing first means constLast below can only be the reply to this click, not a start-up
        // message.
        fixture.dialogs().messages.clear();
        // Index 1 is the replace page. The extract button is clicked with no firmware checked,
        // which the expected rows show is refused.
        c.outerTabs->setCurrentIndex(1);
        replaceControls.extractButton->click();
        return fixture.dialogs().messages.isEmpty() ? QString() : fixture.dialogs().messages.constLast().text;
    case Shown::AboutTitle: {
        AboutWindow about(&window);
        return about.windowTitle();
    }
    case Shown::OuterTabCaption:
        return c.outerTabs->tabText(1);
    case Shown::StatusCaption:
        // Part 3 holds the status caption. Both languages' expected texts begin with a space.
        return c.statusBar->partText(3);
    case Shown::OptionsMenuCaption:
        return window.findChild<QMenu*>(QStringLiteral("optionsMenu"))->title();
    case Shown::CompressionTitle:
        // 17 makes the slider's value appear in the expected title, as in "Compression [17]".
        editControls.compressionSlider->setValue(17);
        return editControls.compressionGroup->title();
    case Shown::ReplaceSummary: {
        using namespace lumvo::jobs;
        // One written item and one failed item, with 3 passed as the batch size: 3 − 2 = 1
        // unprocessed file gives the "Cancelled: 1" line. The written figures give 900 / 1000 =
        // 90.0% of the old room, and 38.5 is printed as 38.50. Only the output's file name is
        // quoted, while the failed picture keeps its full path.
        ReplaceResult result;
        ReplaceItemOutcome done;
        done.picturePath = QStringLiteral("/p/a.bmp");
        done.status = ReplaceStatus::Written;
        done.outputPath = QStringLiteral("/p/NEWROM/8202L_fw_a.bin");
        done.figures.fitted = true;
        done.figures.scale = 5;
        done.figures.streamBytes = 900;
        done.figures.roomBytes = 1000;
        done.figures.quality.lumaPsnr = 38.5;
        ReplaceItemOutcome broken;
        broken.picturePath = QStringLiteral("/p/b.txt");
        broken.status = ReplaceStatus::ConversionFailed;
        // The failure carries the picture path, which the summary's last line quotes.
        broken.failure = {FailureKind::NotAPicture, broken.picturePath, {}};
        result.items = {done, broken};
        return replaceFinishedMessage(result, 3).text;
    }
    case Shown::QtMessageBoxButton: {
        // A bare Qt message box shows whether Qt's own translation of a standard button follows
        // the installed language.
        QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    }
    }
    // Reached only when shown holds a value outside the enumeration, since every case above
    // returns.
    return {};
}

// One parameter row. expected is a UTF-8 literal, compared with QString::toStdString, which also
// yields UTF-8.
struct LanguageCase {
    Language language;
    Shown shown;
    const char* expected;
};

// Lets GoogleTest print a failing row as its language code and the enumerator's number, instead of
// raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << languageCode(c.language).toStdString() << " " << int(c.shown);
}

class WindowLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    // Every case puts Chinese back, so the next test starts from the language the other tests
    // assume.
    void TearDown() override { installLanguage(Language::Chinese); }
    WindowFixture fixture;
};

TEST_P(WindowLanguage, ShowsTheTextOfItsLanguage)
{
    // The language is installed before open(), so the window is built with its translations.
    ASSERT_TRUE(installLanguage(GetParam().language));
    fixture.open();
    EXPECT_EQ(shownText(GetParam().shown, fixture).toStdString(), std::string(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowLanguage,
    ::testing::Values(
        LanguageCase{Language::Chinese, Shown::MissingEncoderMessage, "Lumvo.dll 文件丢失，将不能编辑文件！"},
        LanguageCase{Language::English, Shown::MissingEncoderMessage, "Lumvo.dll is missing: files cannot be edited!"},
        LanguageCase{Language::Chinese, Shown::ExtractRefusal, "请选择要提取换画面的BIN文件！"},
        LanguageCase{Language::English, Shown::ExtractRefusal, "Please check the BIN file to extract the logo from!"},
        LanguageCase{Language::Chinese, Shown::AboutTitle, "关于 Lumvo v5.0 for 8202L"},
        LanguageCase{Language::English, Shown::AboutTitle, "About Lumvo v5.0 for 8202L"},
        LanguageCase{Language::Chinese, Shown::OuterTabCaption, "更换画面"},
        LanguageCase{Language::English, Shown::OuterTabCaption, "Replace Logo"},
        LanguageCase{Language::Chinese, Shown::StatusCaption, " 状 态"},
        LanguageCase{Language::English, Shown::StatusCaption, " Status"},
        LanguageCase{Language::Chinese, Shown::OptionsMenuCaption, "&N.选项"},
        LanguageCase{Language::English, Shown::OptionsMenuCaption, "&N.Options"},
        LanguageCase{Language::Chinese, Shown::CompressionTitle, "压缩值 [17]"},
        LanguageCase{Language::English, Shown::CompressionTitle, "Compression [17]"},
        LanguageCase{Language::Chinese, Shown::ReplaceSummary,
                     "换画面结束：3 个文件中 1 个成功，1 个失败。\n已取消：1 个文件未处理。\n"
                     "“8202L_fw_a.bin”：比例 5，PSNR 38.50 dB，占原画面空间 90.0%（900 / 1000 字节）\n"
                     "“/p/b.txt”不是可以读取的BMP或JPEG图片"},
        LanguageCase{Language::English, Shown::ReplaceSummary,
                     "Replacement finished: 1 of 3 files succeeded, 1 failed.\nCancelled: 1 files were not processed.\n"
                     "“8202L_fw_a.bin”: scale 5, PSNR 38.50 dB, 90.0% of the old logo’s room (900 / 1000 bytes)\n"
                     "“/p/b.txt” is not a readable BMP or JPEG picture"},
        LanguageCase{Language::Chinese, Shown::QtMessageBoxButton, "取消"},
        LanguageCase{Language::English, Shown::QtMessageBoxButton, "Cancel"}),
    [](const auto& info) {
        // Test names join the language code and the row index, and the index keeps them unique.
        return languageCode(info.param.language).toStdString() + "_" + std::to_string(info.index);
    });

// The objectName and caption of every item of every menu, submenus included.
QList<QPair<QString, QString>> menuItems(QMenuBar* bar)
{
    QList<QPair<QString, QString>> items;
    QList<QMenu*> menus;
    // Only menu-bar actions that carry a menu count as titles; any other bar action is ignored.
    for (QAction* title : bar->actions())
        if (title->menu())
            menus << title->menu();
    // Breadth-first walk: the top-level menus come first, then submenus in the order they were
    // met. The order depends only on the menu structure, so the two languages' lists can be
    // compared position by position.
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        items.append({menu->objectName(), menu->title()});
        for (QAction* action : menu->actions()) {
            // Separators carry neither a name nor a caption worth comparing.
            if (action->isSeparator())
                continue;
            // A submenu is recorded once, through its own objectName and title when it is
            // dequeued, not also as an action here.
            if (action->menu())
                menus << action->menu();
            else
                items.append({action->objectName(), action->text()});
        }
    }
    return items;
}

TEST(MenuNames, AreEnglishAndTheSameInBothLanguages)
{
    // One list per language, indexed by int(language).
    QList<QPair<QString, QString>> byLanguage[2];
    for (Language language : {Language::Chinese, Language::English}) {
        // A new fixture and window for each language, each opened after that language is
        // installed.
        WindowFixture fixture;
        ASSERT_TRUE(installLanguage(language));
        byLanguage[int(language)] = menuItems(fixture.open().menuBar());
    }
    // Restores the default language for the tests that follow.
    installLanguage(Language::Chinese);
    const auto& chinese = byLanguage[int(Language::Chinese)];
    const auto& english = byLanguage[int(Language::English)];
    ASSERT_EQ(chinese.size(), english.size());
    ASSERT_GE(chinese.size(), 14) << "two titles, the language submenu and their items";
    // A name must start with a lowercase ASCII letter and have at least two letters and nothing
    // else, as in userGuideAction. An empty name fails.
    static const QRegularExpression englishName(QStringLiteral("^[a-z][A-Za-z]+$"));
    for (qsizetype i = 0; i < chinese.size(); ++i) {
        EXPECT_TRUE(englishName.match(chinese[i].first).hasMatch()) << chinese[i].first.toStdString();
        EXPECT_EQ(english[i].first, chinese[i].first);
    }
    // The captions do change, apart from the two language names.
    for (qsizetype i = 0; i < chinese.size(); ++i) {
        // Only the two language actions, whose names end in LanguageAction, may keep the same
        // caption in both languages. Every other pair must differ.
        if (!chinese[i].first.endsWith(QStringLiteral("LanguageAction"))) {
            EXPECT_NE(english[i].second, chinese[i].second) << chinese[i].first.toStdString();
        }
    }
}

// The width a caption needs: the text in the control's font and what the
// control draws beside it.
int neededWidth(const QWidget* widget)
{
    // Each control type adds its own margin to the text width: labels add twice their frame, push
    // buttons 4 px and group boxes 12 px. Check boxes use sizeHint, so the indicator counts too. A
    // result of 0 marks a control with no caption, which the caller skips; that includes a label
    // with empty text.
    const QFontMetrics metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() ? 0 : metrics.horizontalAdvance(label->text()) + 2 * label->frameWidth();
    if (const auto* box = qobject_cast<const QCheckBox*>(widget))
        return box->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return metrics.horizontalAdvance(button->text()) + 4;
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return metrics.horizontalAdvance(group->title()) + 12;
    return 0;
}

TEST(EnglishCaptions, FitTheirControlsAndStayInsideTheirPagesAtTheFirstSize)
{
    WindowFixture fixture;
    ASSERT_TRUE(installLanguage(Language::English));
    MainWindow& window = fixture.open();
    // Showing the window and processing events lets the layouts give real sizes before anything is
    // measured.
    window.show();
    QCoreApplication::processEvents();
    const ShellControls& c = window.controls();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();
    int captions = 0;
    // Both inner tabs of each outer page: the edit page's tabs 0 and 1, then the replace page's
    // tabs 0 and 1.
    for (const auto& [outer, inner, tabs] :
         {std::tuple{0, 0, editControls.editTabs}, std::tuple{0, 1, editControls.editTabs},
          std::tuple{1, 0, replaceControls.replaceTabs}, std::tuple{1, 1, replaceControls.replaceTabs}}) {
        c.outerTabs->setCurrentIndex(outer);
        tabs->setCurrentIndex(inner);
        QCoreApplication::processEvents();
        // findChildren searches recursively, so controls nested in group boxes are measured too.
        for (QWidget* widget : tabs->currentWidget()->findChildren<QWidget*>()) {
            const int needed = neededWidth(widget);
            if (needed == 0 || !widget->isVisible())
                continue;
            ++captions;
            const std::string name = widget->objectName().toStdString();
            EXPECT_GE(widget->width(), needed) << name << " is clipped";
            // pos() is in the parent's coordinates, so this rectangle must lie inside the parent's
            // own rect().
            const QRect inParent(widget->pos(), widget->size());
            EXPECT_TRUE(widget->parentWidget()->rect().contains(inParent)) << name << " leaves its page";
        }
    }
    // Guards against a pass in which hardly any caption was measured.
    EXPECT_GT(captions, 15);
    installLanguage(Language::Chinese);
}

class LanguageMenu : public ::testing::Test {
protected:
    // Reads the settings file itself rather than the window, so the test sees what the next start
    // would read.
    QString storedLanguage() const
    {
        return readSetting(fixture.file(QStringLiteral("Lumvo.ini")), QStringLiteral("Interface"),
                           QStringLiteral("Language"));
    }
    WindowFixture fixture;
};

TEST_F(LanguageMenu, AChoiceIsRememberedForTheNextStartAndSaidToWaitForIt)
{
    MainWindow& window = fixture.open();
    EXPECT_TRUE(window.controls().chineseAction->isChecked());
    // Drops the start-up messages, so the only message left is the reply to the language choice.
    fixture.dialogs().messages.clear();

    window.controls().englishAction->trigger();

    EXPECT_EQ(storedLanguage(), QStringLiteral("en"));
    EXPECT_EQ(fixture.dialogs().messageTexts(), QStringList{QStringLiteral("下次启动 Lumvo 时将使用所选语言。")});
    EXPECT_EQ(window.controls().outerTabs->tabText(0), QStringLiteral("编辑画面")) << "the window waits for a restart";

    // The next window shows the remembered choice checked.
    fixture.close();
    // The same fixture folder is reused, so the reopened window reads the Lumvo.ini written above.
    EXPECT_TRUE(fixture.open().controls().englishAction->isChecked());
    EXPECT_FALSE(fixture.window().controls().chineseAction->isChecked());
}

TEST_F(LanguageMenu, ChoosingTheLanguageShownStoresItWithoutAMessage)
{
    MainWindow& window = fixture.open();
    fixture.dialogs().messages.clear();
    window.controls().chineseAction->trigger();
    // The choice is stored even when it is the language already shown; only the restart notice is
    // left out.
    EXPECT_EQ(storedLanguage(), QStringLiteral("zh_CN"));
    EXPECT_TRUE(fixture.dialogs().messages.isEmpty());
}

TEST_F(LanguageMenu, AChoiceThatCannotBeStoredIsReportedAndUndone)
{
    // A folder in the settings file's place: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(fixture.file(QStringLiteral("Lumvo.ini"))));
    MainWindow& window = fixture.open();
    fixture.dialogs().messages.clear();

    // The trigger is the same as above, but the settings path is now a folder, so storing the
    // choice must fail.
    window.controls().englishAction->trigger();

    ASSERT_EQ(fixture.dialogs().messages.size(), 1);
    EXPECT_EQ(fixture.dialogs().messages.constFirst().text, QStringLiteral("语言设置保存失败！"));
    EXPECT_EQ(fixture.dialogs().messages.constFirst().icon, MessageIcon::Warning);
    // The check mark goes back to Chinese, the language still shown, since nothing was stored.
    EXPECT_TRUE(window.controls().chineseAction->isChecked());
}

// title is the guide dialog's window title and heading is the text the guide begins with. In
// Chinese both are the same words.
struct GuideCase {
    Language language;
    const char* title;
    const char* heading;
};

class UserGuide : public ::testing::TestWithParam<GuideCase> {
protected:
    void TearDown() override { installLanguage(Language::Chinese); }
    WindowFixture fixture;
};

TEST_P(UserGuide, OpensInTheWindowsLanguageFromTheHelpMenu)
{
    ASSERT_TRUE(installLanguage(GetParam().language));
    MainWindow& window = fixture.open();
    QString guideText;
    // The hook runs for each modal dialog the fixture shows. Only a dialog holding a userGuideText
    // browser sets guideText.
    fixture.dialogs().onModal = [&guideText](QDialog& dialog) {
        if (auto* browser = dialog.findChild<QTextBrowser*>(QStringLiteral("userGuideText")))
            guideText = browser->toPlainText();
    };
    auto* item = window.findChild<QAction*>(QStringLiteral("userGuideAction"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
    item->trigger();

    // Exactly one modal window is opened, and it is titled in the window's language.
    EXPECT_EQ(fixture.dialogs().modalWindowTitles, QStringList{QString::fromUtf8(GetParam().title)});
    EXPECT_TRUE(guideText.startsWith(QString::fromUtf8(GetParam().heading))) << guideText.left(80).toStdString();
    // Both guides describe the language menu by the captions of their language.
    EXPECT_TRUE(guideText.contains(window.findChild<QMenu*>(QStringLiteral("languageMenu"))->title().mid(3)));
}

// Each instance is named by its language code alone, since there is one row per language.
INSTANTIATE_TEST_SUITE_P(Languages, UserGuide,
                         ::testing::Values(GuideCase{Language::Chinese, "Lumvo 使用说明", "Lumvo 使用说明"},
                                           GuideCase{Language::English, "Lumvo User Guide", "Using Lumvo"}),
                         [](const auto& info) { return languageCode(info.param.language).toStdString(); });

}  // namespace
