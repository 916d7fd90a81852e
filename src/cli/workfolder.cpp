#include "workfolder.h"

#include "engine/programfiles.h"
#include "workfoldercleanup.h"

#include <QDir>

using namespace lumvo::engine;

namespace lumvo::cli {

WorkFolder::WorkFolder(const QString& toolDirectory)
    : folder_(workFolderTemplate())
    , toolDirectory_(toolDirectory)
{
    // The jobs write into D/TITLE, D/MPEG and D/NEWROM, which the window
    // makes at start-up.
    valid_ = folder_.isValid();
    if (valid_)
        registerWorkFolder(folder_.path());
    const QDir d(folder_.path());
    for (const char* sub : {kArrayFolder, kStreamFolder, kNewFirmwareFolder})
        valid_ = valid_ && d.mkpath(QString::fromLatin1(sub));
}

WorkFolder::~WorkFolder()
{
    if (folder_.isValid())
        unregisterWorkFolder(folder_.path());
}

}  // namespace lumvo::cli
