// A tab control whose pages hold controls at fixed positions measured from
// the tab control's own top-left corner (tab bar included), as the window
// catalogue gives them; QTabWidget itself measures from the page's corner.
#pragma once

#include <QHash>
#include <QRect>
#include <QTabWidget>

#include <functional>

namespace lumvo::ui {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    TabControl(const QStringList& pageCaptions, QWidget* parent = nullptr);

    // How a placed control follows when the window grows past its first size.
    enum class Anchor {
        Fixed,        // keeps its rectangle
        Grow,         // grows by the extra width and height (the previews)
        FollowRight,  // moves right by the extra width (the panels beside the previews)
    };

    // Puts widget on page `page` at `rect`, given relative to this tab control
    // at its first size.
    void place(int page, QWidget* widget, const QRect& rect, Anchor anchor = Anchor::Fixed);
    // Widens each placed control to at least neededWidth(control), keeping
    // its left edge (a caption longer than its place).
    void widenPlacements(const std::function<int(const QWidget*)>& neededWidth);
    // How much larger than its first size the tab control now is.
    void setExtraSize(const QSize& extra);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPlacements();

    struct Placement {
        int page;
        QRect rect;
        Anchor anchor;
    };
    QHash<QWidget*, Placement> placements_;
    QSize extra_;
};

}  // namespace lumvo::ui
