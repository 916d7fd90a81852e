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

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

std::filesystem::path filesystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

ItemFailure existsFailure(const QString& path)
{
    return itemFailure({FailureKind::OutputExists, QDir::toNativeSeparators(path), {}});
}

// The name is taken by anything, a link that points nowhere included.
bool nameTaken(const std::filesystem::path& output)
{
    std::error_code ignored;
    return std::filesystem::symlink_status(output, ignored).type() != std::filesystem::file_type::not_found;
}

ItemFailure problemOf(const QString& path, const lumvo::fileio::FileProblem& problem)
{
    if (problem.fault == lumvo::fileio::FileFault::OutputExists)
        return existsFailure(path);
    if (problem.fault == lumvo::fileio::FileFault::OutputIsInput)
        return itemFailure({FailureKind::OutputIsInput, QDir::toNativeSeparators(path), {}});
    // The system's reason (no space left, read-only file system, ...) when
    // there is one, else the fault in words.
    const std::string why = problem.osError.empty() ? lumvo::fileio::describeFault(problem) : problem.osError;
    return itemFailure({FailureKind::CannotWrite, path, QString::fromLocal8Bit(why.c_str())});
}

}  // namespace

QString outputPath(const QString& folder, const QString& fileName)
{
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

std::optional<ItemFailure> refuseExisting(const QStringList& paths, bool force)
{
    if (force)
        return std::nullopt;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            return existsFailure(path);
    }
    return std::nullopt;
}

std::optional<ItemFailure> writeOutputs(const std::vector<OutputFile>& outputs, bool force, const QStringList& inputs)
{
    std::vector<std::filesystem::path> inputPaths;
    for (const QString& input : inputs)
        inputPaths.push_back(filesystemPath(input));

    // Every output to its temporary file first: a folder that cannot be
    // made or written, a full disk or a name that is taken fails the item
    // before any output is in place.
    std::vector<lumvo::fileio::PendingOutput> pending(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const QString& path = outputs[i].path;
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return ItemFailure{FailureKind::CannotWrite,
                               CliText::translate("OutputFile", "cannot make the folder \"%1\"")
                                   .arg(QDir::toNativeSeparators(folder))};
        const std::filesystem::path output = filesystemPath(path);
        if (!force && nameTaken(output))
            return existsFailure(path);
        // With force the rename replaces a link at the name, never the file
        // it points to; an output that is one of the inputs (also through a
        // link) is refused, since the input would be lost.
        if (force)
            if (const lumvo::fileio::FileOutcome refused = lumvo::fileio::checkOutputTarget(output, inputPaths))
                return problemOf(path, *refused);
        const QByteArray& bytes = outputs[i].bytes;
        const auto data =
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        if (const lumvo::fileio::FileOutcome failed = pending[i].write(output, data))
            return problemOf(path, *failed);
    }

    // Then each in place. Without force a name must still be free, so a run
    // that took one meanwhile wins. When one cannot be placed, those this
    // call placed where nothing was are removed again; a file that force
    // replaced cannot come back.
    std::vector<std::filesystem::path> made;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const std::filesystem::path output = filesystemPath(outputs[i].path);
        const bool replacing = force && nameTaken(output);
        const lumvo::fileio::FileOutcome problem = force ? pending[i].placeOver() : pending[i].placeAsNew();
        if (problem) {
            for (const std::filesystem::path& placed : made) {
                std::error_code ignored;
                std::filesystem::remove(placed, ignored);
            }
            return problemOf(outputs[i].path, *problem);
        }
        if (!replacing)
            made.push_back(output);
    }
    return std::nullopt;
}

std::optional<ItemFailure> writeOutput(const QString& path, const QByteArray& bytes, bool force,
                                       const QStringList& inputs)
{
    return writeOutputs({{path, bytes}}, force, inputs);
}

}  // namespace lumvo::cli
