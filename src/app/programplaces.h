// Where the program keeps its files and where it starts its tools from. Run
// from a folder it may write to (its build folder, a portable copy), the
// program directory D is the executable's own folder, tools included.
// Installed (a read-only folder such as /usr/bin, or the package layout with
// the tools in a folder of their own), D is a per-user folder and the tools
// stay in the package's folder.
#pragma once

#include "engine/workspace.h"

#include <QString>

namespace lumvo::app {

enum class RunMode {
    Portable,   // D is the executable's folder, and the tools are in D
    Installed,  // D is the per-user folder, the tools are in the package's folder
};

struct ProgramPlaces {
    RunMode mode = RunMode::Portable;
    // D: Lumvo.ini, the list files, the working folders and working files.
    QString programDirectory;
    // The folder the tools are started from; empty means D itself.
    QString toolDirectory;

    // Where the window's jobs work and find their tools.
    engine::Workspace workspace() const { return {programDirectory, toolDirectory}; }
};

// The choice itself, from the executable's folder, whether that folder may be
// written, and the per-user folder. Portable when the folder is writable and
// holds its own tools (or no tools are found anywhere); installed otherwise.
// A writable folder whose tools sit in the package folder is still an
// installation (root ignores permission bits; an install into a user-owned
// prefix): its bin folder must not fill with working folders. Reads only
// whether the encoder exists beside the executable or in the package folder.
ProgramPlaces chooseProgramPlaces(const QString& executableDirectory, bool executableDirectoryWritable,
                                  const QString& perUserDirectory);

// The per-user program directory of an installed program: "Lumvo" in the
// user's data folder (~/.local/share/Lumvo, or $XDG_DATA_HOME/Lumvo, on
// Linux; %APPDATA%\Lumvo on Windows).
QString perUserProgramDirectory();

// Start-up: chooses the places for the executable's folder, creates an
// installed program's per-user folder (a first start finds none).
ProgramPlaces establishProgramPlaces(const QString& executableDirectory, const QString& perUserDirectory);

}  // namespace lumvo::app
