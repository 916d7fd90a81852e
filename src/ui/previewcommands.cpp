// Previews of the selected picture, picture information in the status bar,
// select-all and the typed-name selection of the edit list, and the
// window's side of the logo previews (LogoPreviews makes and shows them).
#include "ui/mainwindow.h"

#include <QCheckBox>
#include <QLineEdit>

#include "app/settingsfile.h"
#include "engine/folderscan.h"
#include "engine/programfiles.h"
#include "ui/entrysearch.h"
#include "ui/logopreviews.h"
#include "ui/pictureinfo.h"
#include "ui/statusbar.h"
#include "widgets/checklistbox.h"
#include "widgets/firmwareentrydelegate.h"
#include "widgets/listentries.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::app;
using namespace lumvo::jobs;

namespace lumvo::ui {

// Runs only on a user's change of the current entry (and from the typed-name
// selection): selections made while loading, scanning or adding are quiet.
void MainWindow::showSelectedPicture(CheckListBox* list, PictureBox* pictureBox)
{
    const int current = list->currentIndex();
    // No current entry gives the empty path: an empty box and empty name.
    const QString path = list->entryText(current);
    pictureBox->setPictureBytes(current >= 0 ? readFileNamedByBytes(entryBytes(*list, current)) : QByteArray());
    state_.selectedPictureName = fileNameOfPath(path);
    showPictureInfo(path);
    // The picture as it would be encoded follows when its toggle is on.
    previews_->pictureShown(list);
}

void MainWindow::showPictureInfo(const QString& path)
{
    const PictureInfoTexts texts = pictureInfoTexts(path);
    StatusBar* statusBar = controls_.statusBar;
    statusBar->setPartText(0, texts.file);
    statusBar->setPartText(1, texts.dimensions);
    statusBar->setPartText(2, texts.size);
}

void MainWindow::onSelectAllClicked()
{
    if (batchRunning())
        return;
    const bool checked = controls_.selectAll->isChecked();
    CheckListBox* list = controls_.editList;
    const int count = list->entryCount();
    for (int index = 0; index < count; ++index)
        list->setEntryChecked(index, checked);
}

void MainWindow::onTypedNameChanged()
{
    if (batchRunning())
        return;
    const QString folder = readSetting(settingsFile(), kPictureFolderSection.toString(), kPictureFolderKey.toString());
    CheckListBox* list = controls_.editList;
    const int match = firstEntryBeginningWith(list->entryTexts(), folder + controls_.typedName->text());
    // With no match the current entry stays, and is previewed all the same.
    if (match >= 0)
        list->setCurrentIndexQuietly(match);
    showSelectedPicture(list, controls_.editPicture);
}

LogoEncodingSettings MainWindow::logoEncodingSettings() const
{
    LogoEncodingSettings settings;
    static_cast<FittingChoices&>(settings) = fittingChoices();
    return settings;
}

bool MainWindow::previewsBusy() const
{
    return previews_->busy();
}

void MainWindow::markLoadedFirmware()
{
    auto* delegate = qobject_cast<FirmwareEntryDelegate*>(controls_.binList->itemDelegate());
    if (!delegate)
        return;
    delegate->setLoadedFirmware(state_.extraction ? state_.extraction->firmwarePath : QString());
    controls_.binList->viewport()->update();
}

void MainWindow::onFirmwareSelected()
{
    if (!batchRunning())
        previews_->showCurrentFirmwareLogo();
}

void MainWindow::onResultPreviewToggled()
{
    if (batchRunning())
        return;
    // The current picture again, then its result when the toggle is on.
    if (controls_.replaceList->currentIndex() >= 0)
        showSelectedPicture(controls_.replaceList, controls_.replacePicture);
    else
        previews_->refresh(controls_.replaceList);
}

void MainWindow::onEditResultPreviewToggled()
{
    if (batchRunning())
        return;
    if (controls_.editList->currentIndex() >= 0)
        showSelectedPicture(controls_.editList, controls_.editPicture);
    else
        previews_->refresh(controls_.editList);
}

void MainWindow::onSafeAreaToggled()
{
    previews_->safeAreaToggled();
}

}  // namespace lumvo::ui
