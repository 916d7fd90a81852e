// What the user reads: one line per item on standard output (or one JSON
// document with --json, or nothing with --quiet), every failure named with
// its reason on standard error, and the exit code. Lines for people are in
// the user's language; the JSON document and the exit codes never change
// with it.
#pragma once

#include "itemresult.h"
#include "options.h"

#include <QString>

#include <vector>

namespace lumvo::cli {

// The shape of the --json document; raised only when a field changes its
// meaning or goes away (new fields may come without it).
inline constexpr int kJsonVersion = 1;

// The exit codes.
inline constexpr int kExitDone = 0;
inline constexpr int kExitItemFailed = 1;
inline constexpr int kExitUsage = 2;

// Prints one finished item at once: its line, or its failure on standard error.
void printItem(const ItemResult& item, const CommonOptions& options);

// After the last item: the JSON document when asked for. Returns the exit code.
int finishReport(const QString& command, const std::vector<ItemResult>& items, const CommonOptions& options);

// A warning (already in the user's language) on standard error; the run goes on.
void printWarning(const QString& message);

// A usage error (already in the user's language) on standard error; returns kExitUsage.
int usageError(const QString& message);

}  // namespace lumvo::cli
