// One item's outcome as the command line reports it: a line for people, the
// kind and reason of a failure, the figures for --json and the files written.
#pragma once

#include "clitext.h"

#include "engine/failure.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace lumvo::cli {

// Why an item failed: the kind (the engine's vocabulary, which --json names
// by its token) and the sentence people read.
struct ItemFailure {
    engine::FailureKind kind = engine::FailureKind::None;
    CliText reason;
};

struct ItemResult {
    QString name;         // the item as the user named it (a path, or two joined by " + ")
    bool ok = false;      // every step done and every output written
    QString summary;      // the human line after the name (ok items), in the user's language
    ItemFailure failure;  // why the item failed (failed items); --json carries its kind and English reason
    QJsonObject facts;    // figures for --json
    QStringList outputs;  // the files written, in the order they were written
};

inline ItemResult failedItem(const QString& name, const ItemFailure& failure, const QJsonObject& facts = {})
{
    ItemResult result;
    result.name = name;
    result.failure = failure;
    result.facts = facts;
    return result;
}

}  // namespace lumvo::cli
