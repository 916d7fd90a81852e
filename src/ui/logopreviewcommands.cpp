// The logo previews of the window: a selected firmware's own logo, and the
// current picture as the player would show it, encoded for the loaded
// firmware (replace page) or at the compression slider's scale (edit page).
// The work runs off the UI thread through one preview runner per picture
// box; a newer request supersedes an older one, and a result is shown only
// while what it was made for is still what the window shows.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <memory>

#include "jobs/previewjob.h"
#include "jobs/previewrunner.h"
#include "ui/mainwindow.h"
#include "ui/previewtexts.h"
#include "ui/statusbar.h"
#include "widgets/checklistbox.h"
#include "widgets/firmwareentrydelegate.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

QString currentEntry(const CheckListBox* list)
{
    const int current = list->currentIndex();
    return current >= 0 ? list->entryText(current) : QString();
}

}  // namespace

LogoEncodingSettings MainWindow::logoEncodingSettings() const
{
    LogoEncodingSettings settings;
    static_cast<FittingChoices&>(settings) = fittingChoices();
    return settings;
}

bool MainWindow::previewsBusy() const
{
    return replacePreviews_->busy() || editPreviews_->busy();
}

void MainWindow::markLoadedFirmware()
{
    auto* delegate = qobject_cast<FirmwareEntryDelegate*>(controls_.binList->itemDelegate());
    if (!delegate)
        return;
    delegate->setLoadedFirmware(state_.extraction ? state_.extraction->firmwarePath : QString());
    controls_.binList->viewport()->update();
}

void MainWindow::onFirmwareSelected()
{
    if (batchRunning())
        return;
    PictureBox* box = controls_.replacePicture;
    const QString firmwarePath = currentEntry(controls_.binList);
    replaceBoxShowsFirmwareLogo_ = true;
    box->clearPicture();
    if (firmwarePath.isEmpty()) {
        replacePreviews_->cancel();
        box->setCaption(QString());
        return;
    }
    box->setCaption(firmwareLogoPendingCaption());
    const Workspace workspace = workspace_;
    const int logoNumber = controls_.logoNumber->value();
    replacePreviews_->run([this, workspace, firmwarePath, logoNumber](std::stop_token stop) -> std::function<void()> {
        auto preview = std::make_shared<const FirmwareLogoPreview>(
            previewFirmwareLogo(workspace, firmwarePath, logoNumber, std::move(stop)));
        return [this, preview] { showFirmwareLogo(*preview); };
    });
}

void MainWindow::showFirmwareLogo(const FirmwareLogoPreview& preview)
{
    PictureBox* box = controls_.replacePicture;
    // A batch has taken the window over, or another firmware is current by now.
    if (batchRunning() || currentEntry(controls_.binList) != preview.firmwarePath) {
        box->setCaption(QString());
        return;
    }
    box->setTvPicture(preview.decoded() ? preview.still.picture : QImage(),
                      preview.still.facts.sequence.displayAspectRatio());
    box->setSafeAreaShown(controls_.safeArea->isChecked());
    box->setCaption(firmwareLogoCaption(preview));
    const FirmwareLogoStatusTexts texts = firmwareLogoStatusTexts(preview);
    StatusBar* statusBar = controls_.statusBar;
    statusBar->setPartText(0, texts.place, texts.placeToolTip);
    statusBar->setPartText(1, texts.dimensions);
    statusBar->setPartText(2, texts.size, texts.sizeToolTip);
}

void MainWindow::refreshEncodedPreview(CheckListBox* list)
{
    const bool replacePage = list == controls_.replaceList;
    PreviewRunner& runner = replacePage ? *replacePreviews_ : *editPreviews_;
    PictureBox* box = replacePage ? controls_.replacePicture : controls_.editPicture;
    const QString picturePath = currentEntry(list);
    const bool wanted =
        replacePage ? controls_.resultPreview->isChecked() && state_.extraction && !state_.extraction->logo.isEmpty()
                    : controls_.editResultPreview->isChecked();
    // Whatever was asked for this box before is out of date now.
    runner.cancel();
    box->setCaption(QString());
    if (batchRunning() || !wanted || picturePath.isEmpty())
        return;

    const Workspace workspace = workspace_;
    if (replacePage) {
        const ExtractedFirmware extracted = *state_.extraction;
        const LogoEncodingSettings settings = logoEncodingSettings();
        box->setCaption(logoEncodingPendingCaption());
        runner.run([this, workspace, picturePath, extracted, settings](std::stop_token stop) {
            auto preview = std::make_shared<const EncodingPreview>(
                previewLogoEncoding(workspace, picturePath, extracted, settings, stop));
            const QString firmwarePath = extracted.firmwarePath;
            return std::function<void()>([this, preview, firmwarePath] { showLogoEncoding(*preview, firmwarePath); });
        });
        return;
    }
    const int scale = state_.compressionValue;
    box->setCaption(scaleEncodingPendingCaption(scale));
    runner.run([this, workspace, picturePath, scale](std::stop_token stop) {
        auto preview =
            std::make_shared<const EncodingPreview>(previewScaleEncoding(workspace, picturePath, scale, stop));
        return std::function<void()>([this, preview] { showScaleEncoding(*preview); });
    });
}

void MainWindow::showLogoEncoding(const EncodingPreview& preview, const QString& firmwarePath)
{
    PictureBox* box = controls_.replacePicture;
    const bool stillWanted = !batchRunning() && controls_.resultPreview->isChecked() && state_.extraction &&
                             state_.extraction->firmwarePath == firmwarePath &&
                             currentEntry(controls_.replaceList) == preview.picturePath;
    if (!stillWanted || preview.status == EncodingPreviewStatus::Stopped) {
        box->setCaption(QString());
        return;
    }
    // A picture that cannot be encoded keeps showing as it is.
    if (preview.still.decoded()) {
        box->setTvPicture(preview.still.picture, preview.still.facts.sequence.displayAspectRatio());
        box->setSafeAreaShown(controls_.safeArea->isChecked());
    }
    box->setCaption(logoEncodingCaption(preview, firmwarePath));
}

void MainWindow::showScaleEncoding(const EncodingPreview& preview)
{
    PictureBox* box = controls_.editPicture;
    const bool stillWanted = !batchRunning() && controls_.editResultPreview->isChecked() &&
                             state_.compressionValue == preview.scale &&
                             currentEntry(controls_.editList) == preview.picturePath;
    if (!stillWanted || preview.status == EncodingPreviewStatus::Stopped) {
        box->setCaption(QString());
        return;
    }
    if (preview.still.decoded()) {
        // Shown pixel for pixel: C arrays go into firmware of any shape.
        const QImage& picture = preview.still.picture;
        box->setTvPicture(picture, double(picture.width()) / double(picture.height()));
    }
    box->setCaption(scaleEncodingCaption(preview));
}

void MainWindow::onResultPreviewToggled()
{
    if (batchRunning())
        return;
    // The current picture again, then its result when the toggle is on.
    if (controls_.replaceList->currentIndex() >= 0)
        showSelectedPicture(controls_.replaceList, controls_.replacePicture);
    else
        refreshEncodedPreview(controls_.replaceList);
}

void MainWindow::onEditResultPreviewToggled()
{
    if (batchRunning())
        return;
    if (controls_.editList->currentIndex() >= 0)
        showSelectedPicture(controls_.editList, controls_.editPicture);
    else
        refreshEncodedPreview(controls_.editList);
}

void MainWindow::onSafeAreaToggled()
{
    controls_.replacePicture->setSafeAreaShown(controls_.safeArea->isChecked());
}

}  // namespace lumvo::ui
