/*
 * Runs a command's items on worker threads within a memory budget and prints their results in
 * input order. Each worker takes the next index from a shared atomic counter and waits at
 * MemoryGate for its turn and room in the budget. It runs the item in its own WorkFolder, leaves
 * the gate, and hands the result to BatchState, which prints every finished item whose
 * predecessors have all finished. The calling thread is one of the workers, and the results come
 * back in item order once all threads have joined.
 */
#include "itembatch.h"

#include "memorybudget.h"
#include "progressline.h"
#include "report.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

// What the worker threads share: results, which are finished, the next line
// to print and the progress bar, all behind one mutex.
class BatchState {
public:
    BatchState(std::size_t count, const CommonOptions& options)
        : results_(count)
        , finished_(count, false)
        , options_(options)
        , progress_(!options.quiet)
    {}

    void started(const QString& name)
    {
        const std::lock_guard lock(mutex_);
        progress_.update(done_, int(results_.size()), name);
    }

    // Results print strictly in index order: if item 2 finishes before items 0 and 1, it waits;
    // when 0 finishes, 0 prints; when 1 finishes, 1 and 2 print.
    void finished(std::size_t index, ItemResult result)
    {
        const std::lock_guard lock(mutex_);
        const QString name = result.name;
        results_[index] = std::move(result);
        finished_[index] = true;
        ++done_;
        // The progress line is cleared before printing so results do not mix with it, and it is
        // redrawn only while items remain.
        progress_.clear();
        while (nextToPrint_ < results_.size() && finished_[nextToPrint_])
            printItem(results_[nextToPrint_++], options_);
        if (done_ < int(results_.size()))
            progress_.update(done_, int(results_.size()), name);
    }

    std::vector<ItemResult> take() { return std::move(results_); }

private:
    std::mutex mutex_;
    std::vector<ItemResult> results_;
    std::vector<bool> finished_;
    std::size_t nextToPrint_ = 0;
    int done_ = 0;
    // A reference: the options must outlive the state, which holds inside runBatch.
    const CommonOptions& options_;
    ProgressLine progress_;
};

// Lets items start in their order while the estimates of the running ones
// and the next stay within the budget. Strict order keeps a large item from
// waiting for ever behind small ones that keep fitting.
class MemoryGate {
public:
    explicit MemoryGate(std::uint64_t budget)
        : budget_(budget)
    {}

    void enter(std::size_t index, std::uint64_t estimate)
    {
        std::unique_lock lock(mutex_);
        // Waits until this index is next and its estimate fits, so items enter in index order even
        // when a later one would fit now.
        changed_.wait(lock, [&] { return index == nextToEnter_ && fits(estimate); });
        ++nextToEnter_;
        ++running_;
        inUse_ += estimate;
        // Wakes the waiting threads, because the next index may now be able to enter.
        changed_.notify_all();
    }

    void leave(std::uint64_t estimate)
    {
        {
            const std::lock_guard lock(mutex_);
            --running_;
            inUse_ -= estimate;
        }
        changed_.notify_all();
    }

private:
    bool fits(std::uint64_t estimate) const
    {
        // An item always runs when nothing else does, even if its estimate exceeds the budget.
        // Example: a budget of 4 GiB with 3 GiB in use refuses a 2 GiB item until enough leaves.
        // The first test keeps the subtraction from wrapping when a lone large item pushed inUse_
        // past the budget.
        return running_ == 0 || (inUse_ <= budget_ && estimate <= budget_ - inUse_);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::uint64_t budget_;
    std::size_t nextToEnter_ = 0;
    std::size_t running_ = 0;
    std::uint64_t inUse_ = 0;
};

ItemResult runOne(const BatchItem& item, const CommonOptions& options)
{
    // Each item gets its own private working folder, so items running at once do not share tool
    // files.
    const WorkFolder folder(options.toolDirectory);
    ItemResult result =
        folder.valid()
            ? item.work(folder)
            : failedItem(item.name, {FailureKind::CannotWrite,
                                     CliText::translate("ItemBatch", "cannot make a private working folder in %1")
                                         .arg(QDir::toNativeSeparators(QDir::tempPath()))});
    // An item whose work left the name empty reports under the batch item's name.
    if (result.name.isEmpty())
        result.name = item.name;
    return result;
}

}  // namespace

std::vector<ItemResult> runBatch(const std::vector<BatchItem>& items, const CommonOptions& options)
{
    return runBatch(items, options, defaultMemoryBudget());
}

std::vector<ItemResult> runBatch(const std::vector<BatchItem>& items, const CommonOptions& options,
                                 std::uint64_t memoryBudget)
{
    if (items.empty())
        return {};
    BatchState state(items.size(), options);
    MemoryGate gate(memoryBudget);
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t index = next++; index < items.size(); index = next++) {
            const BatchItem& item = items[index];
            gate.enter(index, item.memoryEstimate);
            state.started(item.name);
            ItemResult result = runOne(item, options);
            // The gate is left before the result is handed over, so the next item can enter while
            // this one is printed.
            gate.leave(item.memoryEstimate);
            state.finished(index, std::move(result));
        }
    };
    // jobs of zero or less counts as one, and there are never more threads than items: 8 jobs with
    // 3 items gives 3 threads, counting the calling thread.
    const std::size_t threads = std::clamp<std::size_t>(std::size_t(std::max(options.jobs, 1)), 1, items.size());
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(worker);
    worker();
    for (std::thread& thread : workers)
        thread.join();
    return state.take();
}

}  // namespace lumvo::cli
