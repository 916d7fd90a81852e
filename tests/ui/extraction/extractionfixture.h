// Shared pieces of the extraction tests: a main window on a temporary program
// directory with the real lib02L.dll, firmware images made in code (raw or
// in a checked packed container) around a logo stream, and firmware added
// straight to the BIN list.
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

#include "windowfixture.h"

namespace lumvo::widgets {
class CheckListBox;
}  // namespace lumvo::widgets
class QPushButton;

// A stand-in for an MPEG-1 logo: sequence header code, `payloadSize` bytes
// that hold no start code, sequence end code.
QByteArray logoStream(int payloadSize, char seed = 0x11);
// Bytes that hold no 00 00 01 prefix, to put around a logo.
QByteArray fillerBytes(int size, char seed = 'a');
// A packed container of body with both checksums set, as lib02L.dll and
// libchs.dll make it, and its unpacked form (what lib02L.dll 0x70 writes).
QByteArray packedFirmware(const QByteArray& body);
QByteArray unpackedFormOf(const QByteArray& packed);

class ExtractionFixture : public WindowFixture {
public:
    // Opens the window with the built lib02L.dll in D.
    ExtractionFixture();

    lumvo::widgets::CheckListBox* binList() const;
    QPushButton* extractButton() const;
    void setWriteFiles(bool cArray, bool mpg) const;

    // Writes the firmware to D/BIN/fileName and appends its path to the BIN
    // list, checked or not. Returns the path.
    QString addFirmware(const QString& fileName, const QByteArray& bytes, bool checked = true) const;
    // Makes the BIN list's entry current, as the user's click would.
    void selectFirmware(int index) const;

    // Replaces D/lib02L.dll by a shell script run with D as working directory.
    void installStandInUnpacker(const QByteArray& scriptBody) const;

    // D/TITLE/Lumvo_<base>.c and D/MPEG/<base>.mpg.
    QString arrayFile(const QString& baseName) const;
    QString streamFile(const QString& baseName) const;

    static QByteArray readFile(const QString& path);
};

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
