// Where a job works: the folder of its working files (the program directory
// D of the tool contracts, or a private folder) and the folder its tools are
// started from. The portable program keeps both in D; an installed one keeps
// its tools in the package folder while D is a per-user folder; lumvo-cli and
// the previews run each item in a private folder with the program's tools.
// Every job and step that runs a tool is handed one, so that no setting of
// the process or the thread decides which tool runs where. It also carries
// the job's stop signal: a tool still running when a stop is requested is
// ended, and the steps between tool runs look at it.
#pragma once

#include <QString>

#include "engine/stopsignal.h"

#include <utility>

namespace lumvo::engine {

struct Workspace {
    Workspace() = default;
    // The working files and the tools both in `folder`.
    explicit Workspace(QString folder)
        : folder(std::move(folder))
    {}
    Workspace(QString folder, QString toolFolder)
        : folder(std::move(folder))
        , toolFolder(std::move(toolFolder))
    {}

    QString folder;      // D: the working files and the working folders
    QString toolFolder;  // the three tools; empty: in `folder`
    StopSignal stop;     // shared by every copy; raised, the job's work ends early

    // The folder the tools are started from.
    const QString& tools() const { return toolFolder.isEmpty() ? folder : toolFolder; }
    // The path of one of the tools.
    QString toolPath(const QString& toolFileName) const;
};

}  // namespace lumvo::engine
