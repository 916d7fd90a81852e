// What the two pages share of the window: its dialogs, its status bar,
// progress bar and busy panel, the program's folders, and the state of the
// batch that runs. A page works through this frame and never through the
// main window, so the window knows its pages and no page knows the window.
#pragma once

#include <QString>

#include <functional>

#include "app/programstate.h"
#include "engine/progress.h"
#include "engine/workspace.h"
#include "ui/dialogservice.h"

class QProgressBar;
class QWidget;

namespace lumvo::app {
class BusyPanel;
}  // namespace lumvo::app

namespace lumvo::ui {

class StatusBar;
class TabControl;
struct WindowMessage;

// The window's own controls that every page's command drives.
struct FrameControls {
    TabControl* outerTabs = nullptr;      // 选择夹2: the edit page and the replace page
    app::BusyPanel* busyPanel = nullptr;  // 提示框_画板
    QProgressBar* progressBar = nullptr;  // 进度条1
    StatusBar* statusBar = nullptr;       // 状态条1
};

class WindowFrame {
public:
    // window: the dialogs' parent and the widget whose controls a batch disables.
    WindowFrame(QWidget& window, engine::Workspace workspace, DialogService& dialogs);
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    QWidget& window() const { return window_; }
    const FrameControls& controls() const { return controls_; }
    // The window's controls, built after the pages so they lie above them.
    void setControls(const FrameControls& controls) { controls_ = controls; }
    const engine::Workspace& workspace() const { return workspace_; }
    // Lumvo.ini beside the program.
    QString settingsFile() const;
    DialogService& dialogs() const { return dialogs_; }
    void showMessage(const QString& text, const QString& title, MessageIcon icon) const;
    void showMessage(const WindowMessage& message) const;

    // The state that belongs to no page: the page shown, the batch's cancel
    // flag, the last picture previewed and the last folder opened.
    app::ProgramState& state() { return state_; }
    const app::ProgramState& state() const { return state_; }

    void setBusyPanel(const QString& message, const QString& title, bool visible) const;
    // "n / m" of a batch in the busy panel; empty hides it.
    void setBusyCounter(const QString& text) const;
    // Callbacks for the C array writer: 进度条1 runs from 0 to the byte count as
    // the bytes are written. Called on the UI thread.
    engine::ProgressCallbacks arrayTextProgress() const;
    // Empties 进度条1 when a command has ended.
    void resetProgress() const;
    // Shows a picture's path, size in pixels and file size in the status bar.
    void showPictureInfo(const QString& path) const;

    // True while a batch or scan holds a BatchGuard.
    bool batchRunning() const { return batchDepth_ > 0; }
    // A batch starts: the busy panel's cancel has not been asked for.
    void startBatch() { state_.keepRunning = 1; }
    // The busy panel's cancel: the batch ends before its next entry.
    void cancelBatch();
    bool cancelRequested() const { return state_.keepRunning != 1; }
    // The workspace for a new batch or scan: the program's folders and a
    // stop signal of its own, which a close of the window raises.
    engine::Workspace batchWorkspace();
    // A close of the window during a batch: the batch is told to stop, and
    // closeWindow runs once it has ended. False when no batch runs.
    bool deferCloseUntilBatchEnds(std::function<void()> closeWindow);
    // True from a close asked for during a batch until the window closes: the
    // batch is stopping and tells nothing more.
    bool closingAfterBatch() const { return static_cast<bool>(closeAfterBatch_); }

private:
    friend class BatchGuard;
    // Called by the last BatchGuard as it ends: a close asked for meanwhile happens now.
    void batchEnded();

    QWidget& window_;
    engine::Workspace workspace_;
    DialogService& dialogs_;
    FrameControls controls_;
    app::ProgramState state_;
    // The stop signal of the batch or scan running now (or of the last one).
    engine::StopSignal batchStop_;
    std::function<void()> closeAfterBatch_;
    int batchDepth_ = 0;
};

}  // namespace lumvo::ui
