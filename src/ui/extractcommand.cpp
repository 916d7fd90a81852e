// The extract command: the checked firmware images of the BIN list go through
// the extraction job; this adapter keeps the last success in the program
// state and tells each image's outcome.
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "jobs/extractjob.h"
#include "ui/batchguard.h"
#include "ui/jobadapter.h"
#include "ui/workerthread.h"

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

class ExtractObserver : public WindowJobObserver<ExtractItemOutcome> {
public:
    using WindowJobObserver::WindowJobObserver;

    void itemStep(const JobItem& item, JobStep step) override
    {
        if (step == JobStep::WritingArrayText) {
            window_.setBusyPanel(extractBusyText(item.path), batchTitle(), true);
        } else if (step == JobStep::ArrayTextWritten) {
            window_.setBusyPanel(QString(), batchTitle(), false);
            // An extraction that wrote a C array leaves the bar at its maximum.
            keepProgress_ = true;
        }
    }

    void itemFinished(const JobItem&, const ExtractItemOutcome& outcome) override
    {
        // The replacement works on the last image extracted with success.
        if (outcome.extracted)
            window_.state().extraction = outcome.extracted;
        for (const WindowMessage& message : extractItemMessages(outcome))
            show(message);
    }
};

}  // namespace

void MainWindow::onExtractLogo()
{
    // Other commands would overwrite ROML.bin or change the BIN list under
    // this one while it runs.
    BatchGuard guard(*this);
    state_.keepRunning = 1;

    ExtractRequest request;
    request.workspace = batchWorkspace();
    request.firmwares = entriesOf(*controls_.binList);
    request.writeArrayFile = controls_.writeCArray->isChecked();
    request.writeStreamFile = controls_.writeMpg->isChecked();
    request.logoNumber = controls_.logoNumber->value();
    if (request.writeArrayFile) {
        const std::optional<QByteArray> arrayName = arrayDeclaratorOrRefuse();
        if (!arrayName)
            return;
        request.arrayName = *arrayName;
    }

    const bool currentChecked = currentEntryChecked(*controls_.binList);
    ExtractResult result;
    {
        ExtractObserver observer(*this, *controls_.binList, checkedCount(request.firmwares));
        if (currentChecked)
            result = runJobOnWorkerThread(this, observer, [&](auto& relay) { return runExtractJob(request, relay); });
    }
    markLoadedFirmware();
    if (closingAfterBatch())
        return;
    const std::optional<WindowMessage> refusal =
        currentChecked ? extractRefusalMessage(result.refusal) : extractCurrentNotCheckedMessage();
    if (refusal)
        dialogs().showMessage(this, refusal->text, refusal->title, refusal->icon);
}

}  // namespace lumvo::ui
