// A request to stop long work at once, made on one thread (the window that
// closes, a front end told to end) and read on the thread doing the work.
// Copies share one flag, so every step handed a copy of a job's workspace
// sees the request. A default-made signal is never raised.
#pragma once

#include <atomic>
#include <memory>

namespace lumvo::engine {

class StopSignal {
public:
    StopSignal()
        : flag_(std::make_shared<std::atomic<bool>>(false))
    {}

    void requestStop() const { flag_->store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return flag_->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace lumvo::engine
