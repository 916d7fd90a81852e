// The replace page's controls at their catalogue places, the events they
// run, the page's entry, the logo previews' toggles, and firmware dropped
// on the window.
#include "ui/replacepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>

#include "engine/filebytes.h"
#include "engine/folderscan.h"
#include "engine/programfiles.h"
#include "jobs/logoencoding.h"
#include "ui/batchguard.h"
#include "ui/catalogueplaces.h"
#include "ui/failuretext.h"
#include "ui/jobmessages.h"
#include "ui/listscan.h"
#include "ui/logopreviews.h"
#include "ui/previewtexts.h"
#include "ui/steppededit.h"
#include "ui/windowframe.h"
#include "widgets/checklistbox.h"
#include "widgets/firmwareentrydelegate.h"
#include "widgets/listentries.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::jobs;

namespace lumvo::ui {

ReplacePage::ReplacePage(WindowFrame& frame, TabControl* pages, int page,
                         std::function<std::optional<QByteArray>()> arrayDeclarator)
    : frame_(frame)
    , controls_(build(frame, pages, page))
    , pictureList_(frame, controls_.replaceList, controls_.replacePicture,
                   programFile(frame.workspace().folder, QStringLiteral("H_list.ini")))
    , arrayDeclarator_(std::move(arrayDeclarator))
{
    loadLogoFittingSettings();
}

ReplacePageControls ReplacePage::build(WindowFrame& frame, TabControl* pages, int page)
{
    ReplacePageControls c;
    c.replacePicture =
        onPage(new PictureBox, pages, page, "更换画面_图片框", QRect(7, 27, 502, 432), CatalogueLayout::kGrows);
    c.replaceTabs = onPage(new TabControl({tr("文件"), tr("设置")}, kPanelSize), pages, page, "选择夹3", kPanelPlace,
                           CatalogueLayout::kBesideGrowing);
    buildFilesPage(c, programFile(frame.workspace().folder, kNewFirmwareFolder));
    buildSettingsPage(c);
    widenForCaptions(c.replaceTabs, {});
    return c;
}

// 选择夹3, page 0 "文件": the picture and firmware lists and the two
// commands. The lists share the height a larger window gives.
void ReplacePage::buildFilesPage(ReplacePageControls& c, const QString& newFirmwareFolder)
{
    TabControl* replace = c.replaceTabs;
    onPage(new QLabel(tr("画面文件列表")), replace, 0, "标签3", QRect(8, 22, 79, 16));
    c.replaceList =
        onPage(new CheckListBox, replace, 0, "换画面_列表框", QRect(8, 38, 192, 160), CatalogueLayout::kGrowsDownHalf);
    onPage(new QLabel(tr("BIN文件列表")), replace, 0, "标签4", QRect(9, 198, 79, 16), CatalogueLayout::kFollowsHalf);
    c.binList =
        onPage(new CheckListBox, replace, 0, "BIN_列表框", QRect(9, 214, 192, 183), CatalogueLayout::kLowerHalf);
    // Beside the two list captions: whether a picture shows as the player
    // would show it after replacement, and the TV's safe areas over a logo.
    c.resultPreview =
        onPage(new QCheckBox(resultPreviewToggleCaption()), replace, 0, "resultPreviewCheck", QRect(96, 21, 104, 17));
    c.resultPreview->setChecked(true);
    c.safeArea = onPage(new QCheckBox(safeAreaToggleCaption()), replace, 0, "safeAreaCheck", QRect(96, 198, 104, 16),
                        CatalogueLayout::kFollowsHalf);
    c.binList->setItemDelegate(new FirmwareEntryDelegate(newFirmwareFolder, c.binList));
    // Its entries show the name first: a long folder after it is cut at the end.
    c.binList->setTextElideMode(Qt::ElideRight);
    c.extractButton = onPage(new QPushButton(tr("取画面")), replace, 0, "取画面_按钮", QRect(46, 401, 72, 24),
                             CatalogueLayout::kFollowsBottom);
    c.replaceButton = onPage(new QPushButton(tr("换画面")), replace, 0, "换画面_按钮", QRect(127, 401, 72, 24),
                             CatalogueLayout::kFollowsBottom);
}

// 选择夹3, page 1 "设置": what extraction writes and how pictures are fitted.
void ReplacePage::buildSettingsPage(ReplacePageControls& c)
{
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
    // replacement take (1, the first, is the boot logo).
    onPage(transparentLabel(tr("画面序号：")), replace, 1, "logoNumberLabel", QRect(25, 380, 64, 24));
    c.logoNumber = onPage(new QSpinBox, replace, 1, "logoNumberSpinBox", QRect(89, 381, 72, 22));
    c.logoNumber->setRange(1, 99);
    c.logoNumber->setValue(1);
}

void ReplacePage::bindEvents(LogoPreviews& previews)
{
    previews_ = &previews;
    pictureList_.setPreviews(&previews);
    const ReplacePageControls& c = controls_;
    connect(c.replaceList, &CheckListBox::userSelectionChanged, this, [this] { pictureList_.showSelected(); });
    connect(c.extractButton, &QPushButton::clicked, this, &ReplacePage::onExtractLogo);
    connect(c.replaceButton, &QPushButton::clicked, this, &ReplacePage::onReplaceLogo);
    // The fitting settings shown as Lumvo.ini holds them; only the user's changes store them.
    connect(c.matchStock, &QCheckBox::clicked, this, &ReplacePage::storeLogoFittingSettings);
    connect(c.stockFit, &QComboBox::activated, this, &ReplacePage::storeLogoFittingSettings);
    connect(c.exactBudget, &QCheckBox::clicked, this, &ReplacePage::storeLogoFittingSettings);
    connect(c.softenToFit, &QCheckBox::clicked, this, &ReplacePage::storeLogoFittingSettings);
    // The previews of our extension: a selected firmware's logo, the encoded
    // result of the current picture and their toggles.
    connect(c.binList, &CheckListBox::userSelectionChanged, this, &ReplacePage::onFirmwareSelected);
    // The current picture again, then its result when the toggle is on.
    connect(c.resultPreview, &QCheckBox::toggled, this, [this] {
        if (!frame_.batchRunning())
            pictureList_.showAgain();
    });
    connect(c.safeArea, &QCheckBox::toggled, this, [this] { previews_->safeAreaToggled(); });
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
        if (!frame_.batchRunning())
            previews_->logoNumberChanged();
    });
}

