// The compression slider, the edit batch that turns the checked pictures of
// the edit list into C array files, and Save As of the last text. The work
// on each picture is done by the engine (editPicture); these handlers read
// the controls, drive the busy panel and progress bar, and tell the outcome.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

#include "engine/atomicfile.h"
#include "engine/encoderparameters.h"
#include "engine/pictureediting.h"
#include "engine/programfiles.h"
#include "lists/checklistbox.h"
#include "lists/picturebox.h"
#include "ui/batchguard.h"
#include "ui/checkedentrywalk.h"
#include "ui/mainwindow.h"

namespace {

const QString kEditTitle = QStringLiteral("Lumvo v5.0 for 8202L");

QByteArray fileBytesOrEmpty(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    CheckListBox* list = controls_.editList;

    // Once per batch, from the current item's picture, before any test.
    const int current = list->currentIndex();
    writeEncoderParameters(programDirectory_, current >= 0 ? list->entryText(current) : QString(),
                           state_.compressionValue);

    // With no current item this answers false, so the user is asked to pick one.
    if (!list->isCurrentChecked()) {
        dialogs().showMessage(this, QStringLiteral("请选择要编辑画面的文件！"), kEditTitle, MessageIcon::Warning);
        return;
    }
    if (state_.saveDirectory.isEmpty())
        state_.saveDirectory = programFile(programDirectory_, QStringLiteral("TITLE")) + QDir::separator();

    // The name is fixed for the batch: its edit box is disabled while it runs.
    const QByteArray arrayName = controls_.arrayName->text().toLocal8Bit();
    PictureEditCallbacks callbacks;
    callbacks.arrayProgress = arrayTextProgress();

    walkCheckedEntries(*list, state_.keepRunning, [&](int index) {
        const QString path = list->entryText(index);
        controls_.editPicture->setPictureBytes(fileBytesOrEmpty(path));
        showPictureInfo(path);

        const QString name = fileNameOfPath(path);
        callbacks.encoded = [this, name] {
            setBusyPanel(QStringLiteral("正在编辑“") + name + QStringLiteral("”文件,请稍候..."), kEditTitle, true);
        };
        const PictureEditOutcome outcome =
            editPicture(programDirectory_, path, state_.saveDirectory, arrayName, callbacks);
        if (!outcome.arrayText.isEmpty())
            state_.lastArrayText = outcome.arrayText;

        switch (outcome.status) {
        case PictureEditStatus::Written:
        case PictureEditStatus::NoStream:
            break;
        case PictureEditStatus::PictureMissing:
            dialogs().showMessage(this, QStringLiteral("“") + path + QStringLiteral("”文件不存在！"), kEditTitle,
                                  MessageIcon::Error);
            break;
        case PictureEditStatus::ConversionFailed:
        case PictureEditStatus::EncodingFailed:
            dialogs().showMessage(this, QStringLiteral("编辑文件失败！"), kEditTitle, MessageIcon::Error);
            break;
        case PictureEditStatus::WriteFailed:
            dialogs().showMessage(this, QStringLiteral("写出“") + outcome.arrayFilePath + QStringLiteral("”文件失败！"),
                                  kEditTitle, MessageIcon::Error);
            break;
        }
        return true;
    });

    setBusyPanel(QString(), kEditTitle, false);
    dialogs().showMessage(this, QStringLiteral("文件编辑成功！"), kEditTitle, MessageIcon::Information);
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
