// CLI11's parse errors in the user's language. CLI11 words its errors in
// English from a few fixed sentences; each known sentence is matched and
// said again through the catalogue with the same option names and values
// (in English as CLI11 wrote it, but for a value outside a fixed set, which
// CLI11 words with its internal mapping). Anything else is shown as CLI11
// wrote it, introduced in the user's language.
#pragma once

#include <QString>

namespace lumvo::cli {

QString parseErrorText(const QString& cli11Message);

}  // namespace lumvo::cli
