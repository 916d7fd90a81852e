// The event table: each event of a window, control or menu item and the one
// handler it runs. No other event runs program code.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "app/busypanel.h"
#include "ui/logopreviews.h"
#include "ui/mainwindow.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"

using namespace lumvo::widgets;
using namespace lumvo::app;

namespace lumvo::ui {

void MainWindow::bindEvents()
{
    const MainControls& c = controls_;

    connect(c.openFileAction, &QAction::triggered, this, &MainWindow::onOpenFile);
    connect(c.openDirectoryAction, &QAction::triggered, this, &MainWindow::onOpenDirectory);
    connect(c.loadListAction, &QAction::triggered, this, &MainWindow::onLoadList);
    connect(c.saveListAction, &QAction::triggered, this, &MainWindow::onSaveList);
    connect(c.deleteEntryAction, &QAction::triggered, this, &MainWindow::onDeleteListEntry);
    connect(c.clearListAction, &QAction::triggered, this, &MainWindow::onClearList);
    connect(c.exitAction, &QAction::triggered, this, &MainWindow::onExitCommand);
    connect(c.aboutAction, &QAction::triggered, this, &MainWindow::onAboutCommand);
    connect(c.userGuideAction, &QAction::triggered, this, &MainWindow::onUserGuideCommand);
    connect(c.chineseAction, &QAction::triggered, this, [this] { onLanguageChosen(Language::Chinese); });
    connect(c.englishAction, &QAction::triggered, this, [this] { onLanguageChosen(Language::English); });

    connect(c.outerTabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connect(c.typedName, &QLineEdit::textChanged, this, &MainWindow::onTypedNameChanged);
    connect(c.editList, &CheckListBox::userSelectionChanged, this,
            [this] { showSelectedPicture(controls_.editList, controls_.editPicture); });
    connect(c.replaceList, &CheckListBox::userSelectionChanged, this,
            [this] { showSelectedPicture(controls_.replaceList, controls_.replacePicture); });
    connect(c.selectAll, &QCheckBox::clicked, this, &MainWindow::onSelectAllClicked);
    connect(c.compressionSlider, &QSlider::valueChanged, this, &MainWindow::onCompressionChanged);
    connect(c.editButton, &QPushButton::clicked, this, &MainWindow::onEditBatch);
    connect(c.saveAsButton, &QPushButton::clicked, this, &MainWindow::onSaveAs);
    connect(c.storeSettingsButton, &QPushButton::clicked, this, &MainWindow::onStoreSettings);
    connect(c.browseButton, &QPushButton::clicked, this, &MainWindow::onBrowseSaveFolder);
    connect(c.extractButton, &QPushButton::clicked, this, &MainWindow::onExtractLogo);
    connect(c.replaceButton, &QPushButton::clicked, this, &MainWindow::onReplaceLogo);
    // The fitting settings shown as Lumvo.ini holds them; only the user's changes store them.
    loadLogoFittingSettings();
    connect(c.matchStock, &QCheckBox::clicked, this, &MainWindow::storeLogoFittingSettings);
    connect(c.stockFit, &QComboBox::activated, this, &MainWindow::storeLogoFittingSettings);
    connect(c.exactBudget, &QCheckBox::clicked, this, &MainWindow::storeLogoFittingSettings);
    connect(c.softenToFit, &QCheckBox::clicked, this, &MainWindow::storeLogoFittingSettings);
    connect(c.busyPanel->cancelButton(), &QPushButton::clicked, this, &MainWindow::onCancelBatch);
    // The previews of our extension: a selected firmware's logo, the encoded
    // result of the current picture and their toggles.
    connect(c.binList, &CheckListBox::userSelectionChanged, this, &MainWindow::onFirmwareSelected);
    connect(c.resultPreview, &QCheckBox::toggled, this, &MainWindow::onResultPreviewToggled);
    connect(c.editResultPreview, &QCheckBox::toggled, this, &MainWindow::onEditResultPreviewToggled);
    connect(c.safeArea, &QCheckBox::toggled, this, &MainWindow::onSafeAreaToggled);
    // A change of how pictures are fitted changes the result to be seen.
    const auto refreshResult = [this] { previews_->fittingChanged(); };
    connect(c.minimumScale, &QSpinBox::valueChanged, this, refreshResult);
    connect(c.maximumTrials, &QSpinBox::valueChanged, this, refreshResult);
    connect(c.matchStock, &QCheckBox::clicked, this, refreshResult);
    connect(c.stockFit, &QComboBox::activated, this, refreshResult);
    connect(c.exactBudget, &QCheckBox::clicked, this, refreshResult);
    connect(c.softenToFit, &QCheckBox::clicked, this, refreshResult);
    // Another still of the selected firmware is shown at once.
    connect(c.logoNumber, &QSpinBox::valueChanged, this, [this] {
        if (!batchRunning())
            previews_->logoNumberChanged();
    });
    // After onCompressionChanged has taken the new scale.
    connect(c.compressionSlider, &QSlider::valueChanged, this, [this] { previews_->refresh(controls_.editList); });
}

}  // namespace lumvo::ui
