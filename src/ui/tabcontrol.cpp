#include "ui/tabcontrol.h"

#include <QTabBar>

namespace lumvo::ui {

TabControl::TabControl(const QStringList& pageCaptions, QSize firstSize, QWidget* parent)
    : QTabWidget(parent)
{
    // The catalogue puts controls 22 pixels below the tab control's top edge,
    // under a tab bar about 20 pixels high; a taller bar would cover them.
    tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 18px; }"));
    for (const QString& caption : pageCaptions) {
        auto* page = new QWidget(this);
        new CatalogueLayout(page, this, firstSize);
        addTab(page, caption);
    }
    connect(this, &QTabWidget::currentChanged, this, [this] { layOutPages(); });
}

CatalogueLayout* TabControl::pageLayout(int page) const
{
    const QWidget* pageWidget = widget(page);
    return pageWidget ? dynamic_cast<CatalogueLayout*>(pageWidget->layout()) : nullptr;
}

void TabControl::place(int page, QWidget* widget, const QRect& rect, CatalogueLayout::Follow follow)
{
    pageLayout(page)->place(widget, rect, follow);
    layOutPages();
}

void TabControl::widenPlacements(const std::function<int(const QWidget*)>& neededWidth)
{
    for (int page = 0; page < count(); ++page)
        pageLayout(page)->widenPlacements(neededWidth);
    layOutPages();
}

void TabControl::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    layOutPages();
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QTabWidget::resizeEvent(event);
    layOutPages();
}

void TabControl::layOutPages()
{
    // Nothing to lay out while the pages are being taken down.
    const QWidget* current = currentWidget();
    if (!current)
        return;
    const QRect pageRect = current->geometry();
    for (int page = 0; page < count(); ++page) {
        CatalogueLayout* layout = pageLayout(page);
        if (!layout)
            continue;
        if (widget(page)->geometry() != pageRect)
            widget(page)->setGeometry(pageRect);
        layout->setGeometry(QRect(QPoint(0, 0), pageRect.size()));
    }
}

}  // namespace lumvo::ui
