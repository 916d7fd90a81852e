// Extraction of the boot logo from the checked firmware images.
#include "ui/mainwindow.h"

void MainWindow::onExtractLogo() {}
