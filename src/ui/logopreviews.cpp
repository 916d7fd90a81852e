/*
 * Makes and shows the window's logo previews through two preview runners, one per picture box.
 * Each request copies the workspace and the values it needs into a job that takes a stop token and
 * returns a closure, and that closure hands the result to one of the show methods. The show
 * methods check the window again (batch, toggles, current list entry, extraction or scale) against
 * what the preview was made for, and clear the caption when it no longer matches.
 * replaceBoxShowsFirmwareLogo_ decides whether the replace box follows logo-number changes or
 * fitting changes.
 */
#include "ui/logopreviews.h"

#include <QCheckBox>
#include <QSpinBox>

#include "jobs/previewjob.h"
#include "jobs/previewrunner.h"
#include "ui/previewtexts.h"
#include "ui/statusbar.h"
#include "widgets/checklistbox.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

namespace lumvo::ui {

using namespace lumvo::jobs;

LogoPreviews::LogoPreviews(Workspace workspace, Place place)
    : workspace_(std::move(workspace))
    , place_(std::move(place))
    , replacePreviews_(std::make_unique<PreviewRunner>())
    , editPreviews_(std::make_unique<PreviewRunner>())
{}

LogoPreviews::~LogoPreviews() = default;

bool LogoPreviews::busy() const
{
    return replacePreviews_->busy() || editPreviews_->busy();
}

void LogoPreviews::pictureShown(CheckListBox* list)
{
    // A picture shown in the replace list ends firmware-logo mode. After that, fitting changes
    // refresh its encoded preview and logo-number changes are ignored.
    if (list == place_.replaceList)
        replaceBoxShowsFirmwareLogo_ = false;
    refresh(list);
}

void LogoPreviews::fittingChanged()
{
    // While a firmware's logo is shown, fitting settings do not affect it, so nothing is
    // refreshed.
    if (!replaceBoxShowsFirmwareLogo_)
        refresh(place_.replaceList);
}

void LogoPreviews::logoNumberChanged()
{
    if (replaceBoxShowsFirmwareLogo_)
        showCurrentFirmwareLogo();
}

void LogoPreviews::safeAreaToggled()
{
    place_.replacePicture->setSafeAreaShown(place_.safeArea->isChecked());
}

void LogoPreviews::showCurrentFirmwareLogo()
{
    // During a batch the request is dropped, and the mode flag and box are left as they were.
    if (place_.batchRunning())
        return;
    PictureBox* box = place_.replacePicture;
    const QString firmwarePath = place_.binList->currentEntryText();
    // Set before the empty-path check, so the box stays in firmware-logo mode even with no
    // firmware current.
    replaceBoxShowsFirmwareLogo_ = true;
    box->clearPicture();
    if (firmwarePath.isEmpty()) {
        // With no firmware current, a pending logo job is cancelled so its result cannot fill the
        // cleared box.
        replacePreviews_->cancel();
        box->setCaption(QString());
        return;
    }
    box->setCaption(firmwareLogoPendingCaption());
    // The workspace, path and number are captured by value, so the job reads no window control.
    const Workspace workspace = workspace_;
    const int logoNumber = place_.logoNumber->value();
    replacePreviews_->run([this, workspace, firmwarePath, logoNumber](std::stop_token stop) -> std::function<void()> {
        // The result is held by a shared_ptr to const, so the returned std::function can be copied
        // while it shares one preview.
        auto preview = std::make_shared<const FirmwareLogoPreview>(
            previewFirmwareLogo(workspace, firmwarePath, logoNumber, std::move(stop)));
        return [this, preview] { showFirmwareLogo(*preview); };
    });
}

void LogoPreviews::showFirmwareLogo(const FirmwareLogoPreview& preview)
{
    PictureBox* box = place_.replacePicture;
    // A batch has taken the window over, or another firmware is current by now.
    if (place_.batchRunning() || place_.binList->currentEntryText() != preview.firmwarePath) {
        box->setCaption(QString());
        return;
    }
    // A logo that cannot be decoded still fills the caption and status bar, over an empty picture.
    box->setTvPicture(preview.decoded() ? preview.still.picture : QImage(),
                      preview.still.facts.sequence.displayAspectRatio());
    box->setSafeAreaShown(place_.safeArea->isChecked());
    box->setCaption(firmwareLogoCaption(preview));
    const FirmwareLogoStatusTexts texts = firmwareLogoStatusTexts(preview);
    StatusBar* statusBar = place_.statusBar;
    // Parts 0, 1 and 2 are the status bar's file, dimensions and size parts.
    statusBar->setPartText(0, texts.place, texts.placeToolTip);
    statusBar->setPartText(1, texts.dimensions);
    statusBar->setPartText(2, texts.size, texts.sizeToolTip);
}

void LogoPreviews::refresh(CheckListBox* list)
{
    const bool replacePage = list == place_.replaceList;
    PreviewRunner& runner = replacePage ? *replacePreviews_ : *editPreviews_;
    PictureBox* box = replacePage ? place_.replacePicture : place_.editPicture;
    const QString picturePath = list->currentEntryText();
    const bool wanted =
        replacePage ? place_.resultPreview->isChecked() && place_.extraction() && !place_.extraction()->logo.isEmpty()
                    : place_.editResultPreview->isChecked();
    // Whatever was asked for this box before is out of date now.
    runner.cancel();
    box->setCaption(QString());
    if (place_.batchRunning() || !wanted || picturePath.isEmpty())
        return;

    const Workspace workspace = workspace_;
    if (replacePage) {
        // The extraction is copied now; its firmware path travels with the result so that
        // showLogoEncoding can tell whether the same extraction is still loaded.
        const ExtractedFirmware extracted = *place_.extraction();
        const LogoEncodingSettings settings = place_.encodingSettings();
        box->setCaption(logoEncodingPendingCaption());
        runner.run([this, workspace, picturePath, extracted, settings](std::stop_token stop) {
            auto preview = std::make_shared<const EncodingPreview>(
                previewLogoEncoding(workspace, picturePath, extracted, settings, stop));
            const QString firmwarePath = extracted.firmwarePath;
            return std::function<void()>([this, preview, firmwarePath] { showLogoEncoding(*preview, firmwarePath); });
        });
        return;
    }
    const int scale = place_.compressionValue();
    box->setCaption(scaleEncodingPendingCaption(scale));
    runner.run([this, workspace, picturePath, scale](std::stop_token stop) {
        auto preview =
            std::make_shared<const EncodingPreview>(previewScaleEncoding(workspace, picturePath, scale, stop));
        return std::function<void()>([this, preview] { showScaleEncoding(*preview); });
    });
}

void LogoPreviews::showLogoEncoding(const EncodingPreview& preview, const QString& firmwarePath)
{
    PictureBox* box = place_.replacePicture;
    const bool stillWanted = !place_.batchRunning() && place_.resultPreview->isChecked() && place_.extraction() &&
                             place_.extraction()->firmwarePath == firmwarePath &&
                             place_.replaceList->currentEntryText() == preview.picturePath;
    // A job stopped through its token delivers nothing to show, so only the caption is cleared.
    if (!stillWanted || preview.status == EncodingPreviewStatus::Stopped) {
        box->setCaption(QString());
        return;
    }
    // A picture that cannot be encoded keeps showing as it is.
    if (preview.still.decoded()) {
        box->setTvPicture(preview.still.picture, preview.still.facts.sequence.displayAspectRatio());
        box->setSafeAreaShown(place_.safeArea->isChecked());
    }
    box->setCaption(logoEncodingCaption(preview, firmwarePath));
}

void LogoPreviews::showScaleEncoding(const EncodingPreview& preview)
{
    PictureBox* box = place_.editPicture;
    // For example, the slider moves from 10 to 12 while a preview is made at scale 10: that result
    // is dropped.
    const bool stillWanted = !place_.batchRunning() && place_.editResultPreview->isChecked() &&
                             place_.compressionValue() == preview.scale &&
                             place_.editList->currentEntryText() == preview.picturePath;
    if (!stillWanted || preview.status == EncodingPreviewStatus::Stopped) {
        box->setCaption(QString());
        return;
    }
    if (preview.still.decoded()) {
        // Shown pixel for pixel: C arrays go into firmware of any shape.
        const QImage& picture = preview.still.picture;
        // The box's aspect ratio is the picture's own: a 320×240 result shows at 320/240 ≈ 1.33.
        box->setTvPicture(picture, double(picture.width()) / double(picture.height()));
    }
    box->setCaption(scaleEncodingCaption(preview));
}

}  // namespace lumvo::ui
