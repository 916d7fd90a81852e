/*
 * Builds firmware containers in code and drives the main window for the logo preview tests. The
 * constructor installs the tools and leaves the window shown on the replace page, so addFirmware
 * and clickEntry act on visible lists. waitForPreviews polls the window until its previews finish.
 */
#include "previewfixture.h"

#include <QFile>

#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"
#include "ui/tabcontrol.h"

using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace fw = lumvo::firmware;

// Wraps the body as a raw image, stores the unpacked-body checksum before conversion so the
// conversion works on checksummed bytes, then checksums the packed bytes and stores that value
// too; each value is written little-endian at the offset its ChecksumField value gives.
QByteArray packedContainerOf(const QByteArray& body)
{
    const fw::ByteView bodyView(reinterpret_cast<const std::uint8_t*>(body.constData()), std::size_t(body.size()));
    fw::Bytes unpacked = fw::wrapRawImage(bodyView, "PREVIEW");
    const fw::ChecksumResult inner = fw::computeChecksum(unpacked, fw::ChecksumField::UnpackedBody);
    fw::writeLe32(unpacked, std::size_t(fw::ChecksumField::UnpackedBody), inner.value);
    fw::Bytes packed = fw::convertFirmware(unpacked).output;
    const fw::ChecksumResult outer = fw::computeChecksum(packed, fw::ChecksumField::StoredBody);
    fw::writeLe32(packed, std::size_t(fw::ChecksumField::StoredBody), outer.value);
    return QByteArray(reinterpret_cast<const char*>(packed.data()), qsizetype(packed.size()));
}

PreviewFixture::PreviewFixture()
{
    installTools({QStringLiteral("lib02L.dll"), QStringLiteral("libchs.dll"), QStringLiteral("Lumvo.dll")});
    MainWindow& window = open();
    window.show();
    window.controls().outerTabs->setCurrentIndex(1);
}

QString PreviewFixture::addFirmware(const QString& fileName, const QByteArray& bytes, bool checked)
{
    const QString path = writeFile(QStringLiteral("BIN/") + fileName, bytes);
    CheckListBox* list = window().replacePage().controls().binList;
    // addEntry returns the new entry's index, which sets its check mark.
    list->setEntryChecked(list->addEntry(path), checked);
    return path;
}

void PreviewFixture::installStandInUnpacker(const QByteArray& body) const
{
    const QString path = file(QStringLiteral("lib02L.dll"));
    // Removes any existing file first, then writes the script and grants the owner read, write and
    // execute rights so it can run.
    QFile::remove(path);
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void PreviewFixture::clickEntry(CheckListBox* list, int index)
{
    const QRect rect = list->visualItemRect(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

bool PreviewFixture::waitForPreviews()
{
    // Polls while processing events, giving up after 60000 ms.
    return QTest::qWaitFor([this] { return !window().previewsBusy(); }, 60000);
}
