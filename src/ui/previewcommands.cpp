// Previews of the selected picture, picture information, select-all and the typed-name selection.
#include "ui/mainwindow.h"

void MainWindow::showSelectedPicture(CheckListBox *, PictureBox *) {}
void MainWindow::showPictureInfo(const QString &) {}
void MainWindow::onSelectAllClicked() {}
void MainWindow::onTypedNameChanged() {}
