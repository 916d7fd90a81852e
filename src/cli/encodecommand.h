// encode PICTURE [-o DIR | --output-file FILE] [--scale N | --target-bytes N]
// [--size WxH]: our encoder on one picture, at one scale or filling a byte
// budget as replace fills a logo's room.
#pragma once

#include "options.h"

namespace lumvo::cli {

// The file encode writes: --output-file, or NAME.mpg in the -o folder, NAME
// named from the picture as the other commands name their outputs.
QString encodeOutputPath(const EncodeOptions& encode);

int runEncodeCommand(const EncodeOptions& encode, const CommonOptions& options);

}  // namespace lumvo::cli
