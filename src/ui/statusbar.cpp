// Status bar parts as sunken labels side by side; the geometry of each part
// is computed from the fixed widths so the progress bar can be placed in one.
#include "ui/statusbar.h"

#include <QFontMetrics>
#include <QLabel>

namespace lumvo::ui {

StatusBar::StatusBar(const QList<int>& widths, const QStringList& texts, QWidget* parent)
    : QFrame(parent)
    , widths_(widths)
{
    for (int i = 0; i < widths_.size(); ++i) {
        auto* part = new QLabel(i < texts.size() ? texts[i] : QString(), this);
        part->setFrameShape(QFrame::StyledPanel);
        part->setFrameShadow(QFrame::Sunken);
        part->setTextFormat(Qt::PlainText);
        parts_.append(part);
    }
    layoutParts();
}

void StatusBar::setPartText(int index, const QString& text, const QString& toolTip)
{
    if (index < 0 || index >= parts_.size())
        return;
    parts_[index]->setText(text);
    // A long text may still be read whole in the tooltip.
    parts_[index]->setToolTip(toolTip.isEmpty() ? text : toolTip);
    fitPartText(index);
}

// A text wider than its part is set in a smaller font, down to three
// quarters of the window's, so short fields such as the file size fit whole.
void StatusBar::fitPartText(int index)
{
    QLabel* part = parts_[index];
    QFont font = this->font();
    const int available = partWidth(index) - 2 * part->frameWidth() - 4;
    const qreal smallest = font.pointSizeF() * 0.75;
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(part->text()) > available)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    part->setFont(font);
}

QString StatusBar::partText(int index) const
{
    return index >= 0 && index < parts_.size() ? parts_[index]->text() : QString();
}

int StatusBar::partLeft(int index) const
{
    int left = 0;
    for (int i = 0; i < index && i < widths_.size(); ++i)
        left += widths_[i];
    return left;
}

int StatusBar::partWidth(int index) const
{
    if (index < 0 || index >= widths_.size())
        return 0;
    if (index == widths_.size() - 1)
        return qMax(0, width() - partLeft(index));
    return widths_[index];
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutParts();
}

void StatusBar::layoutParts()
{
    for (int i = 0; i < parts_.size(); ++i) {
        parts_[i]->setGeometry(partLeft(i), 0, partWidth(i), height());
        fitPartText(i);
    }
}

}  // namespace lumvo::ui
