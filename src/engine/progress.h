// The callback that long engine work reports how far it is through. It may be
// empty; it runs on the thread doing the work.
#pragma once

#include <QtGlobal>

#include <functional>

namespace lumvo::engine {

struct ProgressCallbacks {
    std::function<void(qint64 done, qint64 total)> progress;
};

}  // namespace lumvo::engine
