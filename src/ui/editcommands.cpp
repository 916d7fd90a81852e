// The edit batch that turns the checked pictures of the edit list into C
// array files, and Save As of the last text. The work is done by the edit
// job; these handlers read the page's controls, drive the busy panel,
// preview and progress bar, and tell the outcome.
#include <QFile>

#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "jobs/editjob.h"
#include "ui/batchguard.h"
#include "ui/editpage.h"
#include "ui/failuretext.h"
#include "ui/jobadapter.h"
#include "ui/workerthread.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

const QString kEditTitle = QString::fromLatin1(kProgramTitle);

QByteArray fileBytesOrEmpty(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EditObserver : public WindowJobObserver<EditItemOutcome> {
public:
    EditObserver(WindowFrame& frame, widgets::CheckListBox& list, int checkedTotal, widgets::PictureBox& picture,
                 QByteArray& lastArrayText)
        : WindowJobObserver(frame, list, checkedTotal)
        , picture_(picture)
        , lastArrayText_(lastArrayText)
    {}

    void itemStarted(const JobItem& item) override
    {
        WindowJobObserver::itemStarted(item);
        picture_.setPictureBytes(fileBytesOrEmpty(item.path));
        frame_.showPictureInfo(item.path);
    }

    void itemStep(const JobItem& item, JobStep step) override
    {
        if (step == JobStep::Encoded)
            frame_.setBusyPanel(editBusyText(item.path), batchTitle(), true);
    }

    void itemFinished(const JobItem&, const EditItemOutcome& outcome) override
    {
        // Save As offers the last text built, also when its file could not be written.
        if (!outcome.arrayText.isEmpty())
            lastArrayText_ = outcome.arrayText;
        show(editItemMessage(outcome));
    }

private:
    widgets::PictureBox& picture_;
    QByteArray& lastArrayText_;
};

}  // namespace

void EditPage::onEditBatch()
{
    BatchGuard guard(frame_);
    frame_.startBatch();

    EditRequest request;
    request.workspace = frame_.batchWorkspace();
    request.pictures = entriesOf(*controls_.editList);
    request.parameterPicture = controls_.editList->currentEntryText();
    request.scale = state_.compressionValue;
    request.saveDirectory = state_.saveDirectory;
    // The name is fixed for the batch: its edit box is disabled while it runs.
    const std::optional<QByteArray> arrayName = arrayDeclaratorOrRefuse();
    if (!arrayName)
        return;
    request.arrayName = *arrayName;

    const int checked = checkedCount(request.pictures);
    // The parameter file is written for the current picture even when the
    // batch is then refused for it.
    const bool currentChecked = controls_.editList->isCurrentChecked();
    EditResult result;
    {
        EditObserver observer(frame_, *controls_.editList, checked, *controls_.editPicture, state_.lastArrayText);
        if (currentChecked)
            result = runJobOnWorkerThread(this, observer, [&](auto& relay) { return runEditJob(request, relay); });
        else
            writeEditParameters(request);
    }
    if (frame_.closingAfterBatch())
        return;
    if (!currentChecked) {
        frame_.showMessage(editCurrentNotCheckedMessage());
        return;
    }
    state_.saveDirectory = result.saveDirectory;
    frame_.setBusyPanel(QString(), batchTitle(), false);
    frame_.showMessage(editFinishedMessage(result, checked));
}

void EditPage::onSaveAs()
{
    // Without a text built since the last save there is nothing to choose a file for.
    if (state_.lastArrayText.isEmpty()) {
        frame_.showMessage(tr("没有新的数组文本可保存，请先编辑文件！"), kEditTitle, MessageIcon::Information);
        return;
    }
    FileDialogRequest request;
    request.dialogName = QStringLiteral("通用对话框2");
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = tr("C文件(*.c)|*.c");
    request.defaultSuffix = QStringLiteral("c");
    request.fileName =
        QStringLiteral("Lumvo_") + baseNameOfPath(frame_.state().selectedPictureName) + QStringLiteral(".c");
    const QString target = frame_.dialogs().chooseFile(&frame_.window(), request);
    // A cancelled dialog or a failed write keeps the text for another try.
    if (target.isEmpty())
        return;
    // Replaced through a temporary file, so a failed write keeps an earlier file whole.
    if (const FileResult written = writeFileAtomically(target, state_.lastArrayText); !written) {
        frame_.showMessage(tr("保存文件失败！\n%1").arg(failureText(written.failure)), kEditTitle, MessageIcon::Error);
        return;
    }
    state_.lastArrayText.clear();
    frame_.showMessage(tr("保存文件成功！"), kEditTitle, MessageIcon::Information);
}

}  // namespace lumvo::ui
