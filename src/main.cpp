// Process entry: the program directory is the folder of the executable.
#include <QApplication>

#include "ui/mainwindow.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    return application.exec();
}
