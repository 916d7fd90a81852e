#include "outputfile.h"

#include "engine/filebytes.h"
#include "failuretext.h"

#include <QDir>
#include <QFileInfo>

namespace lumvo::cli {

QString outputPath(const QString& folder, const QString& fileName)
{
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

std::optional<CliText> refuseExisting(const QStringList& paths, bool force)
{
    if (force)
        return std::nullopt;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            return CliText::translate("OutputFile", "\"%1\" exists; give --force to replace it")
                .arg(QDir::toNativeSeparators(path));
    }
    return std::nullopt;
}

std::optional<CliText> writeOutput(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return CliText::translate("OutputFile", "cannot make the folder \"%1\"").arg(QDir::toNativeSeparators(folder));
    if (const FileResult written = writeFileAtomically(path, bytes); !written)
        return describeFailure(written.failure);
    return std::nullopt;
}

}  // namespace lumvo::cli
