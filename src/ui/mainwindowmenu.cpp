// Builds the menu bar: two titles with their items and shortcuts.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "ui/mainwindow.h"

namespace {

QAction* menuItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(caption);
    action->setShortcut(shortcut);
    // Acts while the main window is active, whichever page is shown.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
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
    QMenu* options = menuBar()->addMenu(QStringLiteral("&N.选项"));
    options->setObjectName(QStringLiteral("&N.选项"));
    controls_.openFileAction = menuItem(options, QStringLiteral("&O.打开文件"), QKeySequence(Qt::CTRL | Qt::Key_O));
    controls_.openDirectoryAction =
        menuItem(options, QStringLiteral("&E.打开目录"), QKeySequence(Qt::CTRL | Qt::Key_E));
    options->addSeparator();
    controls_.loadListAction = menuItem(options, QStringLiteral("&R.载入列表"), QKeySequence(Qt::CTRL | Qt::Key_R));
    controls_.saveListAction = menuItem(options, QStringLiteral("&S.保存列表"), QKeySequence(Qt::CTRL | Qt::Key_S));
    controls_.deleteEntryAction = menuItem(options, QStringLiteral("删除列表..."), QKeySequence(Qt::Key_Delete));
    controls_.clearListAction = menuItem(options, QStringLiteral("清空列表"), QKeySequence());
    options->addSeparator();
    controls_.exitAction = menuItem(options, QStringLiteral("&X.退出"), QKeySequence(Qt::CTRL | Qt::Key_X));
    openOnShortcut(this, options, QKeySequence(Qt::CTRL | Qt::Key_N));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&H.帮助"));
    help->setObjectName(QStringLiteral("&H.帮助"));
    controls_.aboutAction = menuItem(help, QStringLiteral("&A.关于"), QKeySequence(Qt::CTRL | Qt::Key_A));
    openOnShortcut(this, help, QKeySequence(Qt::CTRL | Qt::Key_H));
}
