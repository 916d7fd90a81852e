// The preview runner: work runs off the UI thread, only the newest request is
// delivered, a request that waits behind running work is replaced by a newer
// one without ever running, and a cancel or the runner's end delivers nothing.
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>

#include "jobs/previewrunner.h"

using lumvo::jobs::PreviewRunner;

namespace {

// What the work of each request saw and what was delivered, in order.
struct Journal {
    std::mutex lock;
    QStringList started;        // work that began, by name
    QStringList stopRequested;  // work that saw its stop token set when it ended
    QStringList delivered;      // deliveries that ran, on the UI thread
    QList<QThread*> workThreads;
};

// Work that records itself and blocks until `release` is signalled (when given).
PreviewRunner::Work recordingWork(const std::shared_ptr<Journal>& journal, const QString& name,
                                  std::binary_semaphore* release = nullptr)
{
    return [journal, name, release](std::stop_token stop) -> std::function<void()> {
        {
            const std::lock_guard<std::mutex> guard(journal->lock);
            journal->started << name;
            journal->workThreads << QThread::currentThread();
        }
        if (release)
            release->acquire();
        if (stop.stop_requested()) {
            const std::lock_guard<std::mutex> guard(journal->lock);
            journal->stopRequested << name;
        }
        return [journal, name] { journal->delivered << name; };
    };
}

bool waitUntilIdle(PreviewRunner& runner)
{
    return QTest::qWaitFor([&runner] { return !runner.busy(); }, 10000);
}

bool waitUntilStarted(const std::shared_ptr<Journal>& journal, const QString& name)
{
    return QTest::qWaitFor(
        [&] {
            const std::lock_guard<std::mutex> guard(journal->lock);
            return journal->started.contains(name);
        },
        10000);
}

TEST(PreviewRunner, DeliversOnTheUiThreadAfterWorkingOffIt)
{
    auto journal = std::make_shared<Journal>();
    PreviewRunner runner;
    QSignalSpy idle(&runner, &PreviewRunner::idle);
    runner.run(recordingWork(journal, QStringLiteral("only")));
    EXPECT_TRUE(runner.busy());
    ASSERT_TRUE(waitUntilIdle(runner));
    EXPECT_EQ(journal->delivered, QStringList{QStringLiteral("only")});
    ASSERT_EQ(journal->workThreads.size(), 1);
    EXPECT_NE(journal->workThreads.first(), QThread::currentThread()) << "the work ran on the UI thread";
    EXPECT_EQ(idle.count(), 1);
}

TEST(PreviewRunner, ANewerRequestSupersedesTheRunningOne)
{
    auto journal = std::make_shared<Journal>();
    std::binary_semaphore releaseOlder(0);
    PreviewRunner runner;
    runner.run(recordingWork(journal, QStringLiteral("older"), &releaseOlder));
    ASSERT_TRUE(waitUntilStarted(journal, QStringLiteral("older")));
    runner.run(recordingWork(journal, QStringLiteral("newer")));
    // The older work ends only now, after the newer request: its result comes last.
    releaseOlder.release();
    ASSERT_TRUE(waitUntilIdle(runner));
    EXPECT_EQ(journal->delivered, QStringList{QStringLiteral("newer")});
    EXPECT_EQ(journal->stopRequested, QStringList{QStringLiteral("older")}) << "the older work was not asked to stop";
    EXPECT_EQ(journal->started, (QStringList{QStringLiteral("older"), QStringLiteral("newer")}));
}

TEST(PreviewRunner, AWaitingRequestIsReplacedWithoutRunning)
{
    auto journal = std::make_shared<Journal>();
    std::binary_semaphore releaseFirst(0);
    PreviewRunner runner;
    runner.run(recordingWork(journal, QStringLiteral("first"), &releaseFirst));
    ASSERT_TRUE(waitUntilStarted(journal, QStringLiteral("first")));
    // Quick clicks through a list: only the last one is worth making.
    runner.run(recordingWork(journal, QStringLiteral("second")));
    runner.run(recordingWork(journal, QStringLiteral("third")));
    runner.run(recordingWork(journal, QStringLiteral("fourth")));
    releaseFirst.release();
    ASSERT_TRUE(waitUntilIdle(runner));
    EXPECT_EQ(journal->started, (QStringList{QStringLiteral("first"), QStringLiteral("fourth")}));
    EXPECT_EQ(journal->delivered, QStringList{QStringLiteral("fourth")});
}

TEST(PreviewRunner, ACancelDeliversNothing)
{
    auto journal = std::make_shared<Journal>();
    std::binary_semaphore releaseRunning(0);
    PreviewRunner runner;
    runner.run(recordingWork(journal, QStringLiteral("running"), &releaseRunning));
    ASSERT_TRUE(waitUntilStarted(journal, QStringLiteral("running")));
    runner.run(recordingWork(journal, QStringLiteral("waiting")));
    runner.cancel();
    releaseRunning.release();
    ASSERT_TRUE(waitUntilIdle(runner));
    EXPECT_TRUE(journal->delivered.isEmpty());
    EXPECT_EQ(journal->started, QStringList{QStringLiteral("running")});

    // The runner serves the next request as usual.
    runner.run(recordingWork(journal, QStringLiteral("after")));
    ASSERT_TRUE(waitUntilIdle(runner));
    EXPECT_EQ(journal->delivered, QStringList{QStringLiteral("after")});
}

TEST(PreviewRunner, EndingWhileWorkRunsWaitsForItAndDeliversNothing)
{
    auto journal = std::make_shared<Journal>();
    std::atomic<bool> workEnded = false;
    {
        PreviewRunner runner;
        runner.run([journal, &workEnded](std::stop_token stop) -> std::function<void()> {
            {
                const std::lock_guard<std::mutex> guard(journal->lock);
                journal->started << QStringLiteral("long");
            }
            // Ends as soon as it is asked to, as the previews' trials do.
            while (!stop.stop_requested())
                QThread::msleep(2);
            workEnded = true;
            return [journal] { journal->delivered << QStringLiteral("long"); };
        });
        ASSERT_TRUE(waitUntilStarted(journal, QStringLiteral("long")));
    }
    EXPECT_TRUE(workEnded) << "the runner ended before its work";
    QCoreApplication::processEvents();
    EXPECT_TRUE(journal->delivered.isEmpty());
}

}  // namespace
