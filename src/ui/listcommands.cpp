// The list files of the two picture lists and the menu's list commands (Load,
// Save, Delete, Clear), which act on the active picture list.
#include "ui/mainwindow.h"

#include "engine/programfiles.h"
#include "ui/batchguard.h"
#include "ui/workerthread.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"
#include "widgets/listfile.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

namespace lumvo::ui {

namespace {

FileDialogRequest listFileRequest(FileDialogRequest::Kind kind)
{
    // Load and Save List use 通用对话框1 with its kind and filter set for lists.
    return {QStringLiteral("通用对话框1"), kind, MainWindow::tr("列表文件|*.pvl"), QStringLiteral("pvl"), QString()};
}

}  // namespace

CheckListBox* MainWindow::activeList() const
{
    return state_.activePage == 1 ? controls_.replaceList : controls_.editList;
}

PictureBox* MainWindow::activePictureBox() const
{
    return pictureBoxOf(activeList());
}

QString MainWindow::activeListFile() const
{
    return listFileOf(activeList());
}

QString MainWindow::listFileOf(const CheckListBox* list) const
{
    return programFile(workspace_.folder,
                       list == controls_.replaceList ? QStringLiteral("H_list.ini") : QStringLiteral("Lumvo_list.ini"));
}

PictureBox* MainWindow::pictureBoxOf(const CheckListBox* list) const
{
    return list == controls_.replaceList ? controls_.replacePicture : controls_.editPicture;
}

bool MainWindow::saveListFile(const QString& path, CheckListBox* list)
{
    return writeListFile(path, entryBytesOfList(*list));
}

// A file that cannot be opened reads as an empty list. The list is saved to
// its own list file, which is the active page's one for every caller that
// loads the active list; deriving it from the list keeps the start-up load of
// the replace list out of the edit list's file.
void MainWindow::loadListFile(const QString& path, CheckListBox* list)
{
    QList<QByteArray> entries;
    readListFile(path, entries);
    showLoadedList(entries, list);
}

void MainWindow::showLoadedList(const QList<QByteArray>& entries, CheckListBox* list)
{
    list->clearEntries();
    // The list follows the entries as they come in.
    for (const QByteArray& entry : entries)
        list->setCurrentIndexQuietly(addEntryBytes(*list, entry));
    // Bring the first entry into view, then make it current.
    if (list->entryCount() > 0)
        list->scrollToItem(list->item(0), QAbstractItemView::PositionAtTop);
    list->setCurrentIndexQuietly(list->entryCount() > 0 ? 0 : -1);
    pictureBoxOf(list)->setPictureBytes(entries.isEmpty() ? QByteArray() : readFileNamedByBytes(entries.constFirst()));
    saveListFile(listFileOf(list), list);
}

void MainWindow::onLoadList()
{
    const QString path = dialogs().chooseFile(this, listFileRequest(FileDialogRequest::Kind::Open));
    if (path.isEmpty())
        return;
    // A chosen file that cannot be read leaves the list and its list file as
    // they were. It is read off the UI thread: it may lie on a slow or
    // network drive.
    QList<QByteArray> entries;
    bool read = false;
    {
        const BatchGuard guard(*this);
        read = runOnWorkerThread([&] { return readListFile(path, entries); });
    }
    if (closingAfterBatch())
        return;
    if (!read) {
        dialogs().showMessage(this, tr("载入列表失败！"), QString(), MessageIcon::Warning);
        return;
    }
    showLoadedList(entries, activeList());
}

void MainWindow::onSaveList()
{
    const QString path = dialogs().chooseFile(this, listFileRequest(FileDialogRequest::Kind::Save));
    if (path.isEmpty())
        return;
    CheckListBox* list = activeList();
    if (list->entryCount() > 0 && saveListFile(path, list))
        dialogs().showMessage(this, tr("保存列表成功！"), QString(), MessageIcon::Information);
    else
        dialogs().showMessage(this, tr("保存列表失败！"), QString(), MessageIcon::Warning);
}

void MainWindow::onDeleteListEntry()
{
    CheckListBox* list = activeList();
    if (list->currentIndex() >= 0)
        list->removeEntry(list->currentIndex());
    saveListFile(listFileOf(list), list);
}

void MainWindow::onClearList()
{
    CheckListBox* list = activeList();
    list->clearEntries();
    pictureBoxOf(list)->clearPicture();
    saveListFile(listFileOf(list), list);
}

}  // namespace lumvo::ui
