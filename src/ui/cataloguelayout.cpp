#include "ui/cataloguelayout.h"

#include <QWidget>

#include <cmath>

namespace lumvo::ui {

namespace {

int share(double part, int extra)
{
    return int(std::floor(part * extra));
}

}  // namespace

CatalogueLayout::CatalogueLayout(QWidget* parent, QWidget* measuredFrom, QSize firstSize)
    : QLayout(parent)
    , measuredFrom_(measuredFrom)
    , firstSize_(firstSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

CatalogueLayout::~CatalogueLayout()
{
    for (const Placement& placement : std::as_const(placements_))
        delete placement.item;
}

void CatalogueLayout::place(QWidget* widget, const QRect& rect, Follow follow)
{
    addChildWidget(widget);
    placements_.append({new QWidgetItem(widget), rect, follow});
    // Placed at once, so a control of a page not shown yet has its place.
    if (QWidget* parent = parentWidget())
        setGeometry(parent->rect());
}

void CatalogueLayout::widenPlacements(const std::function<int(const QWidget*)>& neededWidth)
{
    for (Placement& placement : placements_)
        if (const QWidget* widget = placement.item->widget())
            placement.rect.setWidth(qMax(placement.rect.width(), neededWidth(widget)));
    invalidate();
}

void CatalogueLayout::addItem(QLayoutItem* item)
{
    placements_.append({item, item->geometry(), kStays});
}

int CatalogueLayout::count() const
{
    return int(placements_.size());
}

QLayoutItem* CatalogueLayout::itemAt(int index) const
{
    return index >= 0 && index < placements_.size() ? placements_[index].item : nullptr;
}

QLayoutItem* CatalogueLayout::takeAt(int index)
{
    if (index < 0 || index >= placements_.size())
        return nullptr;
    return placements_.takeAt(index).item;
}

QSize CatalogueLayout::sizeHint() const
{
    return minimumSize();
}

QSize CatalogueLayout::minimumSize() const
{
    // A tab page's size follows its tab control, which its own layout sizes.
    return measuredFrom_ == parentWidget() ? firstSize_ : QSize(0, 0);
}

void CatalogueLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // A tab page lies below its tab bar; the rectangles are measured from the tab control.
    const QPoint origin = parent == measuredFrom_ ? QPoint(0, 0) : parent->mapTo(measuredFrom_, QPoint(0, 0));
    const QSize size = parent == measuredFrom_ ? rect.size() : measuredFrom_->size();
    const int extraWidth = qMax(0, size.width() - firstSize_.width());
    const int extraHeight = qMax(0, size.height() - firstSize_.height());
    for (const Placement& placement : std::as_const(placements_)) {
        const Follow& follow = placement.follow;
        const QRect& place = placement.rect;
        const QPoint topLeft(place.left() + share(follow.moveX, extraWidth),
                             place.top() + share(follow.moveY, extraHeight));
        const QPoint bottomRight(place.right() + share(follow.moveX + follow.growX, extraWidth),
                                 place.bottom() + share(follow.moveY + follow.growY, extraHeight));
        // Set on the widget itself: a hidden control (the busy panel) keeps its place too.
        if (QWidget* widget = placement.item->widget())
            widget->setGeometry(QRect(topLeft, bottomRight).translated(-origin));
        else
            placement.item->setGeometry(QRect(topLeft, bottomRight).translated(-origin));
    }
}

}  // namespace lumvo::ui
