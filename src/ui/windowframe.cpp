#include "ui/windowframe.h"

#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <utility>

#include "app/busypanel.h"
#include "ui/jobmessages.h"
#include "ui/pictureinfo.h"
#include "ui/statusbar.h"

using namespace lumvo::engine;

namespace lumvo::ui {

WindowFrame::WindowFrame(QWidget& window, Workspace workspace, DialogService& dialogs)
    : window_(window)
    , workspace_(std::move(workspace))
    , dialogs_(dialogs)
{}

QString WindowFrame::settingsFile() const
{
    return workspace_.folder + QStringLiteral("/Lumvo.ini");
}

void WindowFrame::showMessage(const QString& text, const QString& title, MessageIcon icon) const
{
    dialogs_.showMessage(&window_, text, title, icon);
}

void WindowFrame::showMessage(const WindowMessage& message) const
{
    showMessage(message.text, message.title, message.icon);
}

void WindowFrame::setBusyPanel(const QString& message, const QString& title, bool visible) const
{
    controls_.busyPanel->setBusyPanel(message, title, visible);
}

void WindowFrame::setBusyCounter(const QString& text) const
{
    controls_.busyPanel->setCounter(text);
}

ProgressCallbacks WindowFrame::arrayTextProgress() const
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

void WindowFrame::resetProgress() const
{
    controls_.progressBar->setValue(controls_.progressBar->minimum());
}

void WindowFrame::showPictureInfo(const QString& path) const
{
    const PictureInfoTexts texts = pictureInfoTexts(path);
    controls_.statusBar->setPartText(0, texts.file);
    controls_.statusBar->setPartText(1, texts.dimensions);
    controls_.statusBar->setPartText(2, texts.size);
}

void WindowFrame::cancelBatch()
{
    state_.keepRunning = 0;
    controls_.busyPanel->hide();
}

Workspace WindowFrame::batchWorkspace()
{
    // A signal of its own: a copy of workspace_ would share its flag with
    // every later batch, and one close's stop would stop them all.
    Workspace workspace = workspace_;
    workspace.stop = StopSignal();
    batchStop_ = workspace.stop;
    return workspace;
}

bool WindowFrame::deferCloseUntilBatchEnds(std::function<void()> closeWindow)
{
    // Closing while a batch or scan runs would save lists that the running
    // command is still filling. The close stops the batch instead: no next
    // entry, a running tool ended, nothing of the entry under work kept.
    if (!batchRunning()) {
        closeAfterBatch_ = nullptr;
        return false;
    }
    state_.keepRunning = 0;
    batchStop_.requestStop();
    closeAfterBatch_ = std::move(closeWindow);
    return true;
}

void WindowFrame::batchEnded()
{
    if (!closeAfterBatch_)
        return;
    // After the command's handler has returned, not inside it.
    QTimer::singleShot(0, &window_, [this] {
        if (const std::function<void()> closeWindow = std::exchange(closeAfterBatch_, nullptr))
            closeWindow();
    });
}

}  // namespace lumvo::ui
