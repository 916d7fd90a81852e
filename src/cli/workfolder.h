// A private program directory for one item: a temporary folder with the
// subfolders the jobs write into, removed with everything in it when the
// item ends, or when a stop signal ends the run (workfoldercleanup.h). While it lives, tools started on this thread
// come from the program's real tool folder, so items on several threads never share a working file.
#pragma once

#include "engine/tooldirectory.h"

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

private:
    QTemporaryDir folder_;
    ThreadToolDirectory tools_;
    bool valid_ = false;
};

}  // namespace lumvo::cli
