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

#include "ui/jobmessages.h"
#include "ui/picturelistview.h"
#include "ui/replacepage.h"
#include "ui/tabcontrol.h"
#include "ui/windowframe.h"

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
    if (!frame_->batchRunning() && !localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (frame_->batchRunning())
        return;
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    QStringList refused;
    for (const QString& path : files) {
        if (hasSuffix(path, {"bmp", "jpg", "jpeg"})) {
            activeList().addDropped(path);
        } else if (hasSuffix(path, {"bin"})) {
            const std::optional<QString> firmware = replacePage_->takeDroppedFirmware(path, refused);
            if (!firmware)
                continue;
            // Dropped firmware goes to the replace page, where it is used;
            // entering it lists the firmware below D, the copy among them.
            if (frame_->state().activePage != 1)
                controls_.outerTabs->setCurrentIndex(1);
            replacePage_->selectFirmware(*firmware);
        } else {
            refused << tr("“%1”：不是BMP、JPEG图片或BIN固件").arg(path);
        }
    }
    if (!refused.isEmpty())
        frame_->showMessage(tr("以下文件没有加入列表：\n%1").arg(refused.join(QLatin1Char('\n'))), batchTitle(),
                            MessageIcon::Warning);
}

}  // namespace lumvo::ui
