// encode PICTURE -o OUT.mpg [--scale N | --target-bytes N] [--size WxH]: our
// encoder on one picture, at one scale or at the lowest scale whose stream
// is no longer than the target.
#pragma once

#include "options.h"

namespace lumvo::cli {

int runEncodeCommand(const EncodeOptions& encode, const CommonOptions& options);

}  // namespace lumvo::cli