void ReplacePage::startUp()
{
    pictureList_.loadSavedList();
}

void ReplacePage::enter()
{
    const BatchGuard guard(frame_);
    const ReplacePageControls& c = controls_;
    // H_list.ini is otherwise written only at the end of a run: the list's
    // entries go there first so the reload below gives them back, and the
    // check marks of entries still listed are put back afterwards.
    pictureList_.save();
    const QSet<QByteArray> checkedPictures = checkedEntryBytes(*c.replaceList);
    const QSet<QByteArray> checkedFirmwares = checkedEntryBytes(*c.binList);
    c.replaceList->clearEntries();
    c.binList->clearEntries();
    pictureList_.load(pictureList_.listFile());
    QString programFolder = frame_.workspace().folder;
    scanFolderIntoList(this, frame_.batchWorkspace().stop, programFolder, QString::fromLatin1(kFirmwarePatterns),
                       c.binList);
    checkEntries(*c.replaceList, checkedPictures);
    checkEntries(*c.binList, checkedFirmwares);
}

LogoEncodingSettings ReplacePage::logoEncodingSettings() const
{
    LogoEncodingSettings settings;
    static_cast<FittingChoices&>(settings) = fittingChoices();
    return settings;
}

void ReplacePage::markLoadedFirmware()
{
    auto* delegate = qobject_cast<FirmwareEntryDelegate*>(controls_.binList->itemDelegate());
    if (!delegate)
        return;
    delegate->setLoadedFirmware(state_.extraction ? state_.extraction->firmwarePath : QString());
    controls_.binList->viewport()->update();
}

void ReplacePage::onFirmwareSelected()
{
    if (!frame_.batchRunning())
        previews_->showCurrentFirmwareLogo();
}

std::optional<QString> ReplacePage::takeDroppedFirmware(const QString& path, QStringList& refused)
{
    const QString& folder = frame_.workspace().folder;
    const QString binFolder = programFile(folder, kFirmwareFolder);
    const QString target = QDir(binFolder).filePath(QFileInfo(path).fileName());
    const QFileInfo source(path);
    // A file already below D is listed where it is.
    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    if (source.canonicalFilePath().startsWith(root))
        return source.absoluteFilePath();
    if (QFileInfo::exists(target)) {
        refused << tr("“%1”：BIN目录中已有同名文件").arg(path);
        return std::nullopt;
    }
    // Copied whole or not at all: a half-copied image must never be listed.
    const FileBytes image = readFileBytes(path);
    Failure failure = image.failure;
    if (!failure && !QDir().mkpath(binFolder))
        failure = {FailureKind::CannotWrite, binFolder, {}};
    if (!failure)
        failure = writeFileAtomically(target, image.bytes).failure;
    if (failure) {
        refused << tr("“%1”：无法复制到BIN目录（%2）").arg(path, failureText(failure));
        return std::nullopt;
    }
    return target;
}

void ReplacePage::selectFirmware(const QString& path)
{
    const QString entry = QDir::toNativeSeparators(path);
    CheckListBox* list = controls_.binList;
    int index = -1;
    for (int row = 0; row < list->entryCount() && index < 0; ++row)
        if (list->entryText(row) == entry)
            index = row;
    if (index < 0)
        index = addEntryBytes(*list, entry.toLocal8Bit());
    list->setCurrentIndexQuietly(index);
}

}  // namespace lumvo::ui
