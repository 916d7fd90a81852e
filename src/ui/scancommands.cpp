// The page change of the outer tabs, Open Directory and Open File: the
// commands that fill the check-list boxes of the page shown from the file system.
#include "ui/mainwindow.h"

#include <QSignalBlocker>

#include "app/settingsfile.h"
#include "engine/folderscan.h"
#include "ui/batchguard.h"
#include "ui/editpage.h"
#include "ui/listscan.h"
#include "ui/replacepage.h"
#include "ui/tabcontrol.h"
#include "ui/windowframe.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace lumvo::ui {

void MainWindow::onPageChanged(int page)
{
    ProgramState& state = frame_->state();
    // A scan or batch fills or walks the lists of the page it started on; the
    // page stays until it ends (the tab bar is disabled then, this catches
    // changes made by keyboard or code).
    if (frame_->batchRunning()) {
        const QSignalBlocker blocker(controls_.outerTabs);
        controls_.outerTabs->setCurrentIndex(state.activePage);
        return;
    }
    state.activePage = page == 1 ? 1 : 0;
    if (state.activePage == 1)
        replacePage_->enter();
    activeList().showCurrentEntryInfo();
}

void MainWindow::onOpenDirectory()
{
    if (frame_->batchRunning())
        return;
    ProgramState& state = frame_->state();
    state.lastPictureDirectory = dialogs().chooseFolder(this, tr("请选择一个目录:"));
    if (state.lastPictureDirectory.isEmpty())
        return;
    const BatchGuard guard(*frame_);
    PictureListView& list = activeList();
    list.list()->clearEntries();
    scanFolderIntoList(this, frame_->batchWorkspace().stop, state.lastPictureDirectory,
                       QString::fromLatin1(kPicturePatterns), list.list());
    // The entry the scan left current is the one the preview shows.
    list.showSelected();
    writeSetting(frame_->settingsFile(), kPictureFolderSection.toString(), kPictureFolderKey.toString(),
                 state.lastPictureDirectory);
}

void MainWindow::onOpenFile()
{
    if (frame_->batchRunning())
        return;
    const FileDialogRequest request{QStringLiteral("通用对话框1"), FileDialogRequest::Kind::Open,
                                    tr("图片文件|*.bmp;*.jpg;*.jpeg"), QString(), QString()};
    const QString path = dialogs().chooseFile(this, request);
    if (path.isEmpty())
        return;
    activeList().addOpenedFile(path);
}

}  // namespace lumvo::ui
