// Files dropped on the window from a file manager: pictures join the active
// page's picture list; firmware images are copied into D/BIN, where the
// firmware list finds them (the list only shows what lies below D), and join
// the firmware list at once. Anything else is named in one message.
#include "ui/mainwindow.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "ui/jobmessages.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

namespace lumvo::ui {

namespace {

bool hasSuffix(const QString& path, std::initializer_list<const char*> suffixes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* wanted : suffixes)
        if (suffix == QLatin1String(wanted))
            return true;
    return false;
}

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files << url.toLocalFile();
    return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!batchRunning() && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (batchRunning())
        return;
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    QStringList refused;
    for (const QString& path : files) {
        if (hasSuffix(path, {"bmp", "jpg", "jpeg"}))
            addDroppedPicture(path);
        else if (hasSuffix(path, {"bin"}))
            addDroppedFirmware(path, refused);
        else
            refused << tr("“%1”：不是BMP、JPEG图片或BIN固件").arg(path);
    }
    if (!refused.isEmpty())
        dialogs().showMessage(this, tr("以下文件没有加入列表：\n%1").arg(refused.join(QLatin1Char('\n'))), batchTitle(),
                              MessageIcon::Warning);
}

void MainWindow::addDroppedPicture(const QString& path)
{
    CheckListBox* list = activeList();
    const int index = addEntryBytes(*list, QDir::toNativeSeparators(path).toLocal8Bit());
    list->setCurrentIndexQuietly(index);
    showSelectedPicture(list, activePictureBox());
    saveListFile(activeListFile(), list);
}

void MainWindow::addDroppedFirmware(const QString& path, QStringList& refused)
{
    const QString binFolder = programFile(workspace_.folder, kFirmwareFolder);
    QString target = QDir(binFolder).filePath(QFileInfo(path).fileName());
    const QFileInfo source(path);
    // A file already below D is listed where it is.
    const QString root = QFileInfo(workspace_.folder).canonicalFilePath() + QLatin1Char('/');
    if (source.canonicalFilePath().startsWith(root)) {
        target = source.absoluteFilePath();
    } else if (QFileInfo::exists(target)) {
        refused << tr("“%1”：BIN目录中已有同名文件").arg(path);
        return;
    } else {
        // Copied whole or not at all: a half-copied image must never be listed.
        const FileBytes image = readFileBytes(path);
        Failure failure = image.failure;
        if (!failure && !QDir().mkpath(binFolder))
            failure = {FailureKind::CannotWrite, binFolder, {}};
        if (!failure)
            failure = writeFileAtomically(target, image.bytes).failure;
        if (failure) {
            refused << tr("“%1”：无法复制到BIN目录（%2）").arg(path, failureText(failure));
            return;
        }
    }
    // Dropped firmware goes to the replace page, where it is used; entering
    // it lists the firmware below D, the copy among them.
    if (state_.activePage != 1)
        controls_.outerTabs->setCurrentIndex(1);
    target = QDir::toNativeSeparators(target);
    CheckListBox* list = controls_.binList;
    int index = -1;
    for (int entry = 0; entry < list->entryCount() && index < 0; ++entry)
        if (list->entryText(entry) == target)
            index = entry;
    if (index < 0)
        index = addEntryBytes(*list, target.toLocal8Bit());
    list->setCurrentIndexQuietly(index);
}

}  // namespace lumvo::ui
