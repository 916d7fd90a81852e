// Builds the menu bar: two titles with their items and shortcuts, and the
// language choice.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "ui/mainwindow.h"

namespace lumvo::ui {

namespace {

// objectName: an English name that stays the same whatever the language.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Acts while the main window is active, whichever page is shown.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

QMenu* menuTitle(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A title's shortcut only opens its drop-down; it runs no command.
void openOnShortcut(QMainWindow* window, QMenu* menu, const QKeySequence& shortcut)
{
    auto* opener = new QShortcut(shortcut, window);
    QObject::connect(opener, &QShortcut::activated, window,
                     [window, menu] { window->menuBar()->setActiveAction(menu->menuAction()); });
}

}  // namespace

void MainWindow::buildMenu()
{
    QMenu* options = menuTitle(menuBar(), "optionsMenu", tr("&N.选项"));
    controls_.openFileAction =
        menuItem(options, "openFileAction", tr("&O.打开文件"), QKeySequence(Qt::CTRL | Qt::Key_O));
    controls_.openDirectoryAction =
        menuItem(options, "openDirectoryAction", tr("&E.打开目录"), QKeySequence(Qt::CTRL | Qt::Key_E));
    options->addSeparator();
    controls_.loadListAction =
        menuItem(options, "loadListAction", tr("&R.载入列表"), QKeySequence(Qt::CTRL | Qt::Key_R));
    controls_.saveListAction =
        menuItem(options, "saveListAction", tr("&S.保存列表"), QKeySequence(Qt::CTRL | Qt::Key_S));
    controls_.deleteEntryAction =
        menuItem(options, "deleteEntryAction", tr("删除列表..."), QKeySequence(Qt::Key_Delete));
    controls_.clearListAction = menuItem(options, "clearListAction", tr("清空列表"), QKeySequence());
    options->addSeparator();
    // Each language is named in its own words, so a user finds it in any language.
    QMenu* languages = options->addMenu(tr("&L.语言（重启后生效）"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    auto* languageChoice = new QActionGroup(languages);
    controls_.chineseAction =
        menuItem(languages, "chineseLanguageAction", QStringLiteral("中文（重启后生效）"), QKeySequence());
    controls_.englishAction =
        menuItem(languages, "englishLanguageAction", QStringLiteral("English (after restart)"), QKeySequence());
    for (QAction* action : {controls_.chineseAction, controls_.englishAction}) {
        action->setCheckable(true);
        languageChoice->addAction(action);
    }
    options->addSeparator();
    controls_.exitAction = menuItem(options, "exitAction", tr("&X.退出"), QKeySequence(Qt::CTRL | Qt::Key_X));
    openOnShortcut(this, options, QKeySequence(Qt::CTRL | Qt::Key_N));

    QMenu* help = menuTitle(menuBar(), "helpMenu", tr("&H.帮助"));
    controls_.userGuideAction = menuItem(help, "userGuideAction", tr("&G.使用说明"), QKeySequence(Qt::Key_F1));
    controls_.aboutAction = menuItem(help, "aboutAction", tr("&A.关于"), QKeySequence(Qt::CTRL | Qt::Key_A));
    openOnShortcut(this, help, QKeySequence(Qt::CTRL | Qt::Key_H));
}

}  // namespace lumvo::ui
