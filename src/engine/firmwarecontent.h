// Where the firmware's own content lies in an unpacked image, so the logo is
// searched and patched only there: never in our container's header, never in
// an 8202-family image's header fields or in the trailer Lumvo appends to it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace lumvo::engine {

enum class FirmwareFormat {
    Unknown,     // a raw image: passed through the tools unchanged, no checksum updated
    Container,   // our own container
    Family8202,  // a player's 8202-family image
};

struct FirmwareContent {
    FirmwareFormat format = FirmwareFormat::Unknown;
    qsizetype offset = 0;  // from the start of the unpacked image
    qsizetype length = 0;
    // The bytes of the unpacked image that a rebuild must give back outside
    // the logo: all of them, but for the layout record behind an unpacked
    // 8202-family image, which carries every module's stored bytes.
    qsizetype imageLength = 0;
    QByteArrayView of(const QByteArray& image) const { return QByteArrayView(image).sliced(offset, length); }
};

FirmwareContent firmwareContentOf(const QByteArray& unpackedImage);

// How many bytes the most crowded deflated module of an unpacked 8202-family
// image would need beyond its stored room with newLogo put at every place
// (offsets in the unpacked image); when every module fits, the room the
// fullest one has to spare, negated; 0 for the other formats and a logo
// outside deflated modules.
qsizetype moduleOverflowWith(const QByteArray& unpackedImage, const QList<qsizetype>& places,
                             const QByteArray& newLogo);

// A first guess of the stream length whose module still fits its stored
// room: the room less what the module takes with the logo's places zeroed,
// divided by what a byte of the old logo costs deflated (coded pictures are
// near random). -1 when the logo lies in no deflated module.
qsizetype moduleLogoBudget(const QByteArray& unpackedImage, const QList<qsizetype>& places, qsizetype logoLength);

// Why a rebuilt 8202-family image's stored layout is not the original's
// beside the modules whose content changed (mode, ends, another module's
// stored bytes); empty when it is, or for the other formats.
QString storedLayoutChange(const QByteArray& originalUnpacked, const QByteArray& rebuiltUnpacked);

}  // namespace lumvo::engine
