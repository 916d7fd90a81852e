// Builds the main window's control catalogue: every control with its name,
// container, page, geometry and initial state.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "app/busypanel.h"
#include "engine/fittingchoices.h"
#include "engine/programfiles.h"
#include "ui/mainwindow.h"
#include "ui/previewtexts.h"
#include "ui/statusbar.h"
#include "ui/steppededit.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/firmwareentrydelegate.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::app;

namespace lumvo::ui {

namespace {

// Client area below the menu bar: the tab control, then the status bar.
constexpr int kClientWidth = 741;
constexpr int kStatusBarHeight = 20;
constexpr int kClientHeight = 481 + kStatusBarHeight;

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

template <typename Widget>
Widget* at(Widget* widget, QWidget* parent, const char* name, const QRect& rect)
{
    widget->setParent(parent);
    widget->setGeometry(rect);
    return named(widget, name);
}

template <typename Widget>
Widget* onPage(Widget* widget, TabControl* tabs, int page, const char* name, const QRect& rect,
               TabControl::Anchor anchor = TabControl::Anchor::Fixed)
{
    tabs->place(page, named(widget, name), rect, anchor);
    return widget;
}

QFrame* horizontalLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* transparentLabel(const QString& caption, const QColor& colour = QColor())
{
    auto* label = new QLabel(caption);
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

// The width a control's caption needs in its font; 0 for a control without one.
int captionWidth(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() ? 0 : metrics.horizontalAdvance(label->text()) + 2 * label->frameWidth();
    if (const auto* box = qobject_cast<const QCheckBox*>(widget))
        return box->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return metrics.horizontalAdvance(button->text()) + 8;
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return metrics.horizontalAdvance(group->title()) + 16;
    return 0;
}

// The catalogue's places were measured for the Chinese captions; a longer
// translated caption widens its control instead of being clipped.
void widenForCaptions(const QList<TabControl*>& tabs, const QList<QGroupBox*>& groups)
{
    for (TabControl* tab : tabs)
        tab->widenPlacements(captionWidth);
    for (QGroupBox* group : groups)
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (const int needed = captionWidth(child); needed > child->width())
                child->resize(needed, child->height());
}

}  // namespace

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);
    // The catalogue's size is the smallest; a larger window grows the previews.
    client->setMinimumSize(kClientWidth, kClientHeight);
    client->resize(kClientWidth, kClientHeight);
    client->installEventFilter(this);
    setCentralWidget(client);
    MainControls& c = controls_;

    c.outerTabs = at(new TabControl({tr("编辑画面"), tr("更换画面")}), client, "选择夹2", QRect(4, 7, 732, 468));
    c.editPicture =
        onPage(new PictureBox, c.outerTabs, 0, "编辑画面_图片框", QRect(7, 27, 502, 432), TabControl::Anchor::Grow);
    c.editTabs = onPage(new TabControl({tr("编辑"), tr("设置")}), c.outerTabs, 0, "选择夹1", QRect(515, 27, 210, 432),
                        TabControl::Anchor::FollowRight);
    c.replacePicture =
        onPage(new PictureBox, c.outerTabs, 1, "更换画面_图片框", QRect(7, 27, 502, 432), TabControl::Anchor::Grow);
    c.replaceTabs = onPage(new TabControl({tr("文件"), tr("设置")}), c.outerTabs, 1, "选择夹3",
                           QRect(515, 27, 210, 432), TabControl::Anchor::FollowRight);

    buildEditPage();
    const QList<QGroupBox*> settingsGroups = buildEditSettingsPage();
    buildReplaceFilesPage();
    buildReplaceSettingsPage();
    buildWindowFrame(client);
    // The Chinese captions keep the catalogue's places exactly.
    if (installedLanguage() != Language::Chinese)
        widenForCaptions({c.editTabs, c.replaceTabs}, settingsGroups + QList<QGroupBox*>{c.compressionGroup});
}

// 选择夹1, page 0 "编辑": the edit list and the compression slider.
void MainWindow::buildEditPage()
{
    MainControls& c = controls_;
    TabControl* edit = c.editTabs;
    c.typedName = onPage(new QLineEdit, edit, 0, "输入编辑框", QRect(8, 29, 192, 21));
    c.editList = onPage(new CheckListBox, edit, 0, "编辑画面_列表框", QRect(8, 53, 192, 230));
    c.selectAll = onPage(new QCheckBox(tr("全选")), edit, 0, "全选_选择框", QRect(10, 287, 44, 17));
    c.editResultPreview = onPage(new QCheckBox(editResultPreviewToggleCaption()), edit, 0, "editResultPreviewCheck",
                                 QRect(96, 287, 104, 17));
    onPage(horizontalLine(), edit, 0, "外形框2", QRect(8, 308, 193, 1));
    c.compressionGroup = onPage(new QGroupBox(tr("压缩值 [10]")), edit, 0, "压缩值_分组框", QRect(9, 320, 193, 64));
    c.compressionSlider = at(new QSlider(Qt::Horizontal), c.compressionGroup, "编辑_滑块条", QRect(5, 21, 181, 32));
    c.compressionSlider->setRange(1, 30);
    c.compressionSlider->setValue(10);
    c.compressionSlider->setTickPosition(QSlider::TicksBelow);
    c.editButton = onPage(new QPushButton(tr("编 辑")), edit, 0, "编辑_按钮", QRect(65, 395, 60, 24));
    c.saveAsButton = onPage(new QPushButton(tr("另存为...")), edit, 0, "另存为_按钮", QRect(132, 395, 70, 24));
}

