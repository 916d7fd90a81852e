// A private program directory for one item: a temporary folder with the
// subfolders the jobs write into, removed with everything in it when the
// item ends, or when a stop signal ends the run (workfoldercleanup.h). Its workspace starts the program's own tools
// in it, so items on several threads never share a working file.
#pragma once

#include "engine/workspace.h"

#include <QString>
#include <QTemporaryDir>

namespace lumvo::cli {

class WorkFolder {
public:
    explicit WorkFolder(const QString& toolDirectory);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    bool valid() const { return valid_; }
    QString path() const { return folder_.path(); }
    // path + "/" + name
    QString file(const QString& name) const { return folder_.filePath(name); }
    // The folder with the program's tools.
    engine::Workspace workspace() const { return {folder_.path(), toolDirectory_}; }

private:
    QTemporaryDir folder_;
    QString toolDirectory_;
    bool valid_ = false;
};

}  // namespace lumvo::cli
