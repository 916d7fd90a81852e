/*
 * Keeps the base delegate's size hint but caps its width at the item view's viewport width, so
 * entries elide instead of widening the list.
 */
#include "widgets/entrydelegate.h"

#include <QAbstractItemView>

#include <algorithm>

namespace lumvo::widgets {

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        size.setWidth(std::min(size.width(), view->viewport()->width()));
    return size;
}

}  // namespace lumvo::widgets
