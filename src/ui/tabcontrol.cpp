// Tab control with catalogue placements: each placed control keeps its
// position relative to the tab control whatever the tab bar's height.
#include "ui/tabcontrol.h"

#include <QTabBar>

namespace lumvo::ui {

TabControl::TabControl(const QStringList& pageCaptions, QWidget* parent)
    : QTabWidget(parent)
{
    // The catalogue puts controls 22 pixels below the tab control's top edge,
    // under a tab bar about 20 pixels high; a taller bar would cover them.
    tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 18px; }"));
    for (const QString& caption : pageCaptions)
        addTab(new QWidget(this), caption);
    connect(this, &QTabWidget::currentChanged, this, [this] { applyPlacements(); });
}

void TabControl::place(int page, QWidget* widget, const QRect& rect, Anchor anchor)
{
    widget->setParent(this->widget(page));
    placements_.insert(widget, Placement{page, rect, anchor});
    applyPlacements();
}

void TabControl::widenPlacements(const std::function<int(const QWidget*)>& neededWidth)
{
    for (auto it = placements_.begin(); it != placements_.end(); ++it)
        it->rect.setWidth(qMax(it->rect.width(), neededWidth(it.key())));
    applyPlacements();
}

void TabControl::setExtraSize(const QSize& extra)
{
    extra_ = extra;
    applyPlacements();
}

void TabControl::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    applyPlacements();
}

void TabControl::resizeEvent(QResizeEvent* event)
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
        QRect rect = it->rect;
        if (it->anchor == Anchor::Grow)
            rect.adjust(0, 0, extra_.width(), extra_.height());
        else if (it->anchor == Anchor::FollowRight)
            rect.translate(extra_.width(), 0);
        it.key()->setGeometry(rect.translated(-pageOrigin));
    }
}

}  // namespace lumvo::ui
