// The menu's list commands (Load, Save, Delete, Clear), which act on the
// picture list of the page shown.
#include "ui/mainwindow.h"

#include "ui/batchguard.h"
#include "ui/editpage.h"
#include "ui/replacepage.h"
#include "ui/windowframe.h"
#include "ui/workerthread.h"
#include "widgets/checklistbox.h"
#include "widgets/listfile.h"

using namespace lumvo::widgets;

namespace lumvo::ui {

namespace {

FileDialogRequest listFileRequest(FileDialogRequest::Kind kind)
{
    // Load and Save List use 通用对话框1 with its kind and filter set for lists.
    return {QStringLiteral("通用对话框1"), kind, MainWindow::tr("列表文件|*.pvl"), QStringLiteral("pvl"), QString()};
}

}  // namespace

PictureListView& MainWindow::activeList()
{
    return frame_->state().activePage == 1 ? replacePage_->pictureList() : editPage_->pictureList();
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
        const BatchGuard guard(*frame_);
        read = runOnWorkerThread([&] { return readListFile(path, entries); });
    }
    if (frame_->closingAfterBatch())
        return;
    if (!read) {
        frame_->showMessage(tr("载入列表失败！"), QString(), MessageIcon::Warning);
        return;
    }
    activeList().showLoaded(entries);
}

void MainWindow::onSaveList()
{
    const QString path = dialogs().chooseFile(this, listFileRequest(FileDialogRequest::Kind::Save));
    if (path.isEmpty())
        return;
    const PictureListView& list = activeList();
    if (list.list()->entryCount() > 0 && list.saveTo(path))
        frame_->showMessage(tr("保存列表成功！"), QString(), MessageIcon::Information);
    else
        frame_->showMessage(tr("保存列表失败！"), QString(), MessageIcon::Warning);
}

void MainWindow::onDeleteListEntry()
{
    activeList().deleteCurrent();
}

void MainWindow::onClearList()
{
    activeList().clear();
}

}  // namespace lumvo::ui
