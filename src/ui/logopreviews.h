// The window's logo previews, made off the UI thread: a selected firmware's
// own logo, and the current picture as the player would show it, encoded for
// the loaded firmware (replace page) or at the compression slider's scale
// (edit page). One preview runner per picture box: a newer request
// supersedes an older one, and a result is shown only while what it was made
// for is still what the window shows. The window tells this class what
// changed; this class never calls back into the window's commands.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "engine/workspace.h"
#include "jobs/extractedfirmware.h"
#include "jobs/logoencoding.h"

class QCheckBox;
class QSpinBox;

namespace lumvo::jobs {
class PreviewRunner;
struct EncodingPreview;
struct FirmwareLogoPreview;
}  // namespace lumvo::jobs

namespace lumvo::widgets {
class CheckListBox;
class PictureBox;
}  // namespace lumvo::widgets

namespace lumvo::ui {

class StatusBar;

class LogoPreviews {
public:
    // The controls the previews read and show in, and what they ask of the
    // window's state when a request is made and when its result arrives.
    struct Place {
        widgets::CheckListBox* editList = nullptr;
        widgets::PictureBox* editPicture = nullptr;
        QCheckBox* editResultPreview = nullptr;
        widgets::CheckListBox* replaceList = nullptr;
        widgets::PictureBox* replacePicture = nullptr;
        QCheckBox* resultPreview = nullptr;
        widgets::CheckListBox* binList = nullptr;
        QSpinBox* logoNumber = nullptr;
        QCheckBox* safeArea = nullptr;
        StatusBar* statusBar = nullptr;
        // A batch holds the window: no preview is started or shown.
        std::function<bool()> batchRunning;
        // The last extraction, whose logo room the replace page's result fills.
        std::function<const std::optional<jobs::ExtractedFirmware>&()> extraction;
        // The compression slider's scale.
        std::function<int()> compressionValue;
        // How the replace page's settings say a picture is encoded.
        std::function<jobs::LogoEncodingSettings()> encodingSettings;
    };

    LogoPreviews(engine::Workspace workspace, Place place);
    // Stops the running previews before anything they deliver to is gone.
    ~LogoPreviews();
    LogoPreviews(const LogoPreviews&) = delete;
    LogoPreviews& operator=(const LogoPreviews&) = delete;

    // True while a preview is being made or waits to be.
    bool busy() const;

    // The firmware list's current entry's own logo in the replace page's box.
    void showCurrentFirmwareLogo();
    // The list's current picture is shown as it is: its encoded result
    // follows when its toggle is on; anything asked for its box before is dropped.
    void pictureShown(widgets::CheckListBox* list);
    // The replace page's fitting settings changed.
    void fittingChanged();
    // The logo number changed: the firmware's other still follows when one is shown.
    void logoNumberChanged();
    // The safe areas' toggle changed.
    void safeAreaToggled();
    // Starts, or stops, the encoded preview of the list's current picture.
    void refresh(widgets::CheckListBox* list);

private:
    void showFirmwareLogo(const jobs::FirmwareLogoPreview& preview);
    void showLogoEncoding(const jobs::EncodingPreview& preview, const QString& firmwarePath);
    void showScaleEncoding(const jobs::EncodingPreview& preview);

    engine::Workspace workspace_;
    Place place_;
    // The replace page's box shows a firmware's logo rather than a picture.
    bool replaceBoxShowsFirmwareLogo_ = false;
    // Declared last so they stop before anything they deliver to is gone.
    std::unique_ptr<jobs::PreviewRunner> replacePreviews_;
    std::unique_ptr<jobs::PreviewRunner> editPreviews_;
};

}  // namespace lumvo::ui
