/*
 * Encodes each picture given to the carray command as C array text through the edit page's job and
 * writes that text to the chosen output folder. runCArrayCommand makes one batch item per picture,
 * each with a memory estimate and a function that calls encodeOne with the work folder the batch
 * hands it. encodeOne builds an edit request for that one picture, runs the job with a
 * SilentObserver and copies the job's array text to the destination. The batch's results go to
 * finishReport under the name "carray".
 */
#include "carraycommand.h"

#include "engine/streamfacts.h"
#include "failuretext.h"
#include "inputpaths.h"
#include "itembatch.h"
#include "memorybudget.h"
#include "outputfile.h"
#include "report.h"
#include "silentobserver.h"

#include "engine/programfiles.h"
#include "jobs/editjob.h"

#include <QDir>
#include <QFileInfo>

using namespace lumvo::engine;

namespace lumvo::cli {

namespace {

using lumvo::jobs::EditItemOutcome;
using lumvo::jobs::EditStatus;

ItemResult encodeOne(const QString& picture, const CArrayOptions& carray, const CommonOptions& options,
                     const WorkFolder& folder)
{
    const QString madeFolder = folder.file(QString::fromLatin1(kArrayFolder)) + QLatin1Char('/');
    // Only the file name the job would give this picture inside madeFolder is kept, so the output
    // is named as the edit page names it but lands in the chosen output folder.
    const QString destination =
        outputPath(carray.outputFolder, QFileInfo(lumvo::jobs::arrayFilePathFor(madeFolder, picture)).fileName());
    if (const auto refused = refuseExisting({destination}, options.force))
        return failedItem(picture, *refused);

    lumvo::jobs::EditRequest request;
    request.workspace = folder.workspace();
    request.pictures = {{{jobPath(picture), true}}};
    request.parameterPicture = jobPath(picture);
    request.scale = carray.scale;
    request.saveDirectory = madeFolder;
    request.arrayName = carray.arrayName;
    SilentObserver<EditItemOutcome> observer;
    const lumvo::jobs::EditResult result = lumvo::jobs::runEditJob(request, observer);
    // No outcome at all means the job never reached the picture, so it is reported as not started.
    if (result.items.empty())
        return failedItem(picture, itemFailure({FailureKind::NotStarted, picture, {}}));
    const EditItemOutcome& outcome = result.items.front();
    if (outcome.status != EditStatus::Written)
        return failedItem(picture, itemFailure(outcome.failure));
    // The job wrote into the work folder; the text is written again at the destination, under the
    // same --force rule as above.
    if (const auto problem = writeOutput(destination, outcome.arrayText, options.force, {picture}))
        return failedItem(picture, *problem);

    ItemResult item;
    item.name = picture;
    item.ok = true;
    item.outputs << destination;
    item.facts.insert(QStringLiteral("scale"), carray.scale);
    item.facts.insert(QStringLiteral("textBytes"), outcome.arrayText.size());
    item.summary = CliText::translate("CArrayCommand", "%1 (scale %2)")
                       .arg(QDir::toNativeSeparators(destination), QString::number(carray.scale))
                       .shown();
    return item;
}

}  // namespace

int runCArrayCommand(const CArrayOptions& carray, const CommonOptions& options)
{
    std::vector<BatchItem> items;
    for (const QString& picture : carray.pictures)
        items.push_back({picture,
                         [picture, &carray, &options](const WorkFolder& folder) {
                             return encodeOne(picture, carray, options, folder);
                         },
                         itemMemoryEstimate({}, {picture})});
    return finishReport(QStringLiteral("carray"), runBatch(items, options), options);
}

}  // namespace lumvo::cli
