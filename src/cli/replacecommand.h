// replace FIRMWARE PICTURE… [-o DIR]: one new firmware per picture, made by
// the window's replacement job, named as the window names it and checked
// (firmwarecheck.h) before it is kept. With --firmware (any number), every
// firmware gets every picture.
#pragma once

#include "options.h"

namespace lumvo::cli {

int runReplaceCommand(const ReplaceOptions& replace, const CommonOptions& options);

}  // namespace lumvo::cli
