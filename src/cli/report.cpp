/*
 * Turns finished items into what the user reads and into the exit code. printItem runs as each
 * item ends: a failure always goes to standard error, even with --quiet or --json, and a success
 * line goes to standard output only when neither is set. finishReport follows the last item: with
 * --json it writes the whole run as one document on standard output, and it returns 1 when any
 * item failed, else 0. Warnings and usage errors share the "lumvo-cli:" prefix on standard error.
 */
#include "report.h"

#include "errorkind.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

namespace lumvo::cli {

namespace {

void printLine(std::FILE* stream, const QString& line)
{
    // Converted to the local 8-bit encoding and flushed at once, so each line reaches its stream
    // as soon as its item ends.
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Backslashes on Windows; elsewhere the paths come back unchanged.
QStringList nativePaths(const QStringList& paths)
{
    QStringList native;
    for (const QString& path : paths)
        native << QDir::toNativeSeparators(path);
    return native;
}

}  // namespace

void printItem(const ItemResult& item, const CommonOptions& options)
{
    if (!item.ok) {
        printLine(stderr, QStringLiteral("lumvo-cli: %1: %2").arg(item.name, item.failure.reason.shown()));
        return;
    }
    if (options.quiet || options.json)
        return;
    printLine(stdout, QStringLiteral("%1: %2").arg(item.name, item.summary));
}

int finishReport(const QString& command, const std::vector<ItemResult>& items, const CommonOptions& options)
{
    // Counts the items whose ok is false: with three items and one failure, the document says ok
    // false and failed 1, and the run exits with kExitItemFailed.
    const auto failed = std::count_if(items.begin(), items.end(), [](const ItemResult& item) { return !item.ok; });
    if (options.json) {
        QJsonArray list;
        for (const ItemResult& item : items) {
            QJsonObject entry{{QStringLiteral("item"), item.name},
                              {QStringLiteral("ok"), item.ok},
                              {QStringLiteral("outputs"), QJsonArray::fromStringList(nativePaths(item.outputs))},
                              {QStringLiteral("facts"), item.facts}};
            // English in every language, like the field names, and the kind's
            // token: scripts match on them.
            if (!item.ok) {
                entry.insert(QStringLiteral("error"), item.failure.reason.english());
                entry.insert(QStringLiteral("errorKind"), errorKindToken(item.failure.kind));
            }
            list.append(entry);
        }
        const QJsonObject document{{QStringLiteral("command"), command},
                                   {QStringLiteral("ok"), failed == 0},
                                   {QStringLiteral("items"), list},
                                   {QStringLiteral("failed"), qint64(failed)}};
        // The version goes first, so that a reader sees the shape before
        // anything else; Qt writes an object's keys in their sorted order.
        QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
        // The first newline ends the line with the opening brace, so the four-space-indented
        // version entry becomes the first key. Other keys always follow it, so its trailing comma
        // still gives valid JSON.
        text.insert(text.indexOf('\n') + 1, QByteArrayLiteral("    \"version\": ") + QByteArray::number(kJsonVersion) +
                                                QByteArrayLiteral(",\n"));
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        std::fflush(stdout);
    }
    return failed == 0 ? kExitDone : kExitItemFailed;
}

void printWarning(const QString& message)
{
    printLine(stderr, QStringLiteral("lumvo-cli: %1").arg(message));
}

int usageError(const QString& message)
{
    printLine(stderr, QStringLiteral("lumvo-cli: %1").arg(message));
    printLine(stderr, QCoreApplication::translate("Report", "Run with --help for more information."));
    return kExitUsage;
}

}  // namespace lumvo::cli
