// How a job reports while it runs: the item it starts, steps within an item
// that a front end may show, progress of bytes, each item's outcome, and the
// question a batch asks before every entry: should it stop. Every call has a
// default that does nothing, so a front end overrides only what it shows.
// The calls come from the thread that runs the job.
#pragma once

#include <QString>
#include <QtGlobal>

namespace lumvo::jobs {

// One entry of a batch: its place in the request's list and its path.
struct JobItem {
    int index = -1;
    QString path;
};

// Steps within one item that a front end may want to show.
enum class JobStep {
    Encoded,           // the encoder has made the item's stream
    WritingArrayText,  // a C array file is being built and written
    ArrayTextWritten,  // that file is done (written or not)
};

template <typename Outcome>
class JobObserver {
public:
    virtual ~JobObserver() = default;
    virtual void itemStarted(const JobItem& /*item*/) {}
    virtual void itemStep(const JobItem& /*item*/, JobStep /*step*/) {}
    // Bytes done of a total within the current item (the C array writer).
    virtual void progress(qint64 /*done*/, qint64 /*total*/) {}
    virtual void itemFinished(const JobItem& /*item*/, const Outcome& /*outcome*/) {}
    // Asked before each item; true ends the batch before that item.
    virtual bool cancelRequested() { return false; }
};

}  // namespace lumvo::jobs
