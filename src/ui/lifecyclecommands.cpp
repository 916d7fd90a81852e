// Start-up, the two ways of ending, the busy panel's cancel button, About,
// and the settings page's browse and OK commands.
#include "ui/mainwindow.h"

void MainWindow::runStartUpSequence()
{
    setWindowTitle(QStringLiteral("Lumvo v5.0 for 8202L"));
}

void MainWindow::saveListsOnExit() {}
void MainWindow::onExitCommand() {}
void MainWindow::onAboutCommand() {}
void MainWindow::onCancelBatch() {}
void MainWindow::onBrowseSaveFolder() {}
void MainWindow::onStoreSettings() {}
