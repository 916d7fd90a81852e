#include "ui/mainwindow.h"

#include <QCloseEvent>

#include "app/busypanel.h"
#include "ui/programicon.h"

MainWindow::MainWindow(const QString &programDirectory, std::unique_ptr<DialogService> dialogs, QWidget *parent)
    : QMainWindow(parent),
      programDirectory_(programDirectory),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogService>())
{
    setWindowTitle(QStringLiteral("Lumvo v5.0"));
    setWindowIcon(programIcon());
    move(50, 50);
    buildControls();
    buildMenu();
    bindEvents();
    setFixedSize(sizeHint());
    // The window's "created" event.
    runStartUpSequence();
}

MainWindow::~MainWindow() = default;

void MainWindow::setBusyPanel(const QString &message, const QString &title, bool visible)
{
    controls_.busyPanel->setBusyPanel(message, title, visible);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveListsOnExit();
    event->accept();
}
