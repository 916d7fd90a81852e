// The token --json gives each kind of failure (the item's "errorKind"): a
// stable camelCase word per kind of the engine's failure vocabulary
// (engine/failure.h), the same in every language and in every release, so
// that scripts can branch on it while the English "error" sentence is for
// people.
#pragma once

#include "engine/failure.h"

#include <QString>

namespace lumvo::cli {

// The token of a kind; an empty string for FailureKind::None.
QString errorKindToken(engine::FailureKind kind);

}  // namespace lumvo::cli
