// The main window's construction order and its two window-level events:
// the start-up sequence and the close.
#include "ui/mainwindow.h"

#include <QCloseEvent>

#include "app/busypanel.h"
#include "ui/programicon.h"
#include "ui/windowfont.h"

MainWindow::MainWindow(const QString &programDirectory, std::unique_ptr<DialogService> dialogs, QWidget *parent)
    : QMainWindow(parent),
      programDirectory_(programDirectory),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogService>())
{
    setWindowTitle(QStringLiteral("Lumvo v5.0"));
    setWindowIcon(programIcon());
    setFont(windowFont(12));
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
    // Closing while a batch or scan runs would save lists that the running
    // command is still filling. The close asks the batch to stop instead and
    // is refused; once the command has ended the window closes normally.
    if (batchRunning()) {
        state_.keepRunning = 0;
        event->ignore();
        return;
    }
    saveListsOnExit();
    event->accept();
}
