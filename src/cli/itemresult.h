// One item's outcome as the command line reports it: a line for people, the
// reason of a failure, the figures for --json and the files written.
#pragma once

#include "clitext.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumvo::cli {

struct ItemResult {
    QString name;         // the item as the user named it (a path, or two joined by " + ")
    bool ok = false;      // every step done and every output written
    QString summary;      // the human line after the name (ok items), in the user's language
    CliText reason;       // why the item failed (failed items); --json carries its English form
    QJsonObject facts;    // figures for --json
    QStringList outputs;  // the files written, in the order they were written
};

inline ItemResult failedItem(const QString& name, const CliText& reason, const QJsonObject& facts = {})
{
    ItemResult result;
    result.name = name;
    result.reason = reason;
    result.facts = facts;
    return result;
}

}  // namespace lumvo::cli
