// The language lumvo-cli speaks: --lang zh_CN|en when given, else the
// messages' locale of the environment (LC_ALL, LC_MESSAGES, LANG). It is
// chosen before the help texts are made, so --help follows it too.
#pragma once

#include "app/language.h"

namespace lumvo::cli {

// The value of --lang (as "--lang X" or "--lang=X") when it names a
// language; otherwise the environment's. A wrong value is left to the
// parser, which refuses it as a usage error.
app::Language chosenLanguage(int argc, char** argv);

// Installs the command line's Chinese catalogue; English needs none, as the
// source texts are English.
void speakLanguage(app::Language language);

}  // namespace lumvo::cli
