/*
 * Builds the plain controls the pages share and, outside Chinese, widens controls whose captions
 * do not fit their catalogue places. captionWidth measures a caption by widget kind;
 * widenForCaptions applies it to tab-page placements through the layout, and resizes group box
 * children directly.
 */
#include "ui/catalogueplaces.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "app/language.h"

namespace lumvo::ui {

namespace {

// The width a control's caption needs in its font; 0 for a control without one.
int captionWidth(const QWidget* widget)
{
    // Measured in the widget's own font, so a bold or larger caption gets its true width.
    const QFontMetrics metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() ? 0 : metrics.horizontalAdvance(label->text()) + 2 * label->frameWidth();
    if (const auto* box = qobject_cast<const QCheckBox*>(widget))
        return box->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return metrics.horizontalAdvance(button->text()) + 8;
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return metrics.horizontalAdvance(group->title()) + 16;
    // Other kinds give 0; both callers keep the larger width, so nothing ever shrinks.
    return 0;
}

}  // namespace

QFrame* horizontalLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* transparentLabel(const QString& caption, const QColor& colour)
{
    auto* label = new QLabel(caption);
    // The page behind shows through the label.
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

void widenForCaptions(TabControl* tabs, const QList<QGroupBox*>& groups)
{
    // The Chinese captions keep the catalogue's places exactly.
    if (app::installedLanguage() == app::Language::Chinese)
        return;
    // Tab-page rectangles are widened in the layout, so the wider place survives later resizes;
    // group box children are not in it and are resized once below.
    tabs->widenPlacements(captionWidth);
    for (QGroupBox* group : groups)
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (const int needed = captionWidth(child); needed > child->width())
                child->resize(needed, child->height());
}

}  // namespace lumvo::ui
