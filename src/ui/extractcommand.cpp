// The extract command: the checked firmware images of the BIN list go through
// the extraction job; this adapter keeps the last success in the page's
// state and tells each image's outcome.
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "jobs/extractjob.h"
#include "ui/batchguard.h"
#include "ui/jobadapter.h"
#include "ui/replacepage.h"
#include "ui/workerthread.h"

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

class ExtractObserver : public WindowJobObserver<ExtractItemOutcome> {
public:
    ExtractObserver(WindowFrame& frame, widgets::CheckListBox& list, int checkedTotal,
                    std::optional<ExtractedFirmware>& extraction)
        : WindowJobObserver(frame, list, checkedTotal)
        , extraction_(extraction)
    {}

    void itemStep(const JobItem& item, JobStep step) override
    {
        if (step == JobStep::WritingArrayText) {
            frame_.setBusyPanel(extractBusyText(item.path), batchTitle(), true);
        } else if (step == JobStep::ArrayTextWritten) {
            frame_.setBusyPanel(QString(), batchTitle(), false);
            // An extraction that wrote a C array leaves the bar at its maximum.
            keepProgress_ = true;
        }
    }

    void itemFinished(const JobItem&, const ExtractItemOutcome& outcome) override
    {
        // The replacement works on the last image extracted with success.
        if (outcome.extracted)
            extraction_ = outcome.extracted;
        for (const WindowMessage& message : extractItemMessages(outcome))
            show(message);
    }

private:
    std::optional<ExtractedFirmware>& extraction_;
};

}  // namespace

void ReplacePage::onExtractLogo()
{
    // Other commands would overwrite ROML.bin or change the BIN list under
    // this one while it runs.
    BatchGuard guard(frame_);
    frame_.startBatch();

    ExtractRequest request;
    request.workspace = frame_.batchWorkspace();
    request.firmwares = entriesOf(*controls_.binList);
    request.writeArrayFile = controls_.writeCArray->isChecked();
    request.writeStreamFile = controls_.writeMpg->isChecked();
    request.logoNumber = controls_.logoNumber->value();
    if (request.writeArrayFile) {
        const std::optional<QByteArray> arrayName = arrayDeclarator_();
        if (!arrayName)
            return;
        request.arrayName = *arrayName;
    }

    const bool currentChecked = controls_.binList->isCurrentChecked();
    ExtractResult result;
    {
        ExtractObserver observer(frame_, *controls_.binList, checkedCount(request.firmwares), state_.extraction);
        if (currentChecked)
            result = runJobOnWorkerThread(this, observer, [&](auto& relay) { return runExtractJob(request, relay); });
    }
    markLoadedFirmware();
    if (frame_.closingAfterBatch())
        return;
    const std::optional<WindowMessage> refusal =
        currentChecked ? extractRefusalMessage(result.refusal) : extractCurrentNotCheckedMessage();
    if (refusal)
        frame_.showMessage(*refusal);
}

}  // namespace lumvo::ui
