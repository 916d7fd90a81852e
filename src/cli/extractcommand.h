// extract FIRMWARE… [--mpg DIR] [--c DIR] [--png DIR]: each firmware's logo
// as the window's extraction writes it (.mpg and C array text), and decoded
// as a PNG picture.
#pragma once

#include "options.h"

#include "jobs/extractjob.h"

namespace lumvo::cli {

int runExtractCommand(const ExtractOptions& extract, const CommonOptions& options);

// The window's extraction of one firmware in a private program directory;
// the files asked for are written under it (TITLE/, MPEG/). logoNumber picks
// the still (1: the logo as the window takes it).
lumvo::jobs::ExtractItemOutcome extractInFolder(const engine::Workspace& workspace, const QString& firmwarePath,
                                                bool arrayFile, bool streamFile, const QByteArray& arrayName,
                                                int logoNumber = 1);

}  // namespace lumvo::cli
