// The entries a batch works through, as plain values: what a check-list
// shows (each entry's text and check mark) and which entry is current.
#pragma once

#include <QString>

#include <vector>

namespace lumvo::jobs {

struct JobEntry {
    QString path;  // the entry's text: a full path
    bool checked = false;
};

struct JobEntryList {
    std::vector<JobEntry> entries;
    int currentIndex = -1;  // -1 when no entry is current

    bool empty() const { return entries.empty(); }
    bool hasCurrent() const { return currentIndex >= 0 && currentIndex < int(entries.size()); }
    // With no current entry this answers false, so a batch asks for one to be picked.
    bool currentChecked() const { return hasCurrent() && entries[std::size_t(currentIndex)].checked; }
    QString currentPath() const { return hasCurrent() ? entries[std::size_t(currentIndex)].path : QString(); }
};

}  // namespace lumvo::jobs
