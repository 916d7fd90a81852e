// Runs a command's independent items on up to --jobs threads at once. Each
// item works in a private folder of its own (WorkFolder), so no two items
// share a working file; the lines are printed in the items' order, each as
// soon as it and every item before it are finished.
#pragma once

#include "itemresult.h"
#include "options.h"
#include "workfolder.h"

#include <QString>

#include <functional>
#include <vector>

namespace lumvo::cli {

struct BatchItem {
    QString name;
    std::function<ItemResult(const WorkFolder& folder)> work;
};

// The items' results in the items' order.
std::vector<ItemResult> runBatch(const std::vector<BatchItem>& items, const CommonOptions& options);

}  // namespace lumvo::cli
