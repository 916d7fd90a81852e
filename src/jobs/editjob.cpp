// The edit batch and the steps of one picture: convert, clear the old stream,
// encode, build the text, write.
#include "jobs/editjob.h"

#include "engine/arraytext.h"
#include "engine/encoderparameters.h"
#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace lumvo::engine;

namespace lumvo::jobs {

namespace {

// Runs the steps in order and stops at the first one that fails, so a later step never sees the
// leftovers of a failed earlier one; every early exit goes through ended, which records the status
// and failure on the outcome and returns it.
EditItemOutcome editOnePicture(const EditRequest& request, const QString& saveDirectory, const JobItem& item,
                               JobObserver<EditItemOutcome>& observer)
{
    const Workspace& workspace = request.workspace;
    const QString& d = workspace.folder;
    EditItemOutcome outcome;
    outcome.picturePath = item.path;
    outcome.arrayFilePath = arrayFilePathFor(saveDirectory, item.path);
    const auto ended = [&outcome](EditStatus status, const Failure& failure) {
        // A step that failed because the work was stopped is no failure of the picture.
        outcome.status = failure.kind == FailureKind::Stopped ? EditStatus::Stopped : status;
        outcome.failure = failure;
        return outcome;
    };

    // Checked before conversion so that a missing picture is reported as FileMissing on its own
    // path rather than as a conversion failure.
    if (!QFileInfo::exists(item.path))
        return ended(EditStatus::PictureMissing, {FailureKind::FileMissing, item.path, {}});
    if (const Failure failure = convertPicture(item.path, programFile(d, kPpmFile)))
        return ended(EditStatus::ConversionFailed, failure);

    // An encoder that reports success without writing must not leave the
    // previous picture's stream to be converted under this picture's name.
    const QString streamPath = programFile(d, kStreamFile);
    if (const FileResult removed = removeEarlierFile(streamPath); !removed)
        return ended(EditStatus::EncodingFailed, removed.failure);

    if (const ToolRun run = runEncoder(workspace); !run.succeeded)
        return ended(EditStatus::EncodingFailed, run.failure);
    // Reported only after the encoder ran successfully; the stream's presence and readability are
    // checked afterwards.
    observer.itemStep(item, JobStep::Encoded);

    // The stream was removed before the run, so its absence here means this run of the encoder
    // wrote nothing.
    if (!QFileInfo::exists(streamPath))
        return ended(EditStatus::NoStream, {FailureKind::NoOutput, streamPath, {}});
    FileBytes stream = readFileBytes(streamPath);
    if (!stream.ok())
        return ended(EditStatus::EncodingFailed, stream.failure);

    // The stop signal is checked only after the text is built, so a stop requested while the text
    // was being built still skips the write and leaves any earlier C array file whole; the Stopped
    // status then ends the batch.
    outcome.arrayText = buildArrayText(stream.bytes, request.arrayName, progressThrough(observer));
    if (workspace.stop.stopRequested())
        return ended(EditStatus::Stopped, {FailureKind::Stopped, item.path, {}});
    // arrayText stays set when this write fails, so a WriteFailed outcome still carries the text
    // that was built.
    const FileResult written = writeFileAtomically(outcome.arrayFilePath, outcome.arrayText);
    if (!written)
        return ended(EditStatus::WriteFailed, written.failure);
    outcome.status = EditStatus::Written;
    return outcome;
}

}  // namespace

// Plain concatenation: a save folder "out/" and a base name "cat" give "out/Lumvo_cat.c", but
// "out" without the separator would give "outLumvo_cat.c".
QString arrayFilePathFor(const QString& saveDirectory, const QString& picturePath)
{
    return saveDirectory + QStringLiteral("Lumvo_") + baseNameOfPath(picturePath) + QStringLiteral(".c");
}

void writeEditParameters(const EditRequest& request)
{
    writeEncoderParameters(request.workspace.folder, request.parameterPicture, request.scale);
}

EditResult runEditJob(const EditRequest& request, JobObserver<EditItemOutcome>& observer)
{
    EditResult result;
    // Written once, before the walk starts, so it is written even when no picture is checked or a
    // cancel comes before the first entry.
    writeEditParameters(request);
    // The default folder gets a separator appended because arrayFilePathFor uses it as a bare
    // prefix.
    result.saveDirectory = request.saveDirectory.isEmpty()
                               ? programFile(request.workspace.folder, kArrayFolder) + QDir::separator()
                               : request.saveDirectory;

    result.end = walkCheckedEntries(request.pictures, observer, result.items, [&](const JobItem& item) {
        return editOnePicture(request, result.saveDirectory, item, observer);
    });
    return result;
}

}  // namespace lumvo::jobs
