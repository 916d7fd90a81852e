// The compression slider, the edit batch that turns the checked pictures of
// the edit list into C array files, and Save As of the last text. The work
// is done by the edit job; these handlers read the controls, drive the busy
// panel, preview and progress bar, and tell the outcome.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

#include "engine/arraytext.h"
#include "engine/filebytes.h"
#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "jobs/editjob.h"
#include "ui/batchguard.h"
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
    controls_.compressionGroup->setTitle(tr("压缩值 [%1]").arg(position));
}

void MainWindow::onEditBatch()
{
    BatchGuard guard(*this);
    state_.keepRunning = 1;

    EditRequest request;
    request.workspace = batchWorkspace();
    request.pictures = entriesOf(*controls_.editList);
    request.parameterPicture = currentEntryText(*controls_.editList);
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
    const bool currentChecked = currentEntryChecked(*controls_.editList);
    EditResult result;
    {
        EditObserver observer(*this, *controls_.editList, checked);
        if (currentChecked)
            result = runJobOnWorkerThread(this, observer, [&](auto& relay) { return runEditJob(request, relay); });
        else
            writeEditParameters(request);
    }
    if (closingAfterBatch())
        return;
    if (!currentChecked) {
        const WindowMessage refusal = editCurrentNotCheckedMessage();
        dialogs().showMessage(this, refusal.text, refusal.title, refusal.icon);
        return;
    }
    state_.saveDirectory = result.saveDirectory;
    setBusyPanel(QString(), batchTitle(), false);
    const WindowMessage finished = editFinishedMessage(result, checked);
    dialogs().showMessage(this, finished.text, finished.title, finished.icon);
}

std::optional<QByteArray> MainWindow::arrayDeclaratorOrRefuse()
{
    const QString typed = controls_.arrayName->text();
    std::optional<QByteArray> declarator = completeArrayDeclarator(typed.toLocal8Bit());
    if (!declarator)
        dialogs().showMessage(
            this, tr("数组名“%1”不是有效的C数组名！\n请用字母、数字和下划线，例如 DVDTitle []。").arg(typed),
            batchTitle(), MessageIcon::Warning);
    return declarator;
}

void MainWindow::onSaveAs()
{
    // Without a text built since the last save there is nothing to choose a file for.
    if (state_.lastArrayText.isEmpty()) {
        dialogs().showMessage(this, tr("没有新的数组文本可保存，请先编辑文件！"), kEditTitle, MessageIcon::Information);
        return;
    }
    FileDialogRequest request;
    request.dialogName = QStringLiteral("通用对话框2");
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = tr("C文件(*.c)|*.c");
    request.defaultSuffix = QStringLiteral("c");
    request.fileName = QStringLiteral("Lumvo_") + baseNameOfPath(state_.selectedPictureName) + QStringLiteral(".c");
    const QString target = dialogs().chooseFile(this, request);
    // A cancelled dialog or a failed write keeps the text for another try.
    if (target.isEmpty())
        return;
    // Replaced through a temporary file, so a failed write keeps an earlier file whole.
    if (const FileResult written = writeFileAtomically(target, state_.lastArrayText); !written) {
        dialogs().showMessage(this, tr("保存文件失败！\n%1").arg(failureText(written.failure)), kEditTitle,
                              MessageIcon::Error);
        return;
    }
    state_.lastArrayText.clear();
    dialogs().showMessage(this, tr("保存文件成功！"), kEditTitle, MessageIcon::Information);
}

}  // namespace lumvo::ui
