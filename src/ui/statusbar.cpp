// Status bar parts as sunken labels side by side; the geometry of each part
// is computed from the fixed widths so the progress bar can be placed in one.
#include "ui/statusbar.h"

#include <QLabel>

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

void StatusBar::setPartText(int index, const QString& text)
{
    if (index >= 0 && index < parts_.size())
        parts_[index]->setText(text);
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
    for (int i = 0; i < parts_.size(); ++i)
        parts_[i]->setGeometry(partLeft(i), 0, partWidth(i), height());
}
