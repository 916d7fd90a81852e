// How a check-list box draws its entries: no wider than the list, so that a
// long path is elided in the middle (the list's text elide mode) and the
// file name at its end stays visible, instead of the list scrolling
// sideways and cutting the name off.
#pragma once

#include <QStyledItemDelegate>

namespace lumvo::widgets {

class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace lumvo::widgets
