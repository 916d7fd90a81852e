// The main window: a shell of menu, status bar, progress bar, busy panel and
// the two pages. Each page (EditPage, ReplacePage) owns its controls, its
// list and its commands and works through the window's frame; the window
// runs the commands of its menu on the page shown, the start-up, the page
// change, dropped files and the close.
#pragma once

#include <QMainWindow>
#include <memory>

#include "app/programstate.h"
#include "engine/workspace.h"
#include "ui/dialogservice.h"
#include "ui/windowframe.h"

namespace lumvo::app {
enum class Language;
}  // namespace lumvo::app

class QAction;

namespace lumvo::ui {

class CatalogueLayout;
class EditPage;
class LogoPreviews;
class PictureListView;
class ReplacePage;

// The window's own controls: the frame's that the pages drive, and the menu.
struct ShellControls : FrameControls {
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

    const ShellControls& controls() const { return controls_; }
    EditPage& editPage() { return *editPage_; }
    ReplacePage& replacePage() { return *replacePage_; }
    WindowFrame& frame() { return *frame_; }
    // The state that belongs to no page (the frame's).
    app::ProgramState& state();
    DialogService& dialogs() { return *dialogs_; }

    // True while a preview is being made off the UI thread or waits to be.
    bool previewsBusy() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped from a file manager (dropcommands.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction (mainwindow.cpp, mainwindowmenu.cpp).
    // The client area with the page tabs; the busy panel, progress bar and
    // status bar are built after the pages, above them.
    QWidget* buildClient();
    void buildWindowFrame(QWidget* client);
    // The progress bar sits in the status bar's last part.
    void placeProgressBar();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildMenu();
    void bindEvents();

    // Start-up, ending, About, the user guide, the language (lifecyclecommands.cpp).
    void runStartUpSequence();
    void saveListsOnExit();
    void onExitCommand();
    void onAboutCommand();
    void onUserGuideCommand();
    // Remembers the language the next start uses.
    void onLanguageChosen(app::Language language);
    // Checks the language menu's item of the language the next start uses.
    void showChosenLanguage();

    // The menu's list commands on the page shown (listcommands.cpp).
    PictureListView& activeList();
    void onLoadList();
    void onSaveList();
    void onDeleteListEntry();
    void onClearList();

    // The page change, Open Directory and Open File (scancommands.cpp).
    void onPageChanged(int page);
    void onOpenDirectory();
    void onOpenFile();

    std::unique_ptr<DialogService> dialogs_;
    ShellControls controls_;
    // Lays out the client area: the pages grow with the window, the status
    // bar stays at the bottom, the busy panel in the middle.
    CatalogueLayout* clientLayout_ = nullptr;
    std::unique_ptr<WindowFrame> frame_;
    std::unique_ptr<EditPage> editPage_;
    std::unique_ptr<ReplacePage> replacePage_;
    // Declared last so they stop before anything they deliver to is gone.
    std::unique_ptr<LogoPreviews> previews_;
};

}  // namespace lumvo::ui
