// A failure's reason in words a user can act on, for every message of the
// window that names one (job outcomes, previews, Save As, dropped files).
#pragma once

#include <QString>

#include "engine/failure.h"

namespace lumvo::ui {

QString failureText(const engine::Failure& failure);

}  // namespace lumvo::ui
