// The window's event table: each event of the menu, the page tabs and the
// busy panel and the one handler it runs. Each page binds its own controls.
#include <QAction>
#include <QPushButton>

#include "app/busypanel.h"
#include "app/language.h"
#include "ui/mainwindow.h"
#include "ui/tabcontrol.h"
#include "ui/windowframe.h"

using namespace lumvo::app;

namespace lumvo::ui {

void MainWindow::bindEvents()
{
    const ShellControls& c = controls_;
    connect(c.openFileAction, &QAction::triggered, this, &MainWindow::onOpenFile);
    connect(c.openDirectoryAction, &QAction::triggered, this, &MainWindow::onOpenDirectory);
    connect(c.loadListAction, &QAction::triggered, this, &MainWindow::onLoadList);
    connect(c.saveListAction, &QAction::triggered, this, &MainWindow::onSaveList);
    connect(c.deleteEntryAction, &QAction::triggered, this, &MainWindow::onDeleteListEntry);
    connect(c.clearListAction, &QAction::triggered, this, &MainWindow::onClearList);
    connect(c.exitAction, &QAction::triggered, this, &MainWindow::onExitCommand);
    connect(c.aboutAction, &QAction::triggered, this, &MainWindow::onAboutCommand);
    connect(c.userGuideAction, &QAction::triggered, this, &MainWindow::onUserGuideCommand);
    connect(c.chineseAction, &QAction::triggered, this, [this] { onLanguageChosen(Language::Chinese); });
    connect(c.englishAction, &QAction::triggered, this, [this] { onLanguageChosen(Language::English); });
    connect(c.outerTabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connect(c.busyPanel->cancelButton(), &QPushButton::clicked, this, [this] { frame_->cancelBatch(); });
}

}  // namespace lumvo::ui
