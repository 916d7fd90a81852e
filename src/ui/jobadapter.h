// The window's side of a job: a check-list box read as the job's entries, and
// an observer base that drives the window while a job runs (the list's
// current entry, the progress bar, the cancel button, pending events).
#pragma once

#include <QCoreApplication>

#include "jobs/jobentries.h"
#include "jobs/jobobserver.h"
#include "lists/checklistbox.h"
#include "ui/jobmessages.h"
#include "ui/mainwindow.h"

// Every entry's text and check mark, and the current entry.
inline lumvo::jobs::JobEntryList entriesOf(const CheckListBox& list)
{
    lumvo::jobs::JobEntryList entries;
    const int count = list.entryCount();
    entries.entries.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index)
        entries.entries.push_back({list.entryText(index), list.isEntryChecked(index)});
    entries.currentIndex = list.currentIndex();
    return entries;
}

template <typename Outcome>
class WindowJobObserver : public lumvo::jobs::JobObserver<Outcome> {
public:
    WindowJobObserver(MainWindow& window, CheckListBox& list)
        : window_(window)
        , list_(list)
        , arrayProgress_(window.arrayTextProgress())
    {}

    // Each item becomes the list's current entry without running its selection handler.
    void itemStarted(const lumvo::jobs::JobItem& item) override { list_.setCurrentIndexQuietly(item.index); }
    void progress(qint64 done, qint64 total) override { arrayProgress_.progress(done, total); }
    // The busy panel's cancel button sets keepRunning to 0 while events are handled.
    bool cancelRequested() override { return window_.state().keepRunning != 1; }
    void pump() override { QCoreApplication::processEvents(); }

protected:
    void show(const WindowMessage& message)
    {
        window_.dialogs().showMessage(&window_, message.text, message.title, message.icon);
    }
    void show(const std::optional<WindowMessage>& message)
    {
        if (message)
            show(*message);
    }

    MainWindow& window_;
    CheckListBox& list_;

private:
    ProgressCallbacks arrayProgress_;
};