// 选择夹1, page 1 "设置": the array name and the save folder; returns their groups.
QList<QGroupBox*> MainWindow::buildEditSettingsPage()
{
    MainControls& c = controls_;
    TabControl* edit = c.editTabs;
    auto* arrayGroup = onPage(new QGroupBox(tr("写出文件-数组名")), edit, 1, "文件类型_分组框", QRect(8, 33, 195, 68));
    at(new QLabel(tr("数组名：")), arrayGroup, "数组名_标签", QRect(22, 20, 47, 32));
    c.arrayName = at(new QLineEdit(QStringLiteral("DVDTitle []")), arrayGroup, "数组名_编辑框", QRect(78, 26, 100, 22));
    {
        QPalette palette = c.arrayName->palette();
        palette.setColor(QPalette::Text, Qt::red);
        c.arrayName->setPalette(palette);
    }
    auto* saveGroup = onPage(new QGroupBox(tr("Title文件路径")), edit, 1, "保存文件_分组框", QRect(8, 108, 195, 67));
    c.saveFolderLabel = at(new QLabel, saveGroup, "保存文件_标签", QRect(9, 26, 152, 24));
    c.saveFolderLabel->setFrameShape(QFrame::StyledPanel);
    c.saveFolderLabel->setFrameShadow(QFrame::Sunken);
    c.saveFolderLabel->setTextFormat(Qt::PlainText);
    c.browseButton = at(new QPushButton(QStringLiteral("…")), saveGroup, "浏览按钮", QRect(163, 25, 24, 24));
    c.storeSettingsButton = onPage(new QPushButton(tr("确定")), edit, 1, "编辑设置_确定", QRect(139, 183, 64, 24));
    return {arrayGroup, saveGroup};
}

// 选择夹3, page 0 "文件": the picture and firmware lists and the two commands.
void MainWindow::buildReplaceFilesPage()
{
    MainControls& c = controls_;
    TabControl* replace = c.replaceTabs;
    onPage(new QLabel(tr("画面文件列表")), replace, 0, "标签3", QRect(8, 22, 79, 16));
    c.replaceList = onPage(new CheckListBox, replace, 0, "换画面_列表框", QRect(8, 38, 192, 160));
    onPage(new QLabel(tr("BIN文件列表")), replace, 0, "标签4", QRect(9, 198, 79, 16));
    c.binList = onPage(new CheckListBox, replace, 0, "BIN_列表框", QRect(9, 214, 192, 183));
    // Beside the two list captions: whether a picture shows as the player
    // would show it after replacement, and the TV's safe areas over a logo.
    c.resultPreview =
        onPage(new QCheckBox(resultPreviewToggleCaption()), replace, 0, "resultPreviewCheck", QRect(96, 21, 104, 17));
    c.resultPreview->setChecked(true);
    c.safeArea = onPage(new QCheckBox(safeAreaToggleCaption()), replace, 0, "safeAreaCheck", QRect(96, 198, 104, 16));
    c.binList->setItemDelegate(
        new FirmwareEntryDelegate(programFile(workspace_.folder, kNewFirmwareFolder), c.binList));
    // Its entries show the name first: a long folder after it is cut at the end.
    c.binList->setTextElideMode(Qt::ElideRight);
    c.extractButton = onPage(new QPushButton(tr("取画面")), replace, 0, "取画面_按钮", QRect(46, 401, 72, 24));
    c.replaceButton = onPage(new QPushButton(tr("换画面")), replace, 0, "换画面_按钮", QRect(127, 401, 72, 24));
}

