#include "jobs/previewrunner.h"

#include <QtConcurrent/QtConcurrentRun>

namespace lumvo::jobs {

PreviewRunner::PreviewRunner(QObject* parent)
    : QObject(parent)
{
    // One worker: previews follow each other, and a superseded one is not
    // worth a second core while the newest waits.
    pool_.setMaxThreadCount(1);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &PreviewRunner::onFinished);
}

PreviewRunner::~PreviewRunner()
{
    pending_.reset();
    runningStop_.request_stop();
    // The work holds only values of its own, but it must not outlive the pool.
    disconnect(&watcher_, nullptr, this, nullptr);
    pool_.waitForDone();
}

void PreviewRunner::run(Work work)
{
    if (running_) {
        runningStop_.request_stop();
        pending_ = std::move(work);
        return;
    }
    start(std::move(work));
}

void PreviewRunner::cancel()
{
    // Work waits only while other work runs, whose end then says idle.
    pending_.reset();
    runningStop_.request_stop();
}

void PreviewRunner::start(Work work)
{
    runningStop_ = std::stop_source();
    running_ = true;
    const std::stop_token stop = runningStop_.get_token();
    watcher_.setFuture(QtConcurrent::run(&pool_, [work = std::move(work), stop] { return work(stop); }));
}

void PreviewRunner::onFinished()
{
    running_ = false;
    const std::function<void()> deliver = watcher_.future().result();
    // A stop was asked for because something newer came or the preview was
    // no longer wanted: its result is out of date.
    const bool superseded = runningStop_.stop_requested();
    if (pending_) {
        Work next = std::move(*pending_);
        pending_.reset();
        start(std::move(next));
        return;
    }
    if (!superseded && deliver)
        deliver();
    emit idle();
}

}  // namespace lumvo::jobs
