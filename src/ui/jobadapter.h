// The window's side of a job: a check-list box read as the job's entries, and
// an observer base that drives the window while a job runs (the list's
// current entry, the progress bar, the cancel button). The job runs on a
// worker thread and reaches this observer through a UiThreadRelay.
#pragma once

#include <algorithm>

#include "jobs/jobentries.h"
#include "jobs/jobobserver.h"
#include "ui/jobmessages.h"
#include "ui/windowframe.h"
#include "widgets/checklistbox.h"

namespace lumvo::ui {

// Every entry's text and check mark.
inline lumvo::jobs::JobEntryList entriesOf(const widgets::CheckListBox& list)
{
    lumvo::jobs::JobEntryList entries;
    const int count = list.entryCount();
    entries.entries.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index)
        entries.entries.push_back({list.entryText(index), list.isEntryChecked(index)});
    return entries;
}

// The number of checked entries: the batch's "m" of "n / m".
inline int checkedCount(const lumvo::jobs::JobEntryList& list)
{
    return int(
        std::count_if(list.entries.begin(), list.entries.end(), [](const auto& entry) { return entry.checked; }));
}

template <typename Outcome>
class WindowJobObserver : public lumvo::jobs::JobObserver<Outcome> {
public:
    WindowJobObserver(WindowFrame& frame, widgets::CheckListBox& list, int checkedTotal)
        : frame_(frame)
        , list_(list)
        , checkedTotal_(checkedTotal)
        , arrayProgress_(frame.arrayTextProgress())
    {}
    // The counter does not outlast the batch, nor does the progress bar
    // unless a C array written in it left the bar full.
    ~WindowJobObserver() override
    {
        frame_.setBusyCounter(QString());
        if (!keepProgress_)
            frame_.resetProgress();
    }

    // Each item becomes the list's current entry without running its
    // selection handler; the busy panel counts the items.
    void itemStarted(const lumvo::jobs::JobItem& item) override
    {
        list_.setCurrentIndexQuietly(item.index);
        frame_.setBusyCounter(batchCounterText(++started_, checkedTotal_));
    }
    void progress(qint64 done, qint64 total) override { arrayProgress_.progress(done, total); }
    // The busy panel's cancel button sets keepRunning to 0 while the batch runs.
    bool cancelRequested() override { return frame_.cancelRequested(); }

protected:
    // A message box never opens over the busy panel: the panel goes first and
    // the next item shows it again. A window closing after the batch tells nothing more.
    void show(const WindowMessage& message)
    {
        if (frame_.closingAfterBatch())
            return;
        frame_.setBusyPanel(QString(), batchTitle(), false);
        frame_.showMessage(message);
    }
    void show(const std::optional<WindowMessage>& message)
    {
        if (message)
            show(*message);
    }

    WindowFrame& frame_;
    widgets::CheckListBox& list_;
    bool keepProgress_ = false;

private:
    int checkedTotal_;
    int started_ = 0;
    engine::ProgressCallbacks arrayProgress_;
};

}  // namespace lumvo::ui
