/*
 * Builds firmware images in code and prepares a main window for the extraction tests. logoStream
 * and fillerBytes produce byte runs free of stray start-code prefixes. packedFirmware wraps a body
 * as a raw image, sets its unpacked-body checksum, converts it to packed form and then sets the
 * stored-body checksum. ExtractionFixture places lib02L.dll and Lumvo.dll in D before opening the
 * window, and reaches its controls by object name.
 */
#include "extractionfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"
#include "widgets/checklistbox.h"

using namespace lumvo::widgets;

namespace fw = lumvo::firmware;

namespace {

// Copies between QByteArray and fw::Bytes, the two forms the firmware helpers and Qt code each
// expect.
fw::Bytes toBytes(const QByteArray& bytes)
{
    return fw::Bytes(bytes.begin(), bytes.end());
}

QByteArray toQBytes(const fw::Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void storeChecksum(fw::Bytes& file, fw::ChecksumField field)
{
    // Nothing is written when the checksum does not apply. Otherwise the field's enum value serves
    // as the byte offset for the little-endian write.
    const fw::ChecksumResult checksum = fw::computeChecksum(file, field);
    if (checksum.applies)
        fw::writeLe32(file, static_cast<std::size_t>(field), checksum.value);
}

}  // namespace

// For example, payloadSize 3 with the default seed gives 00 00 01 B3 11 12 13 00 00 01 B7, eleven
// bytes. Payload bytes cycle through 64 values from seed.
QByteArray logoStream(int payloadSize, char seed)
{
    QByteArray stream("\x00\x00\x01\xB3", 4);
    for (int i = 0; i < payloadSize; ++i)
        stream.append(char(seed + i % 64));  // never 0x00
    stream.append("\x00\x00\x01\xB7", 4);
    return stream;
}

QByteArray fillerBytes(int size, char seed)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(seed + i % 26));
    return bytes;
}

QByteArray packedFirmware(const QByteArray& body)
{
    // The unpacked checksum is set before conversion, over the unpacked form. The stored checksum
    // is set after, over the packed output.
    fw::Bytes unpacked = fw::wrapRawImage(toBytes(body), "DVD-8202L test");
    storeChecksum(unpacked, fw::ChecksumField::UnpackedBody);
    fw::Bytes packed = fw::convertFirmware(unpacked).output;
    storeChecksum(packed, fw::ChecksumField::StoredBody);
    return toQBytes(packed);
}

QByteArray unpackedFormOf(const QByteArray& packed)
{
    // The same convertFirmware call that packs a body in packedFirmware is applied here to a
    // packed image.
    return toQBytes(fw::convertFirmware(toBytes(packed)).output);
}

ExtractionFixture::ExtractionFixture()
{
    // Tools and Lumvo.dll must exist before open() runs, because start-up checks for the encoder.
    installTools({QStringLiteral("lib02L.dll")});
    // Start-up only asks whether the encoder exists; extraction never runs it.
    writeFile(QStringLiteral("Lumvo.dll"), "#!/bin/sh\nexit 1\n");
    open();
}

CheckListBox* ExtractionFixture::binList() const
{
    return control<CheckListBox>("BIN_列表框");
}

QPushButton* ExtractionFixture::extractButton() const
{
    return control<QPushButton>("取画面_按钮");
}

void ExtractionFixture::setWriteFiles(bool cArray, bool mpg) const
{
    control<QCheckBox>("写出为C_选择框")->setChecked(cArray);
    control<QCheckBox>("写出为MPG_选择框")->setChecked(mpg);
}

QString ExtractionFixture::addFirmware(const QString& fileName, const QByteArray& bytes, bool checked) const
{
    // The file lands in D/BIN, and its full path is what the list and failure messages show.
    const QString path = writeFile(QStringLiteral("BIN/") + fileName, bytes);
    const int index = binList()->addEntry(path);
    binList()->setEntryChecked(index, checked);
    return path;
}

void ExtractionFixture::selectFirmware(int index) const
{
    binList()->setCurrentIndexQuietly(index);
}

void ExtractionFixture::installStandInUnpacker(const QByteArray& scriptBody) const
{
    const QString path = writeFile(QStringLiteral("lib02L.dll"), "#!/bin/sh\n" + scriptBody);
    // The shebang is prepended above, and all execute bits are set so the script can be started as
    // lib02L.dll.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

QString ExtractionFixture::arrayFile(const QString& baseName) const
{
    return file(QStringLiteral("TITLE/Lumvo_") + baseName + QStringLiteral(".c"));
}

QString ExtractionFixture::streamFile(const QString& baseName) const
{
    return file(QStringLiteral("MPEG/") + baseName + QStringLiteral(".mpg"));
}

QByteArray ExtractionFixture::readFile(const QString& path)
{
    QFile in(path);
    // A file that cannot be opened reads as an empty QByteArray, so a missing file compares as
    // empty rather than failing.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
