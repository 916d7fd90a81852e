// A tab control whose pages hold controls at the catalogue's positions,
// measured from the tab control's own top-left corner (tab bar included);
// QTabWidget itself measures from the page's corner. Each page is laid out
// by a CatalogueLayout.
#pragma once

#include <QTabWidget>

#include <functional>

#include "ui/cataloguelayout.h"

namespace lumvo::ui {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    // firstSize: the tab control's size at the window's first size.
    TabControl(const QStringList& pageCaptions, QSize firstSize, QWidget* parent = nullptr);

    // Puts widget on page `page` at `rect`, given relative to this tab control
    // at its first size, following a larger tab control as told.
    void place(int page, QWidget* widget, const QRect& rect, CatalogueLayout::Follow follow = CatalogueLayout::kStays);
    // Widens each placed control to at least neededWidth(control), keeping
    // its left edge (a caption longer than its place).
    void widenPlacements(const std::function<int(const QWidget*)>& neededWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CatalogueLayout* pageLayout(int page) const;
    // Every page shares the current page's rectangle, whose origin inside
    // the tab control is known only once the tab bar is laid out; the pages
    // not shown are laid out as well, so each control always has its place.
    void layOutPages();
};

}  // namespace lumvo::ui
