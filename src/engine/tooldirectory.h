// Where a program finds the three contract tools (the tool folder of its
// Workspace).
#pragma once

#include <QString>

namespace lumvo::engine {

// Where a program installed or built into executableDirectory finds its
// tools: the executable's own folder when the encoder is there (the portable
// program and the build folder), else the package folder relative to it
// (kInstalledToolFolder), else the executable's folder again.
QString bundledToolDirectory(const QString& executableDirectory);

// The package folder of the tools, relative to the installed executables.
inline constexpr char kInstalledToolFolder[] = "../libexec/lumvo";

}  // namespace lumvo::engine
