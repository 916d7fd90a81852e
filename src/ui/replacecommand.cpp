// Replacement of the boot logo and the rebuild of firmware images: for every
// checked picture of the replace list, one new firmware image in NEWROM made
// from the image of the last extraction. The work on each picture is done by
// the engine (replacePictureLogo); this handler reads the controls, drives
// the busy panel and tells the outcome.
#include <QCoreApplication>
#include <QSpinBox>

#include "engine/picturereplacement.h"
#include "engine/programfiles.h"
#include "lists/checklistbox.h"
#include "ui/batchguard.h"
#include "ui/checkedentrywalk.h"
#include "ui/mainwindow.h"

namespace {

const QString kReplaceTitle = QStringLiteral("Lumvo v5.0 for 8202L");

}  // namespace

void MainWindow::onReplaceLogo()
{
    // Read once per command; the guard below keeps both boxes fixed meanwhile.
    const int minimum = controls_.minimumScale->value();
    const int maximum = controls_.maximumTrials->value();
    state_.keepRunning = 1;

    CheckListBox* list = controls_.replaceList;
    const auto refuse = [this](const QString& text) {
        dialogs().showMessage(this, text, QString(), MessageIcon::Information);
    };
    if (state_.extractedLogo.isEmpty())
        return refuse(QStringLiteral("请先取出画面！"));
    if (list->entryCount() == 0)
        return refuse(QStringLiteral("请先添加画面文件！"));
    if (controls_.binList->currentIndex() < 0)
        return refuse(QStringLiteral("请选择BIN文件！"));
    // With no current item this answers false, so the user is asked to pick one.
    if (!list->isCurrentChecked())
        return refuse(QStringLiteral("请选择要更换的画面！"));

    BatchGuard guard(*this);
    PictureReplacementInput input;
    // The outputs are named after the firmware whose image is being changed,
    // which need not be the BIN list's current item any more.
    input.firmwarePath = state_.extractedFirmwarePath;
    input.extractedLogo = state_.extractedLogo;
    input.unpackedImage = state_.unpackedImage;
    input.minimum = minimum;
    input.maximum = maximum;
    const auto pump = [] { QCoreApplication::processEvents(); };

    const bool finished = walkCheckedEntries(*list, state_.keepRunning, [&](int index) {
        input.picturePath = list->entryText(index);
        showPictureInfo(input.picturePath);
        setBusyPanel(QStringLiteral("正在更换“") + baseNameOfPath(input.picturePath) +
                         QStringLiteral("”画面,请稍候..."),
                     kReplaceTitle, true);

        const PictureReplacementOutcome outcome = replacePictureLogo(programDirectory_, input, pump);
        switch (outcome.status) {
        case PictureReplacementStatus::Written:
        case PictureReplacementStatus::ConversionFailed:
            break;
        case PictureReplacementStatus::PictureMissing:
            setBusyPanel(QString(), kReplaceTitle, false);
            dialogs().showMessage(this, QStringLiteral("“") + input.picturePath + QStringLiteral("”文件不存在！"),
                                  kReplaceTitle, MessageIcon::Error);
            return false;
        case PictureReplacementStatus::TooLarge:
            setBusyPanel(QString(), kReplaceTitle, false);
            dialogs().showMessage(this, QStringLiteral("画面太大，会导致生成的程序无法运行，换画面失败！"), QString(),
                                  MessageIcon::Error);
            return false;
        case PictureReplacementStatus::EncodingFailed:
            dialogs().showMessage(this, QStringLiteral("“") + input.picturePath + QStringLiteral("”编码失败！"),
                                  kReplaceTitle, MessageIcon::Error);
            break;
        case PictureReplacementStatus::RebuildFailed:
            dialogs().showMessage(this, QStringLiteral("生成“") + outcome.outputPath + QStringLiteral("”失败！"),
                                  kReplaceTitle, MessageIcon::Error);
            break;
        }
        return true;
    });
    // A missing picture or one too large has ended the command with its own message.
    if (!finished)
        return;

    setBusyPanel(QString(), kReplaceTitle, false);
    dialogs().showMessage(this, QStringLiteral("换画面成功！"), QStringLiteral("换画面成功"), MessageIcon::Information);
}
