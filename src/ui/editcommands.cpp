// The compression slider, the edit batch and Save As.
#include "ui/mainwindow.h"

void MainWindow::onCompressionChanged() {}
void MainWindow::onEditBatch() {}
void MainWindow::onSaveAs() {}
