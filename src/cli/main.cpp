// lumvo-cli: the jobs of the window for scripts and batches, without a display.
// main only sets up the Qt core and hands the arguments to the command line.
#include <QCoreApplication>

#include "commandline.h"
#include "workfoldercleanup.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumvo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMVO_VERSION));
    lumvo::cli::startWorkFolderCleanup();
    return lumvo::cli::runCommandLine(argc, argv);
}
