// Work run off the UI thread for the window: the result comes back, the UI
// thread handles its events meanwhile, and a job's reports reach the
// window's observer on the UI thread, in the order the job made them.
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

#include "ui/workerthread.h"

using namespace lumvo::jobs;
using namespace lumvo::ui;

namespace {

TEST(WorkerThread, RunsTheWorkOnAnotherThreadAndReturnsItsResult)
{
    QThread* uiThread = QThread::currentThread();
    QThread* workThread = nullptr;
    const int result = runOnWorkerThread([&] {
        workThread = QThread::currentThread();
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_NE(workThread, uiThread);
}

// The work waits until a timer of the UI thread has fired: it ends only if
// the UI thread handles events while it runs.
TEST(WorkerThread, TheUiThreadHandlesEventsWhileTheWorkRuns)
{
    std::atomic<bool> timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    const bool sawTimer = runOnWorkerThread([&] {
        for (int wait = 0; wait < 2000 && !timerFired; ++wait)
            QThread::msleep(5);
        return bool(timerFired);
    });
    EXPECT_TRUE(sawTimer);
}

struct Outcome {
    int value = 0;
    bool endsBatch() const { return false; }
};

// Records each report with the thread it came on.
class RecordingObserver : public JobObserver<Outcome> {
public:
    QStringList events;
    bool allOnUiThread = true;
    bool cancel = false;

    void itemStarted(const JobItem& item) override { note(QStringLiteral("start %1").arg(item.index)); }
    void itemStep(const JobItem& item, JobStep) override { note(QStringLiteral("step %1").arg(item.index)); }
    void progress(qint64 done, qint64 total) override { note(QStringLiteral("progress %1/%2").arg(done).arg(total)); }
    void itemFinished(const JobItem& item, const Outcome& outcome) override
    {
        note(QStringLiteral("finish %1 = %2").arg(item.index).arg(outcome.value));
    }
    bool cancelRequested() override
    {
        note(QStringLiteral("asked"));
        return cancel;
    }

private:
    void note(const QString& event)
    {
        allOnUiThread = allOnUiThread && QThread::currentThread() == qApp->thread();
        events << event;
    }
};

TEST(WorkerThread, TheRelayDeliversEveryReportOnTheUiThreadInOrder)
{
    RecordingObserver window;
    QObject context;
    const bool cancelled = runOnWorkerThread([&] {
        UiThreadRelay<Outcome> relay(&context, window);
        const JobItem item{3, QStringLiteral("a.bmp")};
        relay.itemStarted(item);
        relay.progress(10, 20);
        relay.itemStep(item, JobStep::Encoded);
        relay.progress(20, 20);
        relay.itemFinished(item, Outcome{7});
        window.cancel = true;  // read only after the relay's question reached the UI thread
        return relay.cancelRequested();
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(window.allOnUiThread);
    EXPECT_EQ(window.events,
              QStringList({"start 3", "progress 10/20", "step 3", "progress 20/20", "finish 3 = 7", "asked"}));
}

}  // namespace
