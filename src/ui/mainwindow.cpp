#include "ui/mainwindow.h"

MainWindow::MainWindow(const QString &programDirectory, QWidget *parent)
    : QMainWindow(parent), programDirectory_(programDirectory)
{
    setWindowTitle(QStringLiteral("Lumvo v5.0 for 8202L"));
}
