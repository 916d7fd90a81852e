#include "codec/parallelwork.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lumvo::codec {
namespace {

// Beyond this many threads the searches gain little; below this many items
// per thread, starting the thread costs more than it saves.
constexpr int kMostWorkers = 8;
constexpr int kFewestItemsPerWorker = 32;

std::atomic<int> workerLimit{0};

}  // namespace

int parallelWorkerCount()
{
    static const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostWorkers);
    const int limit = workerLimit.load();
    return limit > 0 ? std::min(limit, kMostWorkers) : cores;
}

void limitParallelWorkers(int count)
{
    workerLimit.store(std::max(count, 0));
}

void inParallel(int count, const std::function<void(int begin, int end)>& work)
{
    if (count <= 0)
        return;
    const int workers = std::clamp(count / kFewestItemsPerWorker, 1, parallelWorkerCount());
    const auto partStart = [&](int part) { return static_cast<int>(static_cast<long long>(count) * part / workers); };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(workers - 1));
    for (int part = 1; part < workers; ++part)
        helpers.emplace_back(work, partStart(part), partStart(part + 1));
    work(0, partStart(1));
    for (std::thread& helper : helpers)
        helper.join();
}

}  // namespace lumvo::codec
