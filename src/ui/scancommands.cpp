// The page change of the outer tabs, Open Directory and Open File.
#include "ui/mainwindow.h"

void MainWindow::onPageChanged(int page)
{
    state_.activePage = page;
}

void MainWindow::scanFolder(QString &, const QString &, CheckListBox *) {}
void MainWindow::onOpenDirectory() {}
void MainWindow::onOpenFile() {}
