// Process entry: the program directory is the folder of the executable.
#include <QApplication>

#include "app/language.h"
#include "engine/programfiles.h"
#include "ui/mainwindow.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString programDirectory = QCoreApplication::applicationDirPath();
    // The remembered language, or the system's at the first start.
    installLanguage(startLanguage(programFile(programDirectory, QStringLiteral("Lumvo.ini"))));
    MainWindow window(programDirectory);
    window.show();
    return application.exec();
}
