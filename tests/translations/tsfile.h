// A reader of Qt Linguist .ts files: each message's context, source text,
// translation and translation state.
#pragma once

#include <QList>
#include <QString>

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete", or empty when finished
};

struct TsFile {
    QString language;
    QList<TsMessage> messages;
    QString error;  // empty when the file was read whole
};

TsFile readTsFile(const QString& path);

// The placeholders %1 to %99 a text holds, in order of appearance, repeats dropped.
QStringList placeholdersOf(const QString& text);
