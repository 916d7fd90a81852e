// The program icon, drawn in code: a DVD disc with a small picture frame on it.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace lumvo::ui {

QPixmap programIconPixmap(int size);
QIcon programIcon();

}  // namespace lumvo::ui
