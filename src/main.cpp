// Process entry: chooses the program directory (the executable's folder, or a
// per-user folder for an installed program) and opens the main window on it.
#include <QApplication>
#include <QTimer>

#include "app/language.h"
#include "app/programplaces.h"
#include "engine/programfiles.h"
#include "ui/mainwindow.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const ProgramPlaces places =
        establishProgramPlaces(QCoreApplication::applicationDirPath(), perUserProgramDirectory());
    // The remembered language, or the system's at the first start.
    installLanguage(startLanguage(programFile(places.programDirectory, QStringLiteral("Lumvo.ini"))));
    MainWindow window(places.programDirectory);
    window.show();
    // For the package's installation check only: close the window as soon as
    // the event loop runs, so an installed program can be started and ended
    // without a person at the screen.
    if (qEnvironmentVariableIsSet("LUMVO_QUIT_AFTER_START"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return application.exec();
}
