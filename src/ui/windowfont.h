// The font of the windows: the classic Chinese UI face at a fixed pixel size,
// falling back to a CJK font that the system has (fonts-wqy-microhei on
// Debian), so that captions fit the catalogue's control sizes.
#pragma once

#include <QFont>

namespace lumvo::ui {

QFont windowFont(int pixelSize, bool bold = false);

}  // namespace lumvo::ui
