// The typed-name search of the edit list: which entry a typed text selects.
#pragma once

#include <QString>
#include <QStringList>

namespace lumvo::ui {

// Index of the first entry whose text begins with `text`, ignoring case; -1 when none does.
int firstEntryBeginningWith(const QStringList& entries, const QString& text);

}  // namespace lumvo::ui
