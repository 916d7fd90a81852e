// Process entry: chooses the program directory (the executable's folder, or a
// per-user folder for an installed program) and opens the main window on it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "app/language.h"
#include "app/programlock.h"
#include "app/programplaces.h"
#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "ui/mainwindow.h"

using namespace lumvo::engine;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// Tells a second window's user why it does not open, on the terminal too.
int refuseSecondWindow(const QString& text)
{
    std::fprintf(stderr, "lumvo: %s\n", text.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok);
    // As the window does for the package's installation check.
    if (qEnvironmentVariableIsSet("LUMVO_QUIT_AFTER_START"))
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const ProgramPlaces places =
        establishProgramPlaces(QCoreApplication::applicationDirPath(), perUserProgramDirectory());
    // The remembered language, or the system's at the first start.
    installLanguage(startLanguage(programFile(places.programDirectory, QStringLiteral("Lumvo.ini"))));
    // Held until the program ends: no second window works in this folder.
    const ProgramDirectoryLock lock(places.programDirectory);
    if (!lock.held())
        return refuseSecondWindow(lock.refusalText());
    MainWindow window(places.workspace());
    window.show();
    // For the package's installation check only: close the window as soon as
    // the event loop runs, so an installed program can be started and ended
    // without a person at the screen.
    if (qEnvironmentVariableIsSet("LUMVO_QUIT_AFTER_START"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return application.exec();
}
