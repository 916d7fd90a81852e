// The main window's construction order, its two window-level events (the
// start-up sequence and the close), and the progress callbacks it lends to engine work.
#include "ui/mainwindow.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>

#include <climits>

#include "app/busypanel.h"
#include "engine/programversion.h"
#include "jobs/logoencoding.h"
#include "ui/logopreviews.h"
#include "ui/programicon.h"
#include "ui/windowfont.h"

using namespace lumvo::engine;

namespace lumvo::ui {

MainWindow::MainWindow(const Workspace& workspace, std::unique_ptr<DialogService> dialogs, QWidget* parent)
    : QMainWindow(parent)
    , workspace_(workspace)
    , dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogService>())
{
    setWindowTitle(QString::fromLatin1(kProgramName));
    setWindowIcon(programIcon());
    setFont(windowFont(12));
    move(50, 50);
    setAcceptDrops(true);
    buildControls();
    const MainControls& c = controls_;
    LogoPreviews::Place place{
        c.editList,
        c.editPicture,
        c.editResultPreview,
        c.replaceList,
        c.replacePicture,
        c.resultPreview,
        c.binList,
        c.logoNumber,
        c.safeArea,
        c.statusBar,
        [this] { return batchRunning(); },
        [this]() -> const std::optional<lumvo::jobs::ExtractedFirmware>& { return state_.extraction; },
        [this] { return state_.compressionValue; },
        [this] { return logoEncodingSettings(); },
    };
    previews_ = std::make_unique<LogoPreviews>(workspace_, std::move(place));
    buildMenu();
    bindEvents();
    // The catalogue's size is the smallest the window can be.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    // The window's "created" event.
    runStartUpSequence();
}

MainWindow::~MainWindow() = default;

void MainWindow::setBusyPanel(const QString& message, const QString& title, bool visible)
{
    controls_.busyPanel->setBusyPanel(message, title, visible);
}

ProgressCallbacks MainWindow::arrayTextProgress()
{
    QProgressBar* progressBar = controls_.progressBar;
    ProgressCallbacks callbacks;
    callbacks.progress = [progressBar](qint64 done, qint64 total) {
        // The bar's range is an int; a larger stream is shown in proportion.
        const qint64 maximum = qMin<qint64>(total, INT_MAX);
        const qint64 position = total > INT_MAX ? done * maximum / total : done;
        progressBar->setRange(0, int(maximum));
        progressBar->setValue(int(position));
    };
    return callbacks;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutForClientSize(static_cast<QResizeEvent*>(event)->size());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resetProgress()
{
    controls_.progressBar->setValue(controls_.progressBar->minimum());
}

Workspace MainWindow::batchWorkspace()
{
    // A signal of its own: a copy of workspace_ would share its flag with
    // every later batch, and one close's stop would stop them all.
    Workspace workspace = workspace_;
    workspace.stop = StopSignal();
    batchStop_ = workspace.stop;
    return workspace;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing while a batch or scan runs would save lists that the running
    // command is still filling. The close stops the batch instead: no next
    // entry, a running tool ended, nothing of the entry under work kept.
    // The window closes once the command has ended.
    if (batchRunning()) {
        state_.keepRunning = 0;
        batchStop_.requestStop();
        closeAfterBatch_ = true;
        event->ignore();
        return;
    }
    closeAfterBatch_ = false;
    saveListsOnExit();
    event->accept();
}

void MainWindow::batchEnded()
{
    if (!closeAfterBatch_)
        return;
    // After the command's handler has returned, not inside it.
    QTimer::singleShot(0, this, [this] {
        if (closeAfterBatch_)
            close();
    });
}

}  // namespace lumvo::ui
