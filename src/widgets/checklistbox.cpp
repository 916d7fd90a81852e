#include "widgets/checklistbox.h"

#include <QSignalBlocker>

#include "widgets/entrydelegate.h"

namespace lumvo::widgets {

CheckListBox::CheckListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Entries are as wide as the list and long paths elided in the middle;
    // the whole path is the entry's tooltip.
    setItemDelegate(new EntryDelegate(this));
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!quiet_)
            emit userSelectionChanged();
    });
}

int CheckListBox::addEntry(const QString& text)
{
    // The entry is filled before it joins the list: an item made with the
    // list as its parent gets its text before it is inserted, and Qt then
    // searches the whole list for it, which makes filling a long list slow.
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setToolTip(text);
    addItem(item);
    return count() - 1;
}

QString CheckListBox::entryText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

bool CheckListBox::isEntryChecked(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void CheckListBox::setEntryChecked(int index, bool checked)
{
    if (QListWidgetItem* entry = item(index))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::removeEntry(int index)
{
    if (index < 0 || index >= count())
        return;
    quiet_ = true;
    delete takeItem(index);
    quiet_ = false;
}

void CheckListBox::clearEntries()
{
    quiet_ = true;
    clear();
    quiet_ = false;
}

QStringList CheckListBox::entryTexts() const
{
    QStringList texts;
    texts.reserve(count());
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

int CheckListBox::currentIndex() const
{
    return currentRow();
}

void CheckListBox::setCurrentIndexQuietly(int index)
{
    quiet_ = true;
    if (index < 0 || index >= count())
        setCurrentRow(-1);
    else
        setCurrentRow(index);
    quiet_ = false;
}

bool CheckListBox::isCurrentChecked() const
{
    return isEntryChecked(currentRow());
}

QString CheckListBox::currentEntryText() const
{
    return entryText(currentRow());
}

}  // namespace lumvo::widgets
