// The main window: builds the whole control catalogue in code, binds each
// event to its handler, and owns the program state and the dialog service.
// The handlers of each command family live in their own .cpp file.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/language.h"
#include "app/programstate.h"
#include "engine/fittingchoices.h"
#include "engine/progress.h"
#include "engine/workspace.h"
#include "ui/dialogservice.h"

namespace lumvo::jobs {
struct LogoEncodingSettings;
}  // namespace lumvo::jobs

namespace lumvo::app {
class BusyPanel;
}  // namespace lumvo::app

namespace lumvo::widgets {
class CheckListBox;
class PictureBox;
}  // namespace lumvo::widgets

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

namespace lumvo::ui {

class LogoPreviews;
class StatusBar;
class TabControl;

// Every control of the catalogue; objectName = the name in the comment.
struct MainControls {
    TabControl* outerTabs = nullptr;                // 选择夹2
    widgets::PictureBox* editPicture = nullptr;     // 编辑画面_图片框
    TabControl* editTabs = nullptr;                 // 选择夹1
    widgets::PictureBox* replacePicture = nullptr;  // 更换画面_图片框
    TabControl* replaceTabs = nullptr;              // 选择夹3

    QLineEdit* typedName = nullptr;              // 输入编辑框
    widgets::CheckListBox* editList = nullptr;   // 编辑画面_列表框
    QCheckBox* selectAll = nullptr;              // 全选_选择框
    QGroupBox* compressionGroup = nullptr;       // 压缩值_分组框
    QSlider* compressionSlider = nullptr;        // 编辑_滑块条
    QPushButton* editButton = nullptr;           // 编辑_按钮
    QPushButton* saveAsButton = nullptr;         // 另存为_按钮
    QLineEdit* arrayName = nullptr;              // 数组名_编辑框
    QLabel* saveFolderLabel = nullptr;           // 保存文件_标签
    QPushButton* browseButton = nullptr;         // 浏览按钮
    QPushButton* storeSettingsButton = nullptr;  // 编辑设置_确定

    widgets::CheckListBox* replaceList = nullptr;  // 换画面_列表框
    widgets::CheckListBox* binList = nullptr;      // BIN_列表框
    QPushButton* extractButton = nullptr;          // 取画面_按钮
    QPushButton* replaceButton = nullptr;          // 换画面_按钮
    QCheckBox* writeCArray = nullptr;              // 写出为C_选择框
    QCheckBox* writeMpg = nullptr;                 // 写出为MPG_选择框
    QSpinBox* minimumScale = nullptr;              // 最小值_编辑框
    QSpinBox* maximumTrials = nullptr;             // 最大值_编辑框
    // Our own settings below them: stock matching and exact-budget fitting.
    QCheckBox* matchStock = nullptr;   // matchStockCheckBox
    QComboBox* stockFit = nullptr;     // stockFitComboBox, items in the order of StockFit
    QCheckBox* exactBudget = nullptr;  // exactBudgetCheckBox
    QCheckBox* softenToFit = nullptr;  // softenToFitCheckBox
    QSpinBox* logoNumber = nullptr;    // logoNumberSpinBox: which still of a firmware is its logo

    // Preview toggles (our extension).
    QCheckBox* resultPreview = nullptr;      // resultPreviewCheck: the replace page shows the encoded result
    QCheckBox* safeArea = nullptr;           // safeAreaCheck: TV safe areas over the logo previews
    QCheckBox* editResultPreview = nullptr;  // editResultPreviewCheck: the edit page shows the slider's result

    app::BusyPanel* busyPanel = nullptr;  // 提示框_画板
    QProgressBar* progressBar = nullptr;  // 进度条1
    StatusBar* statusBar = nullptr;       // 状态条1

