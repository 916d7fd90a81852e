// The edit page (选择夹2's first page): the edit list with its preview, the
// compression slider, the edit batch that turns pictures into C array
// files, Save As, and the settings page of the array name and save folder.
// It owns its controls and its state and works through the window's frame.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include "ui/picturelistview.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace lumvo::widgets {
class CheckListBox;
class PictureBox;
}  // namespace lumvo::widgets

namespace lumvo::ui {

class LogoPreviews;
class TabControl;
class WindowFrame;

// The page's controls; objectName = the name in the comment.
struct EditPageControls {
    widgets::PictureBox* editPicture = nullptr;  // 编辑画面_图片框
    TabControl* editTabs = nullptr;              // 选择夹1
    QLineEdit* typedName = nullptr;              // 输入编辑框
    widgets::CheckListBox* editList = nullptr;   // 编辑画面_列表框
    QCheckBox* selectAll = nullptr;              // 全选_选择框
    QCheckBox* editResultPreview = nullptr;      // editResultPreviewCheck: the page shows the slider's result
    QGroupBox* compressionGroup = nullptr;       // 压缩值_分组框
    QSlider* compressionSlider = nullptr;        // 编辑_滑块条
    QPushButton* editButton = nullptr;           // 编辑_按钮
    QPushButton* saveAsButton = nullptr;         // 另存为_按钮
    QLineEdit* arrayName = nullptr;              // 数组名_编辑框
    QLabel* saveFolderLabel = nullptr;           // 保存文件_标签
    QPushButton* browseButton = nullptr;         // 浏览按钮
    QPushButton* storeSettingsButton = nullptr;  // 编辑设置_确定
};

struct EditPageState {
    // C array text of the last picture converted by the edit batch; Save As empties it.
    QByteArray lastArrayText;
    // Position of the compression slider: the I-frame scale of the edit batch.
    int compressionValue = 0;
    // Folder that receives the edit batch's C files, normally ending with a separator.
    QString saveDirectory;
};

class EditPage : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls on page `page` of `pages`.
    EditPage(WindowFrame& frame, TabControl* pages, int page);

    const EditPageControls& controls() const { return controls_; }
    EditPageState& state() { return state_; }
    const EditPageState& state() const { return state_; }
    PictureListView& pictureList() { return pictureList_; }

    // Connects the controls to their commands; previews: the encoded previews.
    void bindEvents(LogoPreviews& previews);
    // The start-up's part of this page: the slider's scale, its list and its save folder.
    void startUp();
    // Disables the edit button, and says so, when the encoder is missing.
    void checkEncoderPresent();
    // The C array declarator of 数组名_编辑框, " []" appended to a bare name;
    // nothing, after telling the user, when no compiler would accept it.
    std::optional<QByteArray> arrayDeclaratorOrRefuse() const;

private:
    static EditPageControls build(TabControl* pages, int page);

    void onTypedNameChanged();
    void onSelectAllClicked();
    void onCompressionChanged();
    void onEditBatch();
    void onSaveAs();
    void onBrowseSaveFolder();
    void onStoreSettings();

    WindowFrame& frame_;
    EditPageControls controls_;
    EditPageState state_;
    PictureListView pictureList_;
    LogoPreviews* previews_ = nullptr;
};

}  // namespace lumvo::ui
