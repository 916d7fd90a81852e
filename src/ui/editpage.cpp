// The edit page's controls at their catalogue places, the events they run,
// and its small commands: the typed-name search, select-all, the slider and
// the result preview's toggle, and the settings page's browse and OK.
#include "ui/editpage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSlider>

#include "app/settingsfile.h"
#include "engine/arraytext.h"
#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "ui/catalogueplaces.h"
#include "ui/entrysearch.h"
#include "ui/jobmessages.h"
#include "ui/logopreviews.h"
#include "ui/previewtexts.h"
#include "ui/windowframe.h"
#include "widgets/checklistbox.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::app;

namespace lumvo::ui {

// pictureList_ is built from controls_, which the initializer list builds first. So pictureList_
// must stay declared after controls_ in the class. Its saved list file, Lumvo_list.ini, lies in
// the workspace folder.
EditPage::EditPage(WindowFrame& frame, TabControl* pages, int page)
    : frame_(frame)
    , controls_(build(pages, page))
    , pictureList_(frame, controls_.editList, controls_.editPicture,
                   programFile(frame.workspace().folder, QStringLiteral("Lumvo_list.ini")))
{}

// Each control gets its catalogue object name and rectangle. The optional layout flag decides how
// it follows a resized window; controls without one keep their place.
EditPageControls EditPage::build(TabControl* pages, int page)
{
    // The list takes the height a larger window gives; what lies below it follows.
    EditPageControls c;
    // The picture box is the part that grows. The tab panel is placed beside it and moves as it
    // widens.
    c.editPicture =
        onPage(new PictureBox, pages, page, "编辑画面_图片框", QRect(7, 27, 502, 432), CatalogueLayout::kGrows);
    c.editTabs = onPage(new TabControl({tr("编辑"), tr("设置")}, kPanelSize), pages, page, "选择夹1", kPanelPlace,
                        CatalogueLayout::kBesideGrowing);

    // 选择夹1, page 0 "编辑": the edit list and the compression slider.
    TabControl* edit = c.editTabs;
    // The typed-name box searches only the list below it, and its text is never stored.
    c.typedName = onPage(new QLineEdit, edit, 0, "输入编辑框", QRect(8, 29, 192, 21));
    c.editList =
        onPage(new CheckListBox, edit, 0, "编辑画面_列表框", QRect(8, 53, 192, 230), CatalogueLayout::kGrowsDown);
    c.selectAll = onPage(new QCheckBox(tr("全选")), edit, 0, "全选_选择框", QRect(10, 287, 44, 17),
                         CatalogueLayout::kFollowsBottom);
    c.editResultPreview = onPage(new QCheckBox(editResultPreviewToggleCaption()), edit, 0, "editResultPreviewCheck",
                                 QRect(96, 287, 104, 17), CatalogueLayout::kFollowsBottom);
    onPage(horizontalLine(), edit, 0, "外形框2", QRect(8, 308, 193, 1), CatalogueLayout::kFollowsBottom);
    c.compressionGroup = onPage(new QGroupBox(tr("压缩值 [10]")), edit, 0, "压缩值_分组框", QRect(9, 320, 193, 64),
                                CatalogueLayout::kFollowsBottom);
    // The slider is placed inside the group rather than on the page, so it moves with the group
    // when the list grows.
    c.compressionSlider = at(new QSlider(Qt::Horizontal), c.compressionGroup, "编辑_滑块条", QRect(5, 21, 181, 32));
    // Range 1 to 30. Setting 10 here fires no handler yet, because bindEvents has not connected
    // anything. So the group's caption "[10]" must be written to match by hand, and startUp copies
    // the 10 into the state.
    c.compressionSlider->setRange(1, 30);
    c.compressionSlider->setValue(10);
    c.compressionSlider->setTickPosition(QSlider::TicksBelow);
    c.editButton = onPage(new QPushButton(tr("编 辑")), edit, 0, "编辑_按钮", QRect(65, 395, 60, 24),
                          CatalogueLayout::kFollowsBottom);
    c.saveAsButton = onPage(new QPushButton(tr("另存为...")), edit, 0, "另存为_按钮", QRect(132, 395, 70, 24),
                            CatalogueLayout::kFollowsBottom);

    // 选择夹1, page 1 "设置": the array name and the save folder.
    auto* arrayGroup = onPage(new QGroupBox(tr("写出文件-数组名")), edit, 1, "文件类型_分组框", QRect(8, 33, 195, 68));
    at(new QLabel(tr("数组名：")), arrayGroup, "数组名_标签", QRect(22, 20, 47, 32));
    // A bare name is accepted too; arrayDeclaratorOrRefuse appends " []" when the batch runs.
    c.arrayName = at(new QLineEdit(QStringLiteral("DVDTitle []")), arrayGroup, "数组名_编辑框", QRect(78, 26, 100, 22));
    QPalette palette = c.arrayName->palette();
    palette.setColor(QPalette::Text, Qt::red);
    c.arrayName->setPalette(palette);
    auto* saveGroup = onPage(new QGroupBox(tr("Title文件路径")), edit, 1, "保存文件_分组框", QRect(8, 108, 195, 67));
    c.saveFolderLabel = at(new QLabel, saveGroup, "保存文件_标签", QRect(9, 26, 152, 24));
    c.saveFolderLabel->setFrameShape(QFrame::StyledPanel);
    c.saveFolderLabel->setFrameShadow(QFrame::Sunken);
    // Plain text, so a folder path is never read as rich text.
    c.saveFolderLabel->setTextFormat(Qt::PlainText);
    c.browseButton = at(new QPushButton(QStringLiteral("…")), saveGroup, "浏览按钮", QRect(163, 25, 24, 24));
    c.storeSettingsButton = onPage(new QPushButton(tr("确定")), edit, 1, "编辑设置_确定", QRect(139, 183, 64, 24));

    widenForCaptions(edit, {arrayGroup, saveGroup, c.compressionGroup});
    return c;
}

void EditPage::bindEvents(LogoPreviews& previews)
{
    // Set before any connection, because the slider's second handler below dereferences previews_.
    previews_ = &previews;
    pictureList_.setPreviews(&previews);
    const EditPageControls& c = controls_;
    connect(c.typedName, &QLineEdit::textChanged, this, &EditPage::onTypedNameChanged);
    connect(c.editList, &CheckListBox::userSelectionChanged, this, [this] { pictureList_.showSelected(); });
    connect(c.selectAll, &QCheckBox::clicked, this, &EditPage::onSelectAllClicked);
    // Connected before the preview refresh further down. Qt runs a signal's slots in the order
    // they were connected, so the state holds the new scale before the preview reads it.
    connect(c.compressionSlider, &QSlider::valueChanged, this, &EditPage::onCompressionChanged);
    connect(c.editButton, &QPushButton::clicked, this, &EditPage::onEditBatch);
    connect(c.saveAsButton, &QPushButton::clicked, this, &EditPage::onSaveAs);
    connect(c.storeSettingsButton, &QPushButton::clicked, this, &EditPage::onStoreSettings);
    connect(c.browseButton, &QPushButton::clicked, this, &EditPage::onBrowseSaveFolder);
    // The current picture again, then its result when the toggle is on.
    connect(c.editResultPreview, &QCheckBox::toggled, this, [this] {
        // During a batch the picture box belongs to the batch's own progress, so toggling only
        // takes effect later.
        if (!frame_.batchRunning())
            pictureList_.showAgain();
    });
    // After onCompressionChanged has taken the new scale.
    connect(c.compressionSlider, &QSlider::valueChanged, this, [this] { previews_->refresh(controls_.editList); });
}

void EditPage::startUp()
{
    // Reads the slider rather than assuming 10, so a value changed before start-up is kept.
    state_.compressionValue = controls_.compressionSlider->value();
    pictureList_.loadSavedList();
    // The label and the state start out equal. onStoreSettings later takes the state back from the
    // label.
    state_.saveDirectory = readSetting(frame_.settingsFile(), kSaveFolderSection.toString(), kSaveFolderKey.toString());
    controls_.saveFolderLabel->setText(state_.saveDirectory);
}

void EditPage::checkEncoderPresent()
{
    // Only the file's existence is checked. Once disabled, the button is not enabled again here.
    if (QFile::exists(frame_.workspace().toolPath(QString::fromLatin1(kEncoderTool))))
        return;
    controls_.editButton->setEnabled(false);
    frame_.showMessage(tr("Lumvo.dll 文件丢失，将不能编辑文件！"), QString::fromLatin1(kProgramTitle),
                       MessageIcon::Error);
}

std::optional<QByteArray> EditPage::arrayDeclaratorOrRefuse() const
{
    const QString typed = controls_.arrayName->text();
    // The name is converted with the local 8-bit codec, the same bytes that go into the C file. On
    // refusal the message quotes what was typed, and the caller abandons the batch.
    std::optional<QByteArray> declarator = completeArrayDeclarator(typed.toLocal8Bit());
    if (!declarator)
        frame_.showMessage(tr("数组名“%1”不是有效的C数组名！\n请用字母、数字和下划线，例如 DVDTitle []。").arg(typed),
                           batchTitle(), MessageIcon::Warning);
    return declarator;
}

void EditPage::onTypedNameChanged()
{
    if (frame_.batchRunning())
        return;
    // The folder is read again at each keystroke. List entries are full paths, so the typed text
    // is matched after the picture folder. For example, folder "D:\pics\" and typed "lo" select
    // "D:\pics\Logo1.bmp", since case is ignored.
    const QString folder =
        readSetting(frame_.settingsFile(), kPictureFolderSection.toString(), kPictureFolderKey.toString());
    CheckListBox* list = controls_.editList;
    const int match = firstEntryBeginningWith(list->entryTexts(), folder + controls_.typedName->text());
    // With no match the current entry stays, and is previewed all the same.
    if (match >= 0)
        list->setCurrentIndexQuietly(match);
    // Called also when nothing matched, so the preview still shows the current entry.
    pictureList_.showSelected();
}

void EditPage::onSelectAllClicked()
{
    if (frame_.batchRunning())
        return;
    const bool checked = controls_.selectAll->isChecked();
    CheckListBox* list = controls_.editList;
    const int count = list->entryCount();
    // Every entry gets the box's new state; an empty list leaves nothing to do.
    for (int index = 0; index < count; ++index)
        list->setEntryChecked(index, checked);
}

void EditPage::onCompressionChanged()
{
    const int position = controls_.compressionSlider->value();
    state_.compressionValue = position;
    // The caption shows the position, for example 25 gives "压缩值 [25]".
    controls_.compressionGroup->setTitle(tr("压缩值 [%1]").arg(position));
}

void EditPage::onBrowseSaveFolder()
{
    QString folder = frame_.dialogs().chooseFolder(&frame_.window(), tr("请选择保存文件的目录:"));
    // An empty folder means the dialog was cancelled; the label and state keep their old folder.
    if (folder.isEmpty())
        return;
    // The edit batch appends file names directly, so the folder ends with a separator.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    controls_.saveFolderLabel->setText(folder);
    state_.saveDirectory = folder;
}

void EditPage::onStoreSettings()
{
    // The label holds the folder chosen by browsing or read at start-up, so OK stores what the
    // user sees.
    state_.saveDirectory = controls_.saveFolderLabel->text();
    const QString settings = frame_.settingsFile();
    // Both writes are attempted even when the first fails, and a single message reports whether
    // both succeeded.
    const bool arrayNameStored =
        writeSetting(settings, kArraySection.toString(), kArrayNameKey.toString(), controls_.arrayName->text());
    const bool saveFolderStored =
        writeSetting(settings, kSaveFolderSection.toString(), kSaveFolderKey.toString(), state_.saveDirectory);
    if (arrayNameStored && saveFolderStored)
        frame_.showMessage(tr("设置保存成功！"), QString(), MessageIcon::Information);
    else
        frame_.showMessage(tr("设置保存失败！"), QString(), MessageIcon::Warning);
}

}  // namespace lumvo::ui
