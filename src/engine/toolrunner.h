// Running one external tool of the program directory and waiting for its end.
#pragma once

#include <QString>
#include <QStringList>

// Runs D/toolFileName with the arguments as a vector (no shell, no quoting:
// each element reaches the tool as one argument), working directory D, no
// console window, and waits until it ends. Returns 1 when the tool started
// and exited normally with exit code 0, otherwise 0.
int runTool(const QString& programDirectory, const QString& toolFileName, const QStringList& arguments);
