// Draws the program icon at any size with QPainter, so every size is sharp
// and no image file ships with the program.
#include "ui/programicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace lumvo::ui {

QPixmap programIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(size * 0.04, size * 0.04, size * 0.92, size * 0.92);

    // The disc: a silver face with a rainbow sheen and a hole in the middle.
    QRadialGradient face(disc.center(), disc.width() / 2);
    face.setColorAt(0.0, QColor(235, 238, 245));
    face.setColorAt(0.55, QColor(180, 200, 235));
    face.setColorAt(0.8, QColor(210, 180, 230));
    face.setColorAt(1.0, QColor(150, 160, 190));
    painter.setPen(QPen(QColor(70, 80, 110), size / 32.0 + 0.5));
    painter.setBrush(face);
    painter.drawEllipse(disc);
    painter.setBrush(QColor(250, 250, 252));
    painter.drawEllipse(disc.center(), size * 0.1, size * 0.1);

    // The picture frame: the logo being swapped in.
    const QRectF frame(size * 0.5, size * 0.5, size * 0.46, size * 0.42);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(60, 130, 230));
    sky.setColorAt(1, QColor(140, 200, 255));
    painter.setPen(QPen(QColor(30, 40, 70), size / 32.0 + 0.5));
    painter.setBrush(sky);
    painter.drawRect(frame);
    QPolygonF hill;
    hill << QPointF(frame.left(), frame.bottom())
         << QPointF(frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.45)
         << QPointF(frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.7)
         << QPointF(frame.right(), frame.top() + frame.height() * 0.5) << QPointF(frame.right(), frame.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 150, 70));
    painter.drawPolygon(hill);
    painter.setBrush(QColor(255, 210, 40));
    painter.drawEllipse(QPointF(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.28), size * 0.05,
                        size * 0.05);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 256})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}

}  // namespace lumvo::ui
