// carray PICTURE… [--scale N] [-o DIR]: the edit page's job, each picture
// encoded at one scale and written as C array text (Lumvo_<base>.c).
#pragma once

#include "options.h"

namespace lumvo::cli {

int runCArrayCommand(const CArrayOptions& carray, const CommonOptions& options);

}  // namespace lumvo::cli
