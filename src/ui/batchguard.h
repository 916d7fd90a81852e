// While a batch (extraction, replacement, editing) or a folder scan runs on
// its worker thread, the window goes on handling events; a second
// command started then would overwrite the first one's working files or
// change the list being worked on. A BatchGuard disables every control that
// starts a command or changes a list for its lifetime and restores each
// control's earlier state on every way out. The busy panel's cancel button
// stays usable.
#pragma once

#include <QList>
#include <QPointer>
#include <utility>

class QObject;

namespace lumvo::ui {

class WindowFrame;

class BatchGuard {
public:
    explicit BatchGuard(WindowFrame& frame);
    ~BatchGuard();
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    WindowFrame& frame_;
    QList<std::pair<QPointer<QObject>, bool>> earlierStates_;
};

}  // namespace lumvo::ui
