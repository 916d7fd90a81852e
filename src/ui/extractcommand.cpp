// Extraction of the boot logo from the checked firmware images of the BIN
// list. The engine (extractLogoFromFirmware) unpacks and searches each image;
// this handler keeps the last success in the program state, writes the
// optional C array and .mpg files and tells each image's outcome.
#include <QCheckBox>
#include <QLineEdit>

#include "engine/arraytext.h"
#include "engine/atomicfile.h"
#include "engine/logoextraction.h"
#include "engine/programfiles.h"
#include "lists/checklistbox.h"
#include "ui/batchguard.h"
#include "ui/mainwindow.h"

namespace {

const QString kBusyTitle = QStringLiteral("Lumvo v5.0 for 8202L");

}  // namespace

bool MainWindow::writeExtractedLogoFiles(const QString& firmwarePath, const QByteArray& logo)
{
    bool allWritten = true;
    const auto reportUnwritten = [this, &allWritten](const QString& path) {
        dialogs().showMessage(this, QStringLiteral("写出“") + path + QStringLiteral("”文件失败！"), QString(),
                              MessageIcon::Error);
        allWritten = false;
    };

    if (controls_.writeCArray->isChecked()) {
        const QString arrayPath = logoArrayFilePath(programDirectory_, firmwarePath);
        setBusyPanel(QStringLiteral("正在写出“Lumvo_") + baseNameOfPath(firmwarePath) +
                         QStringLiteral(".c”文件,请稍候..."),
                     kBusyTitle, true);
        const QByteArray text = buildArrayText(logo, controls_.arrayName->text().toLocal8Bit(), arrayTextProgress());
        // Through a temporary file: a failed write leaves an earlier file whole.
        const bool written = writeFileAtomically(arrayPath, text);
        setBusyPanel(QString(), kBusyTitle, false);
        if (!written)
            reportUnwritten(arrayPath);
    }
    if (controls_.writeMpg->isChecked()) {
        const QString streamPath = logoStreamFilePath(programDirectory_, firmwarePath);
        if (!writeFileAtomically(streamPath, logo))
            reportUnwritten(streamPath);
    }
    return allWritten;
}

void MainWindow::onExtractLogo()
{
    // Other commands would overwrite ROML.bin or change the BIN list under
    // this one while the C array writer pumps events.
    BatchGuard guard(*this);
    CheckListBox* binList = controls_.binList;

    // The list answers "not checked" when nothing is current, so an empty
    // list or a missing selection already ends here with the first message;
    // the two later tests keep the order in which the conditions are checked.
    if (!binList->isCurrentChecked()) {
        dialogs().showMessage(this, QStringLiteral("请选择要提取换画面的BIN文件！"), QString(),
                              MessageIcon::Information);
        return;
    }
    if (binList->entryCount() == 0) {
        dialogs().showMessage(this, QStringLiteral("请先添加BIN文件！"), QString(), MessageIcon::Information);
        return;
    }
    if (binList->currentIndex() < 0) {
        dialogs().showMessage(this, QStringLiteral("请选择BIN文件！"), QString(), MessageIcon::Information);
        return;
    }

    const int count = binList->entryCount();
    for (int index = 0; index < count; ++index) {
        if (!binList->isEntryChecked(index))
            continue;
        binList->setCurrentIndexQuietly(index);
        const QString firmwarePath = binList->entryText(index);

        FirmwareExtraction extraction = extractLogoFromFirmware(programDirectory_, firmwarePath);
        if (!extraction.extracted()) {
            dialogs().showMessage(this, QStringLiteral("取") + firmwarePath + QStringLiteral("画面失败"), QString(),
                                  MessageIcon::Error);
            continue;
        }

        // The replacement works on these three together: the stream it looks
        // for, the image it rebuilds, and the firmware its outputs are named after.
        state_.unpackedImage = std::move(extraction.unpackedImage);
        state_.extractedLogo = std::move(extraction.logo);
        state_.extractedFirmwarePath = firmwarePath;

        if (writeExtractedLogoFiles(firmwarePath, state_.extractedLogo))
            dialogs().showMessage(this,
                                  QStringLiteral("取") + baseNameOfPath(firmwarePath) + QStringLiteral("画面成功"),
                                  QString(), MessageIcon::Information);
    }
}