// 选择夹3, page 1 "设置": what extraction writes and how pictures are fitted.
void MainWindow::buildReplaceSettingsPage()
{
    MainControls& c = controls_;
    TabControl* replace = c.replaceTabs;
    const QColor headingBlue(0, 0, 255);
    onPage(transparentLabel(tr("将读取的画面写出为："), headingBlue), replace, 1, "透明标签5", QRect(8, 30, 115, 16));
    c.writeCArray =
        onPage(new QCheckBox(QStringLiteral("Lumvo.c")), replace, 1, "写出为C_选择框", QRect(35, 58, 72, 16));
    c.writeCArray->setChecked(true);
    c.writeMpg =
        onPage(new QCheckBox(QStringLiteral("Lumvo.mpg")), replace, 1, "写出为MPG_选择框", QRect(35, 80, 80, 23));
    c.writeMpg->setChecked(true);
    // Less room between box and caption, so "Lumvo.mpg" fits its 80 pixels.
    for (QCheckBox* box : {c.writeCArray, c.writeMpg})
        box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    onPage(horizontalLine(), replace, 1, "外形框4", QRect(9, 116, 188, 1));
    onPage(transparentLabel(tr("自动更换设置："), headingBlue), replace, 1, "透明标签3", QRect(8, 129, 115, 16));
    onPage(transparentLabel(tr("最小值：")), replace, 1, "透明标签1", QRect(25, 155, 48, 24));
    c.minimumScale = onPage(
        new SteppedEdit(kMinimumScaleRange.stepLowest, kMinimumScaleRange.stepHighest, kMinimumScaleRange.initial),
        replace, 1, "最小值_编辑框", QRect(89, 157, 72, 22));
    onPage(transparentLabel(tr("最大值：")), replace, 1, "透明标签2", QRect(25, 186, 48, 24));
    c.maximumTrials = onPage(
        new SteppedEdit(kMaximumTrialsRange.stepLowest, kMaximumTrialsRange.stepHighest, kMaximumTrialsRange.initial),
        replace, 1, "最大值_编辑框", QRect(89, 189, 72, 22));
    onPage(horizontalLine(), replace, 1, "外形框5", QRect(9, 230, 188, 1));
    // Below the catalogue's controls: how a picture is matched to the stock logo and fitted.
    onPage(transparentLabel(tr("画面匹配设置："), headingBlue), replace, 1, "stockHeading", QRect(8, 243, 115, 16));
    c.matchStock =
        onPage(new QCheckBox(tr("按原画面尺寸缩放")), replace, 1, "matchStockCheckBox", QRect(25, 268, 170, 18));
    onPage(transparentLabel(tr("方式：")), replace, 1, "stockFitLabel", QRect(25, 296, 48, 24));
    c.stockFit = onPage(new QComboBox, replace, 1, "stockFitComboBox", QRect(89, 297, 108, 22));
    c.stockFit->addItems({tr("保持比例加黑边"), tr("填满并裁切"), tr("拉伸")});
    c.exactBudget =
        onPage(new QCheckBox(tr("精确填满原画面空间")), replace, 1, "exactBudgetCheckBox", QRect(25, 330, 170, 18));
    c.softenToFit =
        onPage(new QCheckBox(tr("放不下时柔化画面")), replace, 1, "softenToFitCheckBox", QRect(25, 354, 170, 18));
    // A firmware holding several stills: which one extraction, preview and
    // replacement take (1, the first, is the logo as specified).
    onPage(transparentLabel(tr("画面序号：")), replace, 1, "logoNumberLabel", QRect(25, 380, 64, 24));
    c.logoNumber = onPage(new QSpinBox, replace, 1, "logoNumberSpinBox", QRect(89, 381, 72, 22));
    c.logoNumber->setRange(1, 99);
    c.logoNumber->setValue(1);
}

// Directly on the window: the busy panel above the tabs, the progress bar, the status bar.
void MainWindow::buildWindowFrame(QWidget* client)
{
    MainControls& c = controls_;
    c.busyPanel = new BusyPanel(client);
    c.progressBar = at(new QProgressBar, client, "进度条1", QRect(523, 481, 213, 18));
    c.progressBar->setRange(0, 100);
    c.progressBar->setValue(0);
    c.progressBar->setTextVisible(false);
    c.statusBar =
        at(new StatusBar({250, 120, 100, 50, 0}, {StatusBar::tr(" 文 件："), StatusBar::tr(" 尺 寸："),
                                                  StatusBar::tr(" 大 小："), StatusBar::tr(" 状 态"), QString()}),
           client, "状态条1", QRect(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight));
    c.busyPanel->raise();
}

void MainWindow::layoutForClientSize(const QSize& clientSize)
{
    const MainControls& c = controls_;
    const QSize extra(qMax(0, clientSize.width() - kClientWidth), qMax(0, clientSize.height() - kClientHeight));
    c.outerTabs->setGeometry(QRect(4, 7, 732, 468).adjusted(0, 0, extra.width(), extra.height()));
    c.outerTabs->setExtraSize(extra);
    c.statusBar->setGeometry(0, kClientHeight - kStatusBarHeight + extra.height(), kClientWidth + extra.width(),
                             kStatusBarHeight);
    // The busy panel stays centred over the previews.
    c.busyPanel->move(64 + extra.width() / 2, 147 + extra.height() / 2);
    placeProgressBar();
}

}  // namespace lumvo::ui
