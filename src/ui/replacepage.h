// The replace page (选择夹2's second page): the picture and firmware lists
// with the logo previews, extraction and replacement, and the settings page
// of what extraction writes and how pictures are fitted to a logo's room.
// It owns its controls and its state and works through the window's frame.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "engine/fittingchoices.h"
#include "jobs/extractedfirmware.h"
#include "ui/picturelistview.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace lumvo::jobs {
struct LogoEncodingSettings;
}  // namespace lumvo::jobs

namespace lumvo::widgets {
class CheckListBox;
class PictureBox;
}  // namespace lumvo::widgets

namespace lumvo::ui {

class LogoPreviews;
class TabControl;
class WindowFrame;

// The page's controls; objectName = the name in the comment.
struct ReplacePageControls {
    widgets::PictureBox* replacePicture = nullptr;  // 更换画面_图片框
    TabControl* replaceTabs = nullptr;              // 选择夹3
    widgets::CheckListBox* replaceList = nullptr;   // 换画面_列表框
    widgets::CheckListBox* binList = nullptr;       // BIN_列表框
    QPushButton* extractButton = nullptr;           // 取画面_按钮
    QPushButton* replaceButton = nullptr;           // 换画面_按钮
    QCheckBox* writeCArray = nullptr;               // 写出为C_选择框
    QCheckBox* writeMpg = nullptr;                  // 写出为MPG_选择框
    QSpinBox* minimumScale = nullptr;               // 最小值_编辑框
    QSpinBox* maximumTrials = nullptr;              // 最大值_编辑框
    // Our own settings below them: stock matching and exact-budget fitting.
    QCheckBox* matchStock = nullptr;   // matchStockCheckBox
    QComboBox* stockFit = nullptr;     // stockFitComboBox, items in the order of StockFit
    QCheckBox* exactBudget = nullptr;  // exactBudgetCheckBox
    QCheckBox* softenToFit = nullptr;  // softenToFitCheckBox
    QSpinBox* logoNumber = nullptr;    // logoNumberSpinBox: which still of a firmware is its logo
    // Preview toggles (our extension).
    QCheckBox* resultPreview = nullptr;  // resultPreviewCheck: the page shows the encoded result
    QCheckBox* safeArea = nullptr;       // safeAreaCheck: TV safe areas over the logo previews
};

struct ReplacePageState {
    // The last successful extraction: the firmware, its unpacked image and its
    // logo, always together; empty before the first one.
    std::optional<lumvo::jobs::ExtractedFirmware> extraction;
};

class ReplacePage : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls on page `page` of `pages`. arrayDeclarator:
    // the C array declarator an extraction writes, or nothing after the user
    // was told it is not valid.
    ReplacePage(WindowFrame& frame, TabControl* pages, int page,
                std::function<std::optional<QByteArray>()> arrayDeclarator);

    const ReplacePageControls& controls() const { return controls_; }
    ReplacePageState& state() { return state_; }
    const ReplacePageState& state() const { return state_; }
    PictureListView& pictureList() { return pictureList_; }

    // Connects the controls to their commands; previews: the logo previews.
    void bindEvents(LogoPreviews& previews);
    // The start-up's part of this page: its list, so that the exit save of a
    // run that never shows this page writes back what H_list.ini holds.
    void startUp();
    // The page is shown: its picture list is read again from H_list.ini and
    // the firmware list found again below D, keeping the check marks.
    void enter();

    // How the page's settings say a picture is encoded for a logo's room:
    // what the replacement uses and what its preview shows.
    lumvo::jobs::LogoEncodingSettings logoEncodingSettings() const;
    // Marks the firmware whose logo is loaded for replacement in the BIN list.
    void markLoadedFirmware();

    // A firmware image dropped from a file manager is copied into D/BIN
    // (whole or not at all; one already below D stays where it is). Returns
    // the path to list, or nothing after adding the reason to `refused`.
    std::optional<QString> takeDroppedFirmware(const QString& path, QStringList& refused);
    // Makes the firmware at `path` current in the BIN list, adding it when missing.
    void selectFirmware(const QString& path);

private:
    static ReplacePageControls build(WindowFrame& frame, TabControl* pages, int page);
    static void buildFilesPage(ReplacePageControls& c, const QString& newFirmwareFolder);
    static void buildSettingsPage(ReplacePageControls& c);

    void onExtractLogo();
    void onReplaceLogo();
    void onFirmwareSelected();
    // The stock-matching, exact-budget and softening controls (fittingsettings.cpp): set
    // from Lumvo.ini when the page is built, stored there on every change.
    void loadLogoFittingSettings();
    void storeLogoFittingSettings();
    // The fitting choices the page's controls show.
    engine::FittingChoices fittingChoices() const;

    WindowFrame& frame_;
    ReplacePageControls controls_;
    ReplacePageState state_;
    PictureListView pictureList_;
    std::function<std::optional<QByteArray>()> arrayDeclarator_;
    LogoPreviews* previews_ = nullptr;
};

}  // namespace lumvo::ui
