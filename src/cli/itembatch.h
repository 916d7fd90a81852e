// Runs a command's independent items on up to --jobs threads at once, and
// fewer when their memory estimates (memorybudget.h) would together exceed
// the budget. Each item works in a private folder of its own (WorkFolder), so
// no two items share a working file; the lines are printed in the items'
// order, each as soon as it and every item before it are finished.
#pragma once

#include "itemresult.h"
#include "options.h"
#include "workfolder.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace lumvo::cli {

struct BatchItem {
    QString name;
    std::function<ItemResult(const WorkFolder& folder)> work;
    std::uint64_t memoryEstimate = 0;  // the item's peak memory in bytes (itemMemoryEstimate)
};

// The items' results in the items' order. Items start in their order, each
// only while the estimates of the items running and its own stay within
// defaultMemoryBudget(); an item starts whenever none runs, however large its
// estimate, so every item runs.
std::vector<ItemResult> runBatch(const std::vector<BatchItem>& items, const CommonOptions& options);

// As above with the budget in bytes given.
std::vector<ItemResult> runBatch(const std::vector<BatchItem>& items, const CommonOptions& options,
                                 std::uint64_t memoryBudget);

}  // namespace lumvo::cli
