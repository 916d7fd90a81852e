// A tab control whose pages hold controls at fixed positions measured from
// the tab control's own top-left corner (tab bar included), as the window
// catalogue gives them; QTabWidget itself measures from the page's corner.
#pragma once

#include <QHash>
#include <QRect>
#include <QTabWidget>

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    TabControl(const QStringList& pageCaptions, QWidget* parent = nullptr);

    // Puts widget on page `page` at `rect`, given relative to this tab control.
    void place(int page, QWidget* widget, const QRect& rect);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPlacements();

    struct Placement {
        int page;
        QRect rect;
    };
    QHash<QWidget*, Placement> placements_;
};
