// The page change of the outer tabs, Open Directory and Open File: the
// commands that fill the check-list boxes from the file system. The folder
// walk itself is the engine's scanFolderTree.
#include "ui/mainwindow.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSignalBlocker>

#include "app/settingsfile.h"
#include "engine/folderscan.h"
#include "engine/programfiles.h"
#include "ui/batchguard.h"
#include "ui/tabcontrol.h"
#include "ui/workerthread.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::app;

namespace lumvo::ui {

namespace {

// Milliseconds between two batches of found files shown during a scan.
constexpr qint64 kShowInterval = 15;

}  // namespace

void MainWindow::scanFolder(QString& folder, const QString& patterns, CheckListBox* list)
{
    // The walk runs on a worker thread and ends early when the window
    // closes. What it finds is added to the list here, on the UI thread, in
    // batches at most every few milliseconds, each making its last entry the
    // current one: whoever looks at the list sees the last entry found
    // current, as if it had been set at every append. Moving the current
    // entry makes the list lay out all its entries again, so doing that for
    // every folder of a large tree would cost time in proportion to the
    // list's length per folder.
    const StopSignal stop = batchWorkspace().stop;
    QList<QByteArray> found;
    QElapsedTimer sinceShown;
    const auto showFound = [this, list, &found] {
        callOnThreadOf(this, [list, &found] {
            int appended = -1;
            for (const QByteArray& path : std::as_const(found))
                appended = addEntryBytes(*list, path);
            if (appended >= 0)
                list->setCurrentIndexQuietly(appended);
        });
        found.clear();
    };
    FolderScanCallbacks callbacks;
    callbacks.stopRequested = [stop] { return stop.stopRequested(); };
    callbacks.filesFound = [&](const QList<QByteArray>& paths) {
        found += paths;
        if (!sinceShown.isValid() || sinceShown.elapsed() >= kShowInterval) {
            showFound();
            sinceShown.start();
        }
    };
    QString scanned = folder;
    runOnWorkerThread([&] {
        scanFolderTree(scanned, patterns, callbacks);
        showFound();
    });
    folder = scanned;
}

void MainWindow::onPageChanged(int page)
{
    // A scan or batch fills or walks the lists of the page it started on; the
    // page stays until it ends (the tab bar is disabled then, this catches
    // changes made by keyboard or code).
    if (batchRunning()) {
        const QSignalBlocker blocker(controls_.outerTabs);
        controls_.outerTabs->setCurrentIndex(state_.activePage);
        return;
    }
    if (page != 1) {
        state_.activePage = 0;
        showCurrentEntryInfo();
        return;
    }
    state_.activePage = 1;
    const BatchGuard guard(*this);
    const MainControls& c = controls_;
    // H_list.ini is otherwise written only at the end of a run: the list's
    // entries go there first so the reload below gives them back, and the
    // check marks of entries still listed are put back afterwards.
    saveListFile(listFileOf(c.replaceList), c.replaceList);
    const QSet<QByteArray> checkedPictures = checkedEntryBytes(*c.replaceList);
    const QSet<QByteArray> checkedFirmwares = checkedEntryBytes(*c.binList);
    c.replaceList->clearEntries();
    c.binList->clearEntries();
    loadListFile(listFileOf(c.replaceList), c.replaceList);
    QString programFolder = workspace_.folder;
    scanFolder(programFolder, QString::fromLatin1(kFirmwarePatterns), c.binList);
    checkEntries(*c.replaceList, checkedPictures);
    checkEntries(*c.binList, checkedFirmwares);
    showCurrentEntryInfo();
}

void MainWindow::showCurrentEntryInfo()
{
    const CheckListBox* list = activeList();
    showPictureInfo(list->currentIndex() >= 0 ? list->entryText(list->currentIndex()) : QString());
}

void MainWindow::onOpenDirectory()
{
    if (batchRunning())
        return;
    state_.lastPictureDirectory = dialogs().chooseFolder(this, tr("请选择一个目录:"));
    if (state_.lastPictureDirectory.isEmpty())
        return;
    const BatchGuard guard(*this);
    CheckListBox* list = activeList();
    list->clearEntries();
    scanFolder(state_.lastPictureDirectory, QString::fromLatin1(kPicturePatterns), list);
    // The entry the scan left current is the one the preview shows.
    showSelectedPicture(list, activePictureBox());
    writeSetting(settingsFile(), kPictureFolderSection.toString(), kPictureFolderKey.toString(),
                 state_.lastPictureDirectory);
}

void MainWindow::onOpenFile()
{
    if (batchRunning())
        return;
    const FileDialogRequest request{QStringLiteral("通用对话框1"), FileDialogRequest::Kind::Open,
                                    tr("图片文件|*.bmp;*.jpg;*.jpeg"), QString(), QString()};
    const QString path = dialogs().chooseFile(this, request);
    if (path.isEmpty())
        return;
    CheckListBox* list = activeList();
    addEntryBytes(*list, path.toLocal8Bit());
    // The first entry becomes current while the box shows the added file.
    list->setCurrentIndexQuietly(0);
    activePictureBox()->setPictureBytes(readFileNamedByBytes(path.toLocal8Bit()));
}

}  // namespace lumvo::ui
