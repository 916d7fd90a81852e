// Putting a control at its place in the window's catalogue: its objectName,
// its container and its rectangle, plus the few plain controls (lines,
// labels) that the pages build alike.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include "ui/cataloguelayout.h"
#include "ui/tabcontrol.h"

class QFrame;
class QGroupBox;
class QLabel;
class QWidget;

namespace lumvo::ui {

// The panel beside each page's preview (选择夹1, 选择夹3), in 选择夹2.
inline constexpr QRect kPanelPlace(515, 27, 210, 432);
inline constexpr QSize kPanelSize = kPanelPlace.size();

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// A control at `rect` inside `parent`.
template <typename Widget>
Widget* at(Widget* widget, QWidget* parent, const char* name, const QRect& rect)
{
    widget->setParent(parent);
    widget->setGeometry(rect);
    return named(widget, name);
}

// A control on page `page` of a tab control, at `rect` measured from the tab
// control's corner, following a larger window as told.
template <typename Widget>
Widget* onPage(Widget* widget, TabControl* tabs, int page, const char* name, const QRect& rect,
               CatalogueLayout::Follow follow = CatalogueLayout::kStays)
{
    tabs->place(page, named(widget, name), rect, follow);
    return widget;
}

QFrame* horizontalLine();
// A label without a background of its own; an invalid colour keeps the palette's.
QLabel* transparentLabel(const QString& caption, const QColor& colour = QColor());

// The catalogue's places were measured for the Chinese captions; in another
// language a longer caption widens its control instead of being clipped.
void widenForCaptions(TabControl* tabs, const QList<QGroupBox*>& groups);

}  // namespace lumvo::ui
