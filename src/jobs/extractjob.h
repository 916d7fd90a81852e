// The extraction batch: for every checked firmware image, unpack it, find its
// logo, and write the logo as a C array file and as an .mpg file when asked.
#pragma once

#include "engine/logoextraction.h"
#include "engine/workspace.h"
#include "jobs/batchwalk.h"
#include "jobs/extractedfirmware.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumvo::jobs {

struct ExtractRequest {
    engine::Workspace workspace;
    JobEntryList firmwares;
    bool writeArrayFile = false;   // D/TITLE/Lumvo_<base>.c
    bool writeStreamFile = false;  // D/MPEG/<base>.mpg
    QByteArray arrayName;          // the C array's name as typed, in the system's 8-bit encoding
    int logoNumber = 1;            // which still is the logo; 1: the first, as specified
};

// Why a batch did not start. The window first asks for a checked current
// firmware, which an empty list cannot have.
enum class ExtractRefusal {
    None,
    NoFirmwares,  // the list is empty
};

// A file that was asked for and could not be written.
struct UnwrittenFile {
    QString path;
    engine::Failure failure;
};

struct ExtractItemOutcome {
    QString firmwarePath;
    engine::ExtractionStatus status = engine::ExtractionStatus::NotUnpacked;
    engine::Failure failure;                     // why the image failed (status other than Extracted)
    std::optional<ExtractedFirmware> extracted;  // set exactly when the image was extracted
    std::vector<UnwrittenFile> unwrittenFiles;   // in the order they were tried
    // Set (LogoDoesNotDecode) when the extracted logo, which is also the
    // .mpg file's content, does not decode as an MPEG-1 still: the bytes
    // between the two start codes may then be no logo at all, and replacing
    // them could overwrite the firmware's code. Subject: the .mpg file when
    // one was written, else the firmware; detail: the decoder's reason.
    // An empty logo (end code before header code) is not decoded.
    engine::Failure logoProblem;
    // A stop requested through the workspace ended the image's work before
    // its files were written (failure Stopped); it ends the batch.
    bool endsBatch() const { return failure.kind == engine::FailureKind::Stopped; }
    bool fullySucceeded() const { return extracted.has_value() && unwrittenFiles.empty(); }
};

struct ExtractResult {
    ExtractRefusal refusal = ExtractRefusal::None;
    BatchEnd end = BatchEnd::Completed;
    std::vector<ExtractItemOutcome> items;
    // The last image extracted with success; the replacement works on it.
    std::optional<ExtractedFirmware> lastExtracted;
};

ExtractResult runExtractJob(const ExtractRequest& request, JobObserver<ExtractItemOutcome>& observer);

}  // namespace lumvo::jobs
