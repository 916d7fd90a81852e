// Shared pieces of the replacement tests: a main window on a temporary
// program directory whose state holds an extraction (set directly), with
// pictures in its replace list, a firmware in its BIN list, the real firmware
// tools and a stand-in encoder whose stream length follows the scale.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

#include "engine/logosearch.h"
#include "windowfixture.h"

namespace lumvo::widgets {
class CheckListBox;
}  // namespace lumvo::widgets
class QPushButton;

// The two start codes that bound a logo stream, as byte arrays.
inline const QByteArray kHeaderCode = lumvo::engine::kSequenceHeaderCode.toByteArray();
inline const QByteArray kEndCode = lumvo::engine::kSequenceEndCode.toByteArray();

// Body of a stand-in encoder script: it appends the scale of Mpgcfg.ini to
// D/encoder-runs.log and writes Lumvo.mpg as a small still that decodes
// (decodablestream.h) whose user data are the first bytes of Lumvo.PPM, so
// the stream is (8 + base - step * scale) bytes long and tells which
// picture it came from.
QByteArray scaledEncoderScript(int base, int step);

// What scaledEncoderScript writes for a PPM at a scale.
QByteArray scaledEncoderStream(const QByteArray& ppm, int base, int step, int scale);

// Writes an executable shell script (#!/bin/sh + body) to path.
void writeScript(const QString& path, const QByteArray& body);

// The scales the stand-in encoder logged in folder, one per run.
QList<int> loggedScales(const QString& folder);

// The PPM the converter makes of picture bytes.
QByteArray ppmOfPicture(const QByteArray& pictureBytes);

// Reads the whole file, or nothing when it cannot be read.
QByteArray readWholeFile(const QString& path);

// A logo stream of `length` bytes (>= 8): the two codes around filler.
QByteArray sampleLogo(qsizetype length, char filler = '\x55');

// A raw image holding the logo twice between bytes without start codes:
// 300 x 'A', logo, 200 x 'B', logo, 100 x 'C'.
QByteArray imageWithLogoTwice(const QByteArray& logo);

// A picture the end-to-end runs put into a firmware, and its output's name.
struct EndToEndPicture {
    QString fileName;
    QByteArray bytes;
    // D/NEWROM/8202L_DVD1_<base name>.bin
    QString outputName() const
    {
        return QStringLiteral("8202L_DVD1_") + fileName.left(fileName.size() - 4) + QStringLiteral(".bin");
    }
};

// The two pictures of the end-to-end runs: a wide BMP and a small JPEG.
QList<EndToEndPicture> endToEndPictures();

// Checks a logo's room in an output: a stream from the sequence header code
// through the end code, then only zero bytes, that ffmpeg decodes to the
// picture at 28 dB PSNR or better.
void expectRoomHoldsThePicture(const QByteArray& room, const QByteArray& pictureBytes);

// The fitting settings a fixture's window starts with.
enum class FittingSettings {
    AsSpecified,  // stock matching and exact budget off (in Lumvo.ini): the specified behaviour
    Defaults,     // no Lumvo.ini: the window's defaults, both on
};

class ReplacementFixture : public WindowFixture {
public:
    // Opens the window with the stand-in encoder and the real firmware tools
    // in D, an extraction of logo from D/BIN/DVD1.bin (the BIN list's current
    // item) and no pictures.
    explicit ReplacementFixture(const QByteArray& encoderScript = scaledEncoderScript(605, 10),
                                const QByteArray& logo = sampleLogo(508),
                                FittingSettings fitting = FittingSettings::AsSpecified);

    lumvo::widgets::CheckListBox* replaceList() const;
    lumvo::widgets::CheckListBox* binList() const;
    QPushButton* replaceButton() const;

    // The firmware whose extraction the state holds.
    QString firmwarePath() const { return firmwarePath_; }

    // Writes a picture file under D/pics and appends its path to the replace
    // list, checked or not, and makes the first entry current. Returns the path.
    QString addPicture(const QString& fileName, const QByteArray& bytes, bool checked = true);
    QString addMissingPicture(const QString& fileName);

    // D/NEWROM/name and the names of the files there, sorted.
    QString newRom(const QString& name) const;
    QStringList newRomFiles() const;
    // Which of ROML.bin, ROMN, ROMN1 exist in D.
    QStringList workingFilesLeft() const;

    void setExtraction(const QByteArray& image, const QByteArray& logo, const QString& firmwarePath);

    // The fixture's firmware is a raw image, whose checksums no tool updates:
    // a batch that wrote an output warns about it once. Removes those
    // warnings from the recorded messages and says how many there were.
    int takeFormatWarnings();

private:
    QString firmwarePath_;
};

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
