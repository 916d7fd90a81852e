#include "outputfile.h"

#include "engine/failure.h"
#include "failuretext.h"
#include "fileio/atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <span>
#include <vector>

namespace lumvo::cli {

namespace {

std::filesystem::path filesystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

CliText existsText(const QString& path)
{
    return CliText::translate("OutputFile", "\"%1\" exists; give --force to replace it")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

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
            return existsText(path);
    }
    return std::nullopt;
}

std::optional<CliText> writeOutput(const QString& path, const QByteArray& bytes, bool force, const QStringList& inputs)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return CliText::translate("OutputFile", "cannot make the folder \"%1\"").arg(QDir::toNativeSeparators(folder));
    const std::filesystem::path output = filesystemPath(path);
    const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    lumvo::fileio::FileOutcome problem;
    if (force) {
        // The rename replaces a link at the name, never the file it points
        // to; an output that is one of the inputs (also through a link) is
        // refused, since the input would be lost.
        std::vector<std::filesystem::path> inputPaths;
        for (const QString& input : inputs)
            inputPaths.push_back(filesystemPath(input));
        problem = lumvo::fileio::checkOutputTarget(output, inputPaths);
        if (!problem)
            problem = lumvo::fileio::writeFileAtomically(output, data);
    } else {
        // Never replaces: another run that took the name after the check
        // before the work still finds it taken here.
        problem = lumvo::fileio::writeNewFileAtomically(output, data);
        if (problem && problem->fault == lumvo::fileio::FileFault::OutputExists)
            return existsText(path);
    }
    if (!problem)
        return std::nullopt;
    // The system's reason (no space left, read-only file system, ...) when
    // there is one, else the fault in words.
    const std::string why = problem->osError.empty() ? lumvo::fileio::describeFault(*problem) : problem->osError;
    return describeFailure({FailureKind::CannotWrite, path, QString::fromLocal8Bit(why.c_str())});
}

}  // namespace lumvo::cli
