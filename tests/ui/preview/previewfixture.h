// Shared pieces of the logo preview tests: a main window on a temporary
// program directory with the built tools, firmware images made in code around
// a logo stream, clicks as a user makes them, and waiting for the previews.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

#include <ostream>

#include "widgets/checklistbox.h"
#include "windowfixture.h"

// Bytes without a 00 00 01 prefix, to put around a logo.
inline QByteArray fillerBytes(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (seed + i) % 26);
    return bytes;
}

// A packed firmware container of the body with both checksums set, as the
// replacement makes it.
QByteArray packedContainerOf(const QByteArray& body);

class PreviewFixture : public WindowFixture {
public:
    // Installs the three built tools and opens the window on the replace page.
    PreviewFixture();

    // Writes the firmware to D/BIN/fileName and appends it to the BIN list. Returns the path.
    QString addFirmware(const QString& fileName, const QByteArray& bytes, bool checked = false);
    // Replaces D/lib02L.dll by a shell script (#!/bin/sh + body).
    void installStandInUnpacker(const QByteArray& body) const;

    // Makes the list's entry current as a user's click does.
    static void clickEntry(lumvo::widgets::CheckListBox* list, int index);
    // Waits until no preview runs or waits; false after a minute.
    bool waitForPreviews();
};

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
