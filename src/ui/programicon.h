// The program icon, drawn in code: a DVD disc with a small picture frame on it.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap programIconPixmap(int size);
QIcon programIcon();
