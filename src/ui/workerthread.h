// Batches run on a worker thread so that the window never blocks while a
// tool runs: the command that starts one waits for it in a local event loop
// (the window repaints, moves, and the busy panel's cancel button answers),
// and the job's reports reach the window's observer on the UI thread.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "jobs/jobobserver.h"

namespace lumvo::ui {

// Runs work() on a new thread and returns its result. Until then the calling
// thread handles its events in a local event loop, so a handler that starts
// work this way can run while other events come in: the caller keeps every
// control that could change the work's input disabled (BatchGuard).
template <typename Work>
auto runOnWorkerThread(Work&& work) -> std::invoke_result_t<Work&>
{
    using Result = std::invoke_result_t<Work&>;
    const auto runAndWait = [](auto&& body) {
        QEventLoop loop;
        std::unique_ptr<QThread> thread(QThread::create(std::forward<decltype(body)>(body)));
        // Queued to this thread: the loop ends once it runs, even when the
        // work ended before the loop began, and after every report the work
        // posted before it ended.
        QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        thread->start();
        loop.exec();
        // The loop ends early only when the application quits meanwhile;
        // the work's reports are still answered, so that a work waiting for
        // one cannot wait for ever while this thread waits for the work.
        while (!thread->wait(QDeadlineTimer(20)))
            QCoreApplication::sendPostedEvents();
    };
    if constexpr (std::is_void_v<Result>) {
        runAndWait([&work] { work(); });
    } else {
        std::optional<Result> result;
        runAndWait([&result, &work] { result.emplace(work()); });
        return std::move(*result);
    }
}

// Runs fn on the thread of `context` and returns when it has run: at once
// when called on that thread, otherwise through its event loop.
template <typename Function>
void callOnThreadOf(QObject* context, Function&& fn)
{
    if (QThread::currentThread() == context->thread())
        fn();
    else
        QMetaObject::invokeMethod(context, std::forward<Function>(fn), Qt::BlockingQueuedConnection);
}

// An observer for the worker thread that hands every report to an observer
// living on the UI thread. Each report but progress waits until the window
// has taken it, so message boxes, the list's current entry and the busy
// panel follow the items in order and the window's state is never touched
// from two threads. Progress reports are only posted: the job does not wait
// for the progress bar to be redrawn.
template <typename Outcome>
class UiThreadRelay : public lumvo::jobs::JobObserver<Outcome> {
public:
    UiThreadRelay(QObject* uiContext, lumvo::jobs::JobObserver<Outcome>& onUiThread)
        : context_(uiContext)
        , target_(onUiThread)
    {}

    void itemStarted(const lumvo::jobs::JobItem& item) override
    {
        callOnThreadOf(context_, [&] { target_.itemStarted(item); });
    }
    void itemStep(const lumvo::jobs::JobItem& item, lumvo::jobs::JobStep step) override
    {
        callOnThreadOf(context_, [&] { target_.itemStep(item, step); });
    }
    void progress(qint64 done, qint64 total) override
    {
        auto* target = &target_;
        QMetaObject::invokeMethod(
            context_, [target, done, total] { target->progress(done, total); }, Qt::AutoConnection);
    }
    void itemFinished(const lumvo::jobs::JobItem& item, const Outcome& outcome) override
    {
        callOnThreadOf(context_, [&] { target_.itemFinished(item, outcome); });
    }
    bool cancelRequested() override
    {
        bool cancel = false;
        callOnThreadOf(context_, [&] { cancel = target_.cancelRequested(); });
        return cancel;
    }

private:
    QObject* context_;
    lumvo::jobs::JobObserver<Outcome>& target_;
};

// Runs job(relay) on a worker thread, with a relay to `observer` on the
// thread of `uiContext`, and returns the job's result.
template <typename Outcome, typename Job>
auto runJobOnWorkerThread(QObject* uiContext, lumvo::jobs::JobObserver<Outcome>& observer, Job&& job)
{
    return runOnWorkerThread([&] {
        UiThreadRelay<Outcome> relay(uiContext, observer);
        return job(relay);
    });
}

}  // namespace lumvo::ui
