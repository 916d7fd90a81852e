#include "itembatch.h"

#include "progressline.h"
#include "report.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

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

    void finished(std::size_t index, ItemResult result)
    {
        const std::lock_guard lock(mutex_);
        const QString name = result.name;
        results_[index] = std::move(result);
        finished_[index] = true;
        ++done_;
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
    const CommonOptions& options_;
    ProgressLine progress_;
};

ItemResult runOne(const BatchItem& item, const CommonOptions& options)
{
    const WorkFolder folder(options.toolDirectory);
    ItemResult result =
        folder.valid()
            ? item.work(folder)
            : failedItem(item.name, CliText::translate("ItemBatch", "cannot make a private working folder in %1")
                                        .arg(QDir::toNativeSeparators(QDir::tempPath())));
    if (result.name.isEmpty())
        result.name = item.name;
    return result;
}

}  // namespace

std::vector<ItemResult> runBatch(const std::vector<BatchItem>& items, const CommonOptions& options)
{
    if (items.empty())
        return {};
    BatchState state(items.size(), options);
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t index = next++; index < items.size(); index = next++) {
            state.started(items[index].name);
            state.finished(index, runOne(items[index], options));
        }
    };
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
