// The extraction batch. Each image goes through the engine's unpack-and-find
// step; the optional files are written through a temporary file each, so a
// failed write leaves an earlier file whole.
#include "jobs/extractjob.h"

#include "engine/arraytext.h"
#include "engine/filebytes.h"
#include "engine/stilldecoder.h"

using namespace lumvo::engine;

namespace lumvo::jobs {

namespace {

// Only an empty list is refused; a list whose entries are all unchecked passes and the walk simply
// visits nothing.
ExtractRefusal refusalOf(const JobEntryList& firmwares)
{
    return firmwares.empty() ? ExtractRefusal::NoFirmwares : ExtractRefusal::None;
}

// The two files are written independently: a failed write is added to unwrittenFiles and does not
// stop the other write or change the item's status. An empty logo is written as it is.
void writeLogoFiles(const ExtractRequest& request, const JobItem& item, const QByteArray& logo,
                    JobObserver<ExtractItemOutcome>& observer, ExtractItemOutcome& outcome)
{
    if (request.writeArrayFile) {
        const QString arrayPath = logoArrayFilePath(request.workspace.folder, item.path);
        // These two steps bracket building and writing the text and are reported even when the
        // write fails.
        observer.itemStep(item, JobStep::WritingArrayText);
        const QByteArray text = buildArrayText(logo, request.arrayName, progressThrough(observer));
        const FileResult written = writeFileAtomically(arrayPath, text);
        observer.itemStep(item, JobStep::ArrayTextWritten);
        if (!written)
            outcome.unwrittenFiles.push_back({arrayPath, written.failure});
    }
    if (request.writeStreamFile) {
        const QString streamPath = logoStreamFilePath(request.workspace.folder, item.path);
        if (const FileResult written = writeFileAtomically(streamPath, logo); !written)
            outcome.unwrittenFiles.push_back({streamPath, written.failure});
    }
}

}  // namespace

ExtractResult runExtractJob(const ExtractRequest& request, JobObserver<ExtractItemOutcome>& observer)
{
    ExtractResult result;
    result.refusal = refusalOf(request.firmwares);
    if (result.refusal != ExtractRefusal::None)
        return result;

    result.end = walkCheckedEntries(request.firmwares, observer, result.items, [&](const JobItem& item) {
        ExtractItemOutcome outcome;
        outcome.firmwarePath = item.path;
        FirmwareExtraction extraction = extractLogoFromFirmware(request.workspace, item.path, request.logoNumber);
        outcome.status = extraction.status;
        outcome.failure = extraction.failure;
        if (!extraction.extracted())
            return outcome;
        // A stop that arrives after a successful extraction discards its result, so nothing is
        // written and lastExtracted keeps the previous item's value.
        if (request.workspace.stop.stopRequested()) {
            outcome.status = ExtractionStatus::NotUnpacked;
            outcome.failure = {FailureKind::Stopped, item.path, {}};
            return outcome;
        }
        // Kept before the files are written: a file that cannot be written
        // does not undo the extraction.
        outcome.extracted =
            ExtractedFirmware{item.path, std::move(extraction.unpackedImage), std::move(extraction.logo)};
        // Each successful item overwrites this, so after the walk it holds the last firmware that
        // was extracted in list order.
        result.lastExtracted = outcome.extracted;
        writeLogoFiles(request, item, outcome.extracted->logo, observer, outcome);
        // A logo that does not decode is still kept and written; the problem names the stream file
        // when one was requested, and the firmware path otherwise.
        if (const QByteArray& logo = outcome.extracted->logo; !logo.isEmpty()) {
            const DecodedStill decoded = decodeFirstPicture(logo);
            if (!decoded.decoded())
                outcome.logoProblem = {FailureKind::LogoDoesNotDecode,
                                       request.writeStreamFile ? logoStreamFilePath(request.workspace.folder, item.path)
                                                               : item.path,
                                       decoded.reason};
        }
        return outcome;
    });
    return result;
}

}  // namespace lumvo::jobs
