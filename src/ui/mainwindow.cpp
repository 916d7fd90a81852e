// The main window's construction order, its frame (the page tabs, busy
// panel, progress bar and status bar) at the catalogue's places, and the close.
#include "ui/mainwindow.h"

#include <QCloseEvent>
#include <QProgressBar>

#include "app/busypanel.h"
#include "engine/programversion.h"
#include "jobs/logoencoding.h"
#include "ui/cataloguelayout.h"
#include "ui/catalogueplaces.h"
#include "ui/editpage.h"
#include "ui/logopreviews.h"
#include "ui/programicon.h"
#include "ui/replacepage.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "ui/windowfont.h"
#include "ui/windowframe.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace lumvo::ui {

namespace {

// Client area below the menu bar: the tab control, then the status bar.
constexpr int kClientWidth = 741;
constexpr int kStatusBarHeight = 20;
constexpr int kClientHeight = 481 + kStatusBarHeight;
const QRect kPagesPlace(4, 7, 732, 468);

}  // namespace

MainWindow::MainWindow(const Workspace& workspace, std::unique_ptr<DialogService> dialogs, QWidget* parent)
    : QMainWindow(parent)
    , dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogService>())
    , frame_(std::make_unique<WindowFrame>(*this, workspace, *dialogs_))
{
    setWindowTitle(QString::fromLatin1(kProgramName));
    setWindowIcon(programIcon());
    setFont(windowFont(12));
    move(50, 50);
    setAcceptDrops(true);

    QWidget* client = buildClient();
    editPage_ = std::make_unique<EditPage>(*frame_, controls_.outerTabs, 0);
    replacePage_ = std::make_unique<ReplacePage>(*frame_, controls_.outerTabs, 1,
                                                 [this] { return editPage_->arrayDeclaratorOrRefuse(); });
    buildWindowFrame(client);

    const EditPageControls& edit = editPage_->controls();
    const ReplacePageControls& replace = replacePage_->controls();
    LogoPreviews::Place place{
        edit.editList,
        edit.editPicture,
        edit.editResultPreview,
        replace.replaceList,
        replace.replacePicture,
        replace.resultPreview,
        replace.binList,
        replace.logoNumber,
        replace.safeArea,
        controls_.statusBar,
        [this] { return frame_->batchRunning(); },
        [this]() -> const std::optional<lumvo::jobs::ExtractedFirmware>& { return replacePage_->state().extraction; },
        [this] { return editPage_->state().compressionValue; },
        [this] { return replacePage_->logoEncodingSettings(); },
    };
    previews_ = std::make_unique<LogoPreviews>(workspace, std::move(place));
    editPage_->bindEvents(*previews_);
    replacePage_->bindEvents(*previews_);
    buildMenu();
    bindEvents();
    // The catalogue's size is the smallest the window can be.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    // The window's "created" event.
    runStartUpSequence();
}

MainWindow::~MainWindow() = default;

ProgramState& MainWindow::state()
{
    return frame_->state();
}

bool MainWindow::previewsBusy() const
{
    return previews_->busy();
}

QWidget* MainWindow::buildClient()
{
    auto* client = new QWidget(this);
    // The catalogue's size is the smallest; a larger window grows the previews.
    client->setMinimumSize(kClientWidth, kClientHeight);
    client->resize(kClientWidth, kClientHeight);
    clientLayout_ = new CatalogueLayout(client, client, QSize(kClientWidth, kClientHeight));
    setCentralWidget(client);
    controls_.outerTabs = named(new TabControl({tr("编辑画面"), tr("更换画面")}, kPagesPlace.size()), "选择夹2");
    clientLayout_->place(controls_.outerTabs, kPagesPlace, CatalogueLayout::kGrows);
    return client;
}

// Directly on the window: the busy panel above the tabs, the progress bar, the status bar.
void MainWindow::buildWindowFrame(QWidget* client)
{
    ShellControls& c = controls_;
    c.busyPanel = new BusyPanel(client);
    c.progressBar = at(new QProgressBar, client, "进度条1", QRect(523, 481, 213, 18));
    c.progressBar->setRange(0, 100);
    c.progressBar->setValue(0);
    c.progressBar->setTextVisible(false);
    c.statusBar =
        named(new StatusBar({250, 120, 100, 50, 0}, {StatusBar::tr(" 文 件："), StatusBar::tr(" 尺 寸："),
                                                     StatusBar::tr(" 大 小："), StatusBar::tr(" 状 态"), QString()}),
              "状态条1");
    clientLayout_->place(c.statusBar, QRect(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight),
                         CatalogueLayout::kAlongBottom);
    c.statusBar->installEventFilter(this);
    // The busy panel stays centred over the previews.
    clientLayout_->place(c.busyPanel, QRect(QPoint(64, 147), c.busyPanel->size()), CatalogueLayout::kCentred);
    c.busyPanel->raise();
    frame_->setControls(c);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The progress bar keeps to the status bar's last part as the window grows.
    if (watched == controls_.statusBar && event->type() == QEvent::Resize)
        placeProgressBar();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close during a batch stops it; the window closes once it has ended.
    if (frame_->deferCloseUntilBatchEnds([this] { close(); })) {
        event->ignore();
        return;
    }
    saveListsOnExit();
    event->accept();
}

}  // namespace lumvo::ui
