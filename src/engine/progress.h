// The two callbacks that long engine work reports through: how far it is,
// and a chance for the UI to handle pending events. Either may be empty.
#pragma once

#include <QtGlobal>

#include <functional>

namespace lumvo::engine {

struct ProgressCallbacks {
    std::function<void(qint64 done, qint64 total)> progress;
    std::function<void()> pump;  // process pending UI events; no-op outside the GUI
};

}  // namespace lumvo::engine