    // Menu items: objectName = the English name, the caption in the comment.
    QAction* openFileAction = nullptr;       // openFileAction: &O.打开文件
    QAction* openDirectoryAction = nullptr;  // openDirectoryAction: &E.打开目录
    QAction* loadListAction = nullptr;       // loadListAction: &R.载入列表
    QAction* saveListAction = nullptr;       // saveListAction: &S.保存列表
    QAction* deleteEntryAction = nullptr;    // deleteEntryAction: 删除列表...
    QAction* clearListAction = nullptr;      // clearListAction: 清空列表
    QAction* exitAction = nullptr;           // exitAction: &X.退出
    QAction* aboutAction = nullptr;          // aboutAction: &A.关于
    QAction* chineseAction = nullptr;        // chineseLanguageAction
    QAction* englishAction = nullptr;        // englishLanguageAction
    QAction* userGuideAction = nullptr;      // userGuideAction
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // workspace: the folder D that every file beside the program lives in, and
    // the folder of the tools.
    // dialogs: the message-box/dialog service; null means the real Qt dialogs.
    explicit MainWindow(const engine::Workspace& workspace, std::unique_ptr<DialogService> dialogs = nullptr,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    const QString& programDirectory() const { return workspace_.folder; }
    app::ProgramState& state() { return state_; }
    const MainControls& controls() const { return controls_; }
    DialogService& dialogs() { return *dialogs_; }

    void setBusyPanel(const QString& message, const QString& title, bool visible);
    // Callbacks for the C array writer: 进度条1 runs from 0 to the byte count as
    // the bytes are written. Called on the UI thread.
    engine::ProgressCallbacks arrayTextProgress();
    // Empties 进度条1 when a command has ended.
    void resetProgress();
    // Shows a picture's path, size in pixels and file size in the status bar.
    void showPictureInfo(const QString& path);
    // The status bar describes the active page's current entry (or nothing).
    void showCurrentEntryInfo();
    // True while a batch or scan holds a BatchGuard.
    bool batchRunning() const { return batchDepth_ > 0; }
    // True from a close asked for during a batch until the window closes: the
    // batch is stopping and tells nothing more.
    bool closingAfterBatch() const { return closeAfterBatch_; }
    // True while a preview is being made off the UI thread or waits to be.
    bool previewsBusy() const;
    // Marks the firmware whose logo is loaded for replacement in the BIN list.
    void markLoadedFirmware();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped from a file manager (dropcommands.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction (mainwindowcontrols.cpp, mainwindowmenu.cpp, eventtable.cpp).
    void buildControls();
    void buildEditPage();
    QList<QGroupBox*> buildEditSettingsPage();
    void buildReplaceFilesPage();
    void buildReplaceSettingsPage();
    void buildWindowFrame(QWidget* client);
    // Lays the window out for a client area of the given size: the
    // catalogue's places at its first size, the previews grown beyond it.
    void layoutForClientSize(const QSize& clientSize);
    // The progress bar sits in the status bar's last part.
    void placeProgressBar();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildMenu();
    void bindEvents();

    // Start-up, ending, settings, busy panel, About (lifecyclecommands.cpp).
    void runStartUpSequence();
    void saveListsOnExit();
    void onExitCommand();
    void onAboutCommand();
    // Opens the user guide in the window's language.
    void onUserGuideCommand();
    // Remembers the language the next start uses.
    void onLanguageChosen(app::Language language);
    // Checks the language menu's item of the language the next start uses.
    void showChosenLanguage();
    void onCancelBatch();
    void onBrowseSaveFolder();
    void onStoreSettings();

    // List files and list commands (listcommands.cpp).
    QString settingsFile() const { return workspace_.folder + QStringLiteral("/Lumvo.ini"); }
    void loadListFile(const QString& path, widgets::CheckListBox* list);
    bool saveListFile(const QString& path, widgets::CheckListBox* list);
    widgets::CheckListBox* activeList() const;
    widgets::PictureBox* activePictureBox() const;
    QString activeListFile() const;
    // The list file and the picture box that belong to a picture list.
    QString listFileOf(const widgets::CheckListBox* list) const;
    widgets::PictureBox* pictureBoxOf(const widgets::CheckListBox* list) const;
    // Steps 2 to 7 of loadListFile on entries already read.
    void showLoadedList(const QList<QByteArray>& entries, widgets::CheckListBox* list);
    void onLoadList();
    void onSaveList();
    void onDeleteListEntry();
    void onClearList();

    // Folder scanning, page change, Open File/Directory (scancommands.cpp).
    // Appends every file under `folder` matching `patterns` ("*.bmp;*.jpg") to
    // `list`; `folder` gets a trailing separator when it lacks one.
    void scanFolder(QString& folder, const QString& patterns, widgets::CheckListBox* list);
    void onPageChanged(int page);
    void onOpenDirectory();
    void onOpenFile();

    // Preview and picture information (previewcommands.cpp).
    void showSelectedPicture(widgets::CheckListBox* list, widgets::PictureBox* pictureBox);
    void onSelectAllClicked();
    void onTypedNameChanged();

    // The logo previews (made and shown by LogoPreviews): a firmware's own
    // logo when it is selected, the current picture as the player would show
    // it after replacement or at the edit slider's scale.
    void onFirmwareSelected();
    // How the replace page's settings say a picture is encoded for a logo's
    // room: what the replacement uses and what its preview shows.
    lumvo::jobs::LogoEncodingSettings logoEncodingSettings() const;
    void onResultPreviewToggled();
    void onEditResultPreviewToggled();
    void onSafeAreaToggled();

    // Extraction (extractcommand.cpp) and replacement (replacecommand.cpp):
    // adapters of the extraction and replacement jobs.
    void onExtractLogo();
    void onReplaceLogo();
    // The stock-matching, exact-budget and softening controls (fittingsettings.cpp): set
    // from Lumvo.ini when the window is built, stored there on every change.
    void loadLogoFittingSettings();
    void storeLogoFittingSettings();
    // The fitting choices the replace page's controls show.
    engine::FittingChoices fittingChoices() const;

    // Dropped files (dropcommands.cpp).
    void addDroppedPicture(const QString& path);
    void addDroppedFirmware(const QString& path, QStringList& refused);

    // Picture-to-array conversion (editcommands.cpp).
    void onCompressionChanged();
    void onEditBatch();
    void onSaveAs();
    // The C array declarator of 数组名_编辑框, " []" appended to a bare name;
    // nothing, after telling the user, when no compiler would accept it.
    std::optional<QByteArray> arrayDeclaratorOrRefuse();

    // The workspace for a new batch or scan: the program's folders and a
    // stop signal of its own, which a close of the window raises.
    engine::Workspace batchWorkspace();
    // Called by the last BatchGuard as it ends: a close asked for meanwhile happens now.
    void batchEnded();

    engine::Workspace workspace_;
    // The stop signal of the batch or scan running now (or of the last one).
    engine::StopSignal batchStop_;
    bool closeAfterBatch_ = false;
    std::unique_ptr<DialogService> dialogs_;
    app::ProgramState state_;
    MainControls controls_;
    bool listsSaved_ = false;
    int batchDepth_ = 0;
    // Declared last so they stop before anything they deliver to is gone.
    std::unique_ptr<LogoPreviews> previews_;
    friend class BatchGuard;
};

}  // namespace lumvo::ui
