// The one shape of every batch: walk the checked entries in list order,
// asking before each entry whether to stop, tell the observer about each
// item, and end at once when an item's outcome says the batch cannot go on.
#pragma once

#include "engine/progress.h"
#include "jobs/jobentries.h"
#include "jobs/jobobserver.h"

#include <vector>

namespace lumvo::jobs {

enum class BatchEnd {
    Completed,  // every entry was visited
    Cancelled,  // the observer asked to stop before an entry
    Stopped,    // an item's outcome ended the batch
};

// Visits the checked entries of `list` in order; `work(item)` returns the
// item's outcome, whose `endsBatch()` ends the walk after it. The cancel
// question comes before every entry, checked or not, so a cancel lets the
// item under work finish and ends the batch before the next one.
template <typename Outcome, typename Work>
BatchEnd walkCheckedEntries(const JobEntryList& list, JobObserver<Outcome>& observer, std::vector<Outcome>& outcomes,
                            Work&& work)
{
    for (int index = 0; index < int(list.entries.size()); ++index) {
        if (observer.cancelRequested())
            return BatchEnd::Cancelled;
        const JobEntry& entry = list.entries[std::size_t(index)];
        if (!entry.checked)
            continue;
        const JobItem item{index, entry.path};
        observer.itemStarted(item);
        outcomes.push_back(work(item));
        observer.itemFinished(item, outcomes.back());
        if (outcomes.back().endsBatch())
            return BatchEnd::Stopped;
    }
    return BatchEnd::Completed;
}

// Progress callbacks of the C array writer that report through an observer.
template <typename Outcome>
engine::ProgressCallbacks progressThrough(JobObserver<Outcome>& observer)
{
    engine::ProgressCallbacks callbacks;
    callbacks.progress = [&observer](qint64 done, qint64 total) { observer.progress(done, total); };
    return callbacks;
}

}  // namespace lumvo::jobs
