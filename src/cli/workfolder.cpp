#include "workfolder.h"

#include <QDir>

namespace lumvo::cli {

WorkFolder::WorkFolder(const QString& toolDirectory)
    : folder_(QDir(QDir::tempPath()).filePath(QStringLiteral("lumvo-cli-XXXXXX")))
    , tools_(toolDirectory)
{
    // The jobs write into D/TITLE, D/MPEG and D/NEWROM, which the window
    // makes at start-up.
    valid_ = folder_.isValid();
    const QDir d(folder_.path());
    for (const char* sub : {"TITLE", "MPEG", "NEWROM"})
        valid_ = valid_ && d.mkpath(QString::fromLatin1(sub));
}

}  // namespace lumvo::cli
