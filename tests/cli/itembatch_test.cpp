// How many items a batch runs at once: --jobs of them while their memory
// estimates fit the budget, fewer when they do not, and always at least one,
// so that an item larger than the whole budget still runs, alone. Stand-in
// items count how many run at the same time.
#include "itembatch.h"
#include "memorybudget.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumvo::cli {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

struct ConcurrencyCase {
    std::string name;
    int jobs;
    std::vector<std::uint64_t> estimates;  // one item each
    std::uint64_t budget;
    int allowed;  // the most items the budget and --jobs let run at once

    friend void PrintTo(const ConcurrencyCase& concurrencyCase, std::ostream* out) { *out << concurrencyCase.name; }
};

const std::vector<ConcurrencyCase> kConcurrencyCases = {
    {"LargeBudgetRunsJobsAtOnce", 4, std::vector<std::uint64_t>(8, 100 * kMiB), 64 * 1024 * kMiB, 4},
    {"SmallBudgetRunsFewer", 4, std::vector<std::uint64_t>(8, 100 * kMiB), 250 * kMiB, 2},
    {"BudgetOfOneItemRunsOne", 4, std::vector<std::uint64_t>(6, 100 * kMiB), 100 * kMiB, 1},
    {"NoBudgetStillRunsOne", 3, std::vector<std::uint64_t>(4, 100 * kMiB), 0, 1},
    // No three of these fit in the budget in any order the items may end in
    // (three 100 MiB items could, and did when a later item ended first).
    {"MixedEstimates", 4, {200 * kMiB, 100 * kMiB, 200 * kMiB, 100 * kMiB, 200 * kMiB, 100 * kMiB}, 300 * kMiB, 2},
};

// What the stand-in items saw: how many ran at once, the most at any time.
class Concurrency {
public:
    Concurrency(int allowed, std::size_t items)
        : allowed_(allowed)
        , items_(items)
    {}

    // Holds the item until as many run as the budget lets run, or every item
    // has started (the last ones), so that the allowed number is reached
    // whenever the batch allows it; then a moment longer, so that items a
    // faulty batch lets start too early overlap with it. The wait's bound
    // only ends a faulty run.
    void run()
    {
        std::unique_lock lock(mutex_);
        ++running_;
        ++started_;
        peak_ = std::max(peak_, running_);
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return running_ >= allowed_ || started_ == items_; });
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lock.lock();
        --running_;
        changed_.notify_all();
    }

    int peak() const { return peak_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const int allowed_;
    const std::size_t items_;
    int running_ = 0;
    std::size_t started_ = 0;
    int peak_ = 0;
};

class BatchConcurrency : public ::testing::TestWithParam<ConcurrencyCase> {};

TEST_P(BatchConcurrency, StaysWithinJobsAndTheMemoryBudget)
{
    const ConcurrencyCase& concurrencyCase = GetParam();
    Concurrency concurrency(concurrencyCase.allowed, concurrencyCase.estimates.size());
    std::vector<BatchItem> items;
    for (std::size_t i = 0; i < concurrencyCase.estimates.size(); ++i) {
        const QString name = QStringLiteral("item %1").arg(i);
        items.push_back({name,
                         [&concurrency, name](const WorkFolder&) {
                             concurrency.run();
                             ItemResult result;
                             result.name = name;
                             result.ok = true;
                             return result;
                         },
                         concurrencyCase.estimates[i]});
    }
    CommonOptions options;
    options.quiet = true;
    options.jobs = concurrencyCase.jobs;

    const std::vector<ItemResult> results = runBatch(items, options, concurrencyCase.budget);

    EXPECT_EQ(concurrency.peak(), concurrencyCase.allowed);
    ASSERT_EQ(results.size(), items.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].ok) << i;
        EXPECT_EQ(results[i].name, items[i].name);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, BatchConcurrency, ::testing::ValuesIn(kConcurrencyCases),
                         [](const auto& info) { return info.param.name; });

// An item larger than the whole budget waits until nothing runs, runs alone,
// and the items after it start only when it is done.
TEST(BatchConcurrency, AnItemLargerThanTheBudgetRunsAlone)
{
    std::mutex mutex;
    int running = 0;
    int runningBesideLarge = -1;
    std::vector<BatchItem> items;
    for (int i = 0; i < 7; ++i) {
        const bool large = i == 3;
        items.push_back({QStringLiteral("item %1").arg(i),
                         [&, large](const WorkFolder&) {
                             // Looked at when the large item starts and when it ends.
                             {
                                 const std::lock_guard lock(mutex);
                                 ++running;
                                 if (large)
                                     runningBesideLarge = running - 1;
                             }
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                             {
                                 const std::lock_guard lock(mutex);
                                 if (large)
                                     runningBesideLarge = std::max(runningBesideLarge, running - 1);
                                 --running;
                             }
                             ItemResult result;
                             result.ok = true;
                             return result;
                         },
                         large ? 1024 * kMiB : 10 * kMiB});
    }
    CommonOptions options;
    options.quiet = true;
    options.jobs = 4;
    const std::vector<ItemResult> results = runBatch(items, options, 100 * kMiB);
    EXPECT_EQ(runningBesideLarge, 0);
    EXPECT_TRUE(std::all_of(results.begin(), results.end(), [](const ItemResult& r) { return r.ok; }));
}

// The estimate follows what an item holds: a picture's decoded size from its
// header (not its file size: a plain picture compresses to almost nothing),
// a firmware's file size; a file that is missing adds nothing.
TEST(ItemMemoryEstimate, FollowsDecodedPictureSizeAndFirmwareSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.png"));
    const QString small = folder.filePath(QStringLiteral("small.png"));
    QImage plain(3000, 2000, QImage::Format_RGB32);
    plain.fill(Qt::darkBlue);
    ASSERT_TRUE(plain.save(large, "PNG"));
    ASSERT_TRUE(plain.scaled(30, 20).save(small, "PNG"));
    ASSERT_LT(QFileInfo(large).size(), 1 << 20);
    const QString firmware = folder.filePath(QStringLiteral("fw.bin"));
    QFile file(firmware);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(4 << 20, '\x5a')), 4 << 20);
    file.close();

    const std::uint64_t none = itemMemoryEstimate({}, {});
    const std::uint64_t decodedLarge = std::uint64_t{3000} * 2000 * 4;
    EXPECT_GE(itemMemoryEstimate({}, {large}), none + decodedLarge);
    EXPECT_LT(itemMemoryEstimate({}, {small}), none + decodedLarge / 100);
    EXPECT_GE(itemMemoryEstimate({firmware}, {}), none + (std::uint64_t{4} << 20));
    EXPECT_GE(itemMemoryEstimate({firmware}, {large}),
              itemMemoryEstimate({firmware}, {}) + itemMemoryEstimate({}, {large}) - none);
    EXPECT_EQ(itemMemoryEstimate({folder.filePath(QStringLiteral("missing.bin"))},
                                 {folder.filePath(QStringLiteral("missing.png"))}),
              none);
}

}  // namespace
}  // namespace lumvo::cli
