// The list commands of the menu on the active picture list, and the list files.
#include "ui/mainwindow.h"

#include "lists/checklistbox.h"

CheckListBox *MainWindow::activeList() const
{
    return state_.activePage == 1 ? controls_.replaceList : controls_.editList;
}

PictureBox *MainWindow::activePictureBox() const
{
    return state_.activePage == 1 ? controls_.replacePicture : controls_.editPicture;
}

QString MainWindow::activeListFile() const
{
    return programDirectory_ + (state_.activePage == 1 ? QStringLiteral("/H_list.ini") : QStringLiteral("/Lumvo_list.ini"));
}

void MainWindow::loadListFile(const QString &, CheckListBox *) {}
bool MainWindow::saveListFile(const QString &, CheckListBox *) { return false; }

void MainWindow::onLoadList() {}
void MainWindow::onSaveList() {}
void MainWindow::onDeleteListEntry() {}
void MainWindow::onClearList() {}
