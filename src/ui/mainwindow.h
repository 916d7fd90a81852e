// The main window: builds its controls in code and binds their events.
#pragma once

#include <QMainWindow>

#include "app/programstate.h"

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QString &programDirectory, QWidget *parent = nullptr);

private:
    QString programDirectory_;
    ProgramState state_;
};
