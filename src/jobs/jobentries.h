// The entries a batch works through, as plain values: what a check-list
// shows, each entry's text and check mark. Which entry is current, and what
// a batch asks of it, is the window's rule (ui/jobadapter.h).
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

    bool empty() const { return entries.empty(); }
};

}  // namespace lumvo::jobs
