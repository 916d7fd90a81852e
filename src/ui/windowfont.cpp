// The controls were sized for 宋体 at 12 pixels, whose Latin letters are
// narrow; a wide Latin face such as DejaVu Sans clips captions like
// "Lumvo.mpg", so the fallbacks are CJK fonts with narrow Latin letters.
#include "ui/windowfont.h"

#include <QStringList>

namespace lumvo::ui {

QFont windowFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace lumvo::ui
