// Renders the program icon, as the window draws it, to the PNG files of the
// desktop's hicolor icon theme: iconrender FOLDER NAME SIZE...
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

#include "ui/programicon.h"

using namespace lumvo::ui;

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fputs("usage: iconrender FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString sizeFolder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(sizeFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (size <= 0 || !folder.mkpath(sizeFolder) || !programIconPixmap(size).save(path, "PNG")) {
            std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
