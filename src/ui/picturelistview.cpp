#include "ui/picturelistview.h"

#include <QDir>
#include <QFile>

#include "engine/programfiles.h"
#include "ui/logopreviews.h"
#include "ui/windowframe.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"
#include "widgets/listfile.h"
#include "widgets/picturebox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

namespace lumvo::ui {

PictureListView::PictureListView(WindowFrame& frame, CheckListBox* list, PictureBox* pictureBox, QString listFile)
    : frame_(frame)
    , list_(list)
    , pictureBox_(pictureBox)
    , listFile_(std::move(listFile))
{}

void PictureListView::load(const QString& path)
{
    QList<QByteArray> entries;
    readListFile(path, entries);
    showLoaded(entries);
}

void PictureListView::loadSavedList()
{
    if (QFile::exists(listFile_))
        load(listFile_);
}

void PictureListView::showLoaded(const QList<QByteArray>& entries)
{
    list_->clearEntries();
    // The list follows the entries as they come in.
    for (const QByteArray& entry : entries)
        list_->setCurrentIndexQuietly(addEntryBytes(*list_, entry));
    // Bring the first entry into view, then make it current.
    if (list_->entryCount() > 0)
        list_->scrollToItem(list_->item(0), QAbstractItemView::PositionAtTop);
    list_->setCurrentIndexQuietly(list_->entryCount() > 0 ? 0 : -1);
    pictureBox_->setPictureBytes(entries.isEmpty() ? QByteArray() : readFileNamedByBytes(entries.constFirst()));
    save();
}

bool PictureListView::saveTo(const QString& path) const
{
    return writeListFile(path, entryBytesOfList(*list_));
}

void PictureListView::showSelected()
{
    const int current = list_->currentIndex();
    // No current entry gives the empty path: an empty box and empty name.
    const QString path = list_->currentEntryText();
    pictureBox_->setPictureBytes(current >= 0 ? readFileNamedByBytes(entryBytes(*list_, current)) : QByteArray());
    frame_.state().selectedPictureName = fileNameOfPath(path);
    frame_.showPictureInfo(path);
    // The picture as it would be encoded follows when its toggle is on.
    if (previews_)
        previews_->pictureShown(list_);
}

void PictureListView::showAgain()
{
    if (list_->currentIndex() >= 0)
        showSelected();
    else if (previews_)
        previews_->refresh(list_);
}

void PictureListView::showCurrentEntryInfo() const
{
    frame_.showPictureInfo(list_->currentEntryText());
}

void PictureListView::deleteCurrent()
{
    if (list_->currentIndex() >= 0)
        list_->removeEntry(list_->currentIndex());
    save();
}

void PictureListView::clear()
{
    list_->clearEntries();
    pictureBox_->clearPicture();
    save();
}

void PictureListView::addOpenedFile(const QString& path)
{
    addEntryBytes(*list_, path.toLocal8Bit());
    // The first entry becomes current while the box shows the added file.
    list_->setCurrentIndexQuietly(0);
    pictureBox_->setPictureBytes(readFileNamedByBytes(path.toLocal8Bit()));
}

void PictureListView::addDropped(const QString& path)
{
    const int index = addEntryBytes(*list_, QDir::toNativeSeparators(path).toLocal8Bit());
    list_->setCurrentIndexQuietly(index);
    showSelected();
    save();
}

}  // namespace lumvo::ui
