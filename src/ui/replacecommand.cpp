// Replacement of the boot logo and the rebuild of firmware images.
#include "ui/mainwindow.h"

void MainWindow::onReplaceLogo() {}
