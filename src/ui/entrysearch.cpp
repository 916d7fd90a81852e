// The typed-name search: a prefix match over the entry texts, case ignored.
#include "ui/entrysearch.h"

namespace lumvo::ui {

int firstEntryBeginningWith(const QStringList& entries, const QString& text)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].startsWith(text, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

}  // namespace lumvo::ui
