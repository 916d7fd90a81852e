// Frames of the busy panel's animation, drawn in code: a ring of twelve dots
// whose bright dot moves one step per frame.
#pragma once

#include <QList>
#include <QPixmap>

namespace lumvo::app {

QList<QPixmap> busyAnimationFrames(int size = 42, int frameCount = 12);

}  // namespace lumvo::app
