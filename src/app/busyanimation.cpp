/*
 * Draws frameCount transparent square pixmaps. Each one holds a ring of frameCount dots around the
 * centre. In frame f, dot f is opaque and drawn 1.3 times larger, and the dots before it fade with
 * their distance behind it.
 */
#include "app/busyanimation.h"

#include <QColor>
#include <QPainter>
#include <QtMath>

namespace lumvo::app {

QList<QPixmap> busyAnimationFrames(int size, int frameCount)
{
    QList<QPixmap> frames;
    const QPointF centre(size / 2.0, size / 2.0);
    const double ringRadius = size * 0.36;
    const double dotRadius = size * 0.075;
    for (int frame = 0; frame < frameCount; ++frame) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int dot = 0; dot < frameCount; ++dot) {
            // The dot `frame` is brightest; the ones behind it fade out like a tail.
            const int age = (frame - dot + frameCount) % frameCount;
            // With 12 frames, 220 / 12 is 18 in integer division, so alpha runs 255, 237, … down
            // to 57 at age 11. Above 220 frames the step is 0 and every dot is opaque.
            const int alpha = 255 - age * (220 / frameCount);
            painter.setBrush(QColor(30, 90, 200, alpha));
            // Dot 0 sits at the top, and the dots go clockwise because screen y grows downward.
            const double angle = 2 * M_PI * dot / frameCount - M_PI / 2;
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * ringRadius;
            painter.drawEllipse(at, dotRadius * (age == 0 ? 1.3 : 1.0), dotRadius * (age == 0 ? 1.3 : 1.0));
        }
        frames.append(pixmap);
    }
    return frames;
}

}  // namespace lumvo::app
