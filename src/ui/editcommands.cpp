// The compression slider, the edit batch that turns the checked pictures of
// the edit list into C array files, and Save As of the last text. The work
// is done by the edit job; these handlers read the controls, drive the busy
// panel, preview and progress bar, and tell the outcome.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "jobs/editjob.h"
#include "lists/picturebox.h"
#include "ui/batchguard.h"
#include "ui/jobadapter.h"

using namespace lumvo::jobs;

namespace {

const QString kEditTitle = QStringLiteral("Lumvo v5.0 for 8202L");

QByteArray fileBytesOrEmpty(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EditObserver : public WindowJobObserver<EditItemOutcome> {
public:
    using WindowJobObserver::WindowJobObserver;

    void itemStarted(const JobItem& item) override
    {
        WindowJobObserver::itemStarted(item);
        window_.controls().editPicture->setPictureBytes(fileBytesOrEmpty(item.path));
        window_.showPictureInfo(item.path);
    }

    void itemStep(const JobItem& item, JobStep step) override
    {
        if (step == JobStep::Encoded)
            window_.setBusyPanel(editBusyText(item.path), batchTitle(), true);
    }

    void itemFinished(const JobItem&, const EditItemOutcome& outcome) override
    {
        // Save As offers the last text built, also when its file could not be written.
        if (!outcome.arrayText.isEmpty())
            window_.state().lastArrayText = outcome.arrayText;
        show(editItemMessage(outcome));
    }
};

}  // namespace

void MainWindow::onCompressionChanged()
{
    const int position = controls_.compressionSlider->value();
    state_.compressionValue = position;
    controls_.compressionGroup->setTitle(QStringLiteral("压缩值 [%1]").arg(position));
}

void MainWindow::onEditBatch()
{
    BatchGuard guard(*this);
    state_.keepRunning = 1;

    EditRequest request;
    request.programDirectory = programDirectory_;
    request.pictures = entriesOf(*controls_.editList);
    request.scale = state_.compressionValue;
    request.saveDirectory = state_.saveDirectory;
    // The name is fixed for the batch: its edit box is disabled while it runs.
    request.arrayName = controls_.arrayName->text().toLocal8Bit();

    EditObserver observer(*this, *controls_.editList);
    const EditResult result = runEditJob(request, observer);
    if (const std::optional<WindowMessage> refusal = editRefusalMessage(result.refusal)) {
        dialogs().showMessage(this, refusal->text, refusal->title, refusal->icon);
        return;
    }
    state_.saveDirectory = result.saveDirectory;
    setBusyPanel(QString(), batchTitle(), false);
    const WindowMessage finished = editFinishedMessage();
    dialogs().showMessage(this, finished.text, finished.title, finished.icon);
}

void MainWindow::onSaveAs()
{
    FileDialogRequest request;
    request.dialogName = QStringLiteral("通用对话框2");
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = QStringLiteral("C文件(*.c)|*.c");
    request.defaultSuffix = QStringLiteral("c");
    request.fileName = QStringLiteral("Lumvo_") + baseNameOfPath(state_.selectedPictureName) + QStringLiteral(".c");
    const QString target = dialogs().chooseFile(this, request);

    if (!target.isEmpty() && !state_.lastArrayText.isEmpty()) {
        // Replaced through a temporary file, so a failed write keeps an earlier file whole.
        if (writeFileAtomically(target, state_.lastArrayText))
            dialogs().showMessage(this, QStringLiteral("保存文件成功！"), kEditTitle, MessageIcon::Information);
        else
            dialogs().showMessage(this, QStringLiteral("保存文件失败！"), kEditTitle, MessageIcon::Error);
    }
    // Save As consumes the text whether or not a file was written.
    state_.lastArrayText.clear();
}
