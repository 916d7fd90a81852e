// Where the three contract tools are started from. The portable program keeps
// them in its program directory D beside the working files; an installed
// program keeps them in its package folder while D is a per-user folder, and
// the command line may run its jobs in private folders that hold no tools.
#pragma once

#include <QString>

// Sets the folder the tools are started from for the rest of the process;
// empty (the default) means each job's own program directory. Set it once at
// start-up, before any job runs: jobs on several threads read it unguarded.
void setToolDirectory(const QString& directory);

// The folder set by setToolDirectory, or empty when none is set.
QString toolDirectory();

// While it lives, tools started on the current thread come from `directory`,
// whatever the process-wide folder is. A job run in a private folder (a
// preview, one item of the command line) uses it to reach the tools of the
// program directory; other threads are not affected. Scopes nest.
class ThreadToolDirectory {
public:
    explicit ThreadToolDirectory(const QString& directory);
    ~ThreadToolDirectory();
    ThreadToolDirectory(const ThreadToolDirectory&) = delete;
    ThreadToolDirectory& operator=(const ThreadToolDirectory&) = delete;

private:
    QString previous_;
};

// The tool's path: in the current thread's tool folder when one is set, else
// in the process-wide one when set, else in D.
QString toolPath(const QString& programDirectory, const QString& toolFileName);

// Where a program installed or built into executableDirectory finds its
// tools: the executable's own folder when the encoder is there (the portable
// program and the build folder), else the package folder relative to it
// (kInstalledToolFolder), else the executable's folder again.
QString bundledToolDirectory(const QString& executableDirectory);

// The package folder of the tools, relative to the installed executables.
inline constexpr char kInstalledToolFolder[] = "../libexec/lumvo";
