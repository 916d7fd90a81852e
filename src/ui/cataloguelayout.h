// A layout that puts each control at its catalogue rectangle while the
// window has its first size, and shares out any size beyond it: each control
// says which part of the extra width and height moves it and which part
// grows it. The previews grow with the window, the panels beside them move
// along and grow in height, and the lists in them take that height.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <functional>

namespace lumvo::ui {

// How a control follows a window larger than its first size: the parts of
// the extra width (X) and height (Y) by which its near edges move and by
// which it grows, as shares from 0 to 1.
struct PlacementFollow {
    double moveX = 0;
    double moveY = 0;
    double growX = 0;
    double growY = 0;
};

class CatalogueLayout : public QLayout {
public:
    using Follow = PlacementFollow;
    static constexpr Follow kStays{};
    static constexpr Follow kGrows{0, 0, 1, 1};
    // Beside a growing preview: moves right and grows in height.
    static constexpr Follow kBesideGrowing{1, 0, 0, 1};
    static constexpr Follow kGrowsDown{0, 0, 0, 1};
    static constexpr Follow kFollowsBottom{0, 1, 0, 0};
    static constexpr Follow kAlongBottom{0, 1, 1, 0};
    static constexpr Follow kCentred{0.5, 0.5, 0, 0};
    // Two lists one above the other share the extra height.
    static constexpr Follow kGrowsDownHalf{0, 0, 0, 0.5};
    static constexpr Follow kFollowsHalf{0, 0.5, 0, 0};
    static constexpr Follow kLowerHalf{0, 0.5, 0, 0.5};

    // parent: the widget whose controls this lays out. measuredFrom: the
    // widget the catalogue's rectangles are measured from (parent itself, or
    // a tab control whose page parent is), at its first size firstSize.
    CatalogueLayout(QWidget* parent, QWidget* measuredFrom, QSize firstSize);
    ~CatalogueLayout() override;

    // Makes widget a child of the parent at `rect`, following as told.
    void place(QWidget* widget, const QRect& rect, Follow follow = kStays);
    // Widens each control's rectangle to at least neededWidth(control),
    // keeping its left edge (a caption longer than its place).
    void widenPlacements(const std::function<int(const QWidget*)>& neededWidth);

    // QLayout
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placement {
        QLayoutItem* item;
        QRect rect;
        Follow follow;
    };
    QList<Placement> placements_;
    QWidget* measuredFrom_;
    QSize firstSize_;
};

}  // namespace lumvo::ui
