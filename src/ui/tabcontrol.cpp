#include "ui/tabcontrol.h"

TabControl::TabControl(const QStringList &pageCaptions, QWidget *parent)
    : QTabWidget(parent)
{
    for (const QString &caption : pageCaptions)
        addTab(new QWidget(this), caption);
    connect(this, &QTabWidget::currentChanged, this, [this] { applyPlacements(); });
}

void TabControl::place(int page, QWidget *widget, const QRect &rect)
{
    widget->setParent(this->widget(page));
    placements_.insert(widget, Placement{page, rect});
    applyPlacements();
}

void TabControl::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    applyPlacements();
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    applyPlacements();
}

void TabControl::applyPlacements()
{
    for (auto it = placements_.cbegin(); it != placements_.cend(); ++it) {
        // Every page shares the current page's rectangle, whose origin inside
        // the tab control is known only once the tab bar is laid out.
        const QPoint pageOrigin = currentWidget()->mapTo(this, QPoint(0, 0));
        it.key()->setGeometry(it->rect.translated(-pageOrigin));
    }
}
