// The replace command: every checked picture of the replace list becomes one
// new firmware image in NEWROM through the replacement job; this adapter
// reads the controls, drives the busy panel and tells the outcomes.
#include <QSpinBox>

#include "jobs/replacejob.h"
#include "ui/batchguard.h"
#include "ui/jobadapter.h"
#include "ui/replacepage.h"
#include "ui/workerthread.h"

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

class ReplaceObserver : public WindowJobObserver<ReplaceItemOutcome> {
public:
    using WindowJobObserver::WindowJobObserver;

    void itemStarted(const JobItem& item) override
    {
        WindowJobObserver::itemStarted(item);
        frame_.showPictureInfo(item.path);
        frame_.setBusyPanel(replaceBusyText(item.path), batchTitle(), true);
    }

    void itemFinished(const JobItem&, const ReplaceItemOutcome& outcome) override { show(replaceItemMessage(outcome)); }
};

}  // namespace

void ReplacePage::onReplaceLogo()
{
    ReplaceRequest request;
    // Read once per command; the guard below keeps the settings fixed meanwhile.
    request.encoding = logoEncodingSettings();
    frame_.startBatch();
    request.workspace = frame_.batchWorkspace();
    request.pictures = entriesOf(*controls_.replaceList);
    request.firmwareSelected = controls_.binList->currentIndex() >= 0;
    request.extracted = state_.extraction;

    BatchGuard guard(frame_);
    const int checked = checkedCount(request.pictures);
    // The job's own refusals come first, then the window's rule for the current picture.
    const ReplaceRefusal jobRefusal = replaceRefusalOf(request);
    const bool currentChecked = controls_.replaceList->isCurrentChecked();
    ReplaceResult result;
    {
        ReplaceObserver observer(frame_, *controls_.replaceList, checked);
        if (jobRefusal == ReplaceRefusal::None && currentChecked)
            result = runJobOnWorkerThread(this, observer, [&](auto& relay) { return runReplaceJob(request, relay); });
    }
    if (frame_.closingAfterBatch())
        return;
    std::optional<WindowMessage> refusal;
    if (jobRefusal != ReplaceRefusal::None)
        refusal = replaceRefusalMessage(jobRefusal);
    else if (!currentChecked)
        refusal = replaceCurrentNotCheckedMessage();
    if (refusal) {
        frame_.showMessage(*refusal);
        return;
    }
    frame_.setBusyPanel(QString(), batchTitle(), false);
    // Said once per batch, after any picture's own message and before the end.
    if (const std::optional<WindowMessage> warning = replaceFormatWarning(result))
        frame_.showMessage(*warning);
    // A missing picture or one too large has ended the command with its own message.
    if (result.end == BatchEnd::Stopped)
        return;
    frame_.showMessage(replaceFinishedMessage(result, checked));
}

}  // namespace lumvo::ui
