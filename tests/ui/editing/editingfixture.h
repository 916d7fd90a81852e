// Shared pieces of the editing tests: a main window on a temporary program
// directory with pictures in its edit list, stand-in encoders written as
// shell scripts, and a reader that turns C array text back into bytes.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <ostream>

#include "windowfixture.h"

namespace lumvo::widgets {
class CheckListBox;
}  // namespace lumvo::widgets
class QPushButton;

// A stand-in encoder whose stream is the PPM itself, so each C array file can
// be traced back to its picture.
inline constexpr char kCopyPpmEncoder[] = "cp Lumvo.PPM Lumvo.mpg\n";

class EditingFixture : public WindowFixture {
public:
    // Opens the window with the stand-in encoder already in D.
    explicit EditingFixture(const QByteArray& standInEncoderScript = QByteArray(kCopyPpmEncoder));

    lumvo::widgets::CheckListBox* editList() const;
    QPushButton* editButton() const;

    // Writes a picture file under D/pics and appends its path to the edit
    // list, checked or not. Returns the path.
    QString addPicture(const QString& fileName, const QByteArray& bytes, bool checked = true);
    // Appends a path that names no file.
    QString addMissingPicture(const QString& fileName);

    // Installs a shell script as D/Lumvo.dll; it runs with D as working
    // directory and appends one line to D/encoder-runs.log per run.
    void installStandInEncoder(const QByteArray& scriptBody) const;
    int encoderRunCount() const;

    // Reads the whole file, or nothing when it cannot be read.
    static QByteArray readFile(const QString& path);
};

// The bytes declared by C array text, less the closing 0x00 element the
// writer adds; nothing when the text holds no declaration.
std::optional<QByteArray> arrayBytesOf(const QByteArray& arrayText);

// The PPM that the converter makes of picture bytes (written through the
// real converter into a temporary folder).
QByteArray ppmOfPicture(const QByteArray& pictureBytes);

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
