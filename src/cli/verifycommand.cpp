/*
 * Runs verify as a batch of exactly one item, named after the new firmware. In the item's own
 * working folder, the firmware check compares the new file with the original at the given logo
 * number. The check's verdict, failure, shown summary and facts become the item's result, and
 * finishReport turns the batch into the exit code.
 */
#include "verifycommand.h"

#include "firmwarecheck.h"
#include "itembatch.h"
#include "report.h"

namespace lumvo::cli {

int runVerifyCommand(const VerifyOptions& verify, const CommonOptions& options)
{
    const std::vector<BatchItem> items{{verify.replaced, [&verify](const WorkFolder& folder) {
                                            const FirmwareCheck check =
                                                checkReplacedFirmware(folder.workspace(), verify.original,
                                                                      verify.replaced, verify.logoNumber);
                                            ItemResult item;
                                            item.name = verify.replaced;
                                            item.ok = check.passed;
                                            item.failure = check.failure;
                                            item.summary = check.summary.shown();
                                            item.facts = check.facts;
                                            // Inserted after the check's facts, so it replaces any
                                            // fact of the same name.
                                            item.facts.insert(QStringLiteral("original"), verify.original);
                                            return item;
                                        }}};
    return finishReport(QStringLiteral("verify"), runBatch(items, options), options);
}

}  // namespace lumvo::cli
