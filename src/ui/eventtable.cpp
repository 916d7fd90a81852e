// The event table: each event of a window, control or menu item and the one
// handler it runs. No other event runs program code.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/busypanel.h"
#include "lists/checklistbox.h"
#include "ui/mainwindow.h"
#include "ui/tabcontrol.h"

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
    connect(c.busyPanel->cancelButton(), &QPushButton::clicked, this, &MainWindow::onCancelBatch);
    // BIN_列表框 has no event of its own.
}
