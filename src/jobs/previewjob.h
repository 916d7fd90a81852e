// The work behind the window's previews, free of widgets and of the window's
// working files: each call runs the tools in a private temporary folder of
// its own (the tools themselves still come from the program directory), so
// a preview may run on a worker thread while a batch uses D.
//  - the stock logo of a firmware image, decoded, and where it lies;
//  - a picture encoded for the loaded firmware's logo room, as the
//    replacement would encode it, decoded again and measured;
//  - a picture encoded at one scale, as the edit batch would encode it.
#pragma once

#include "engine/failure.h"
#include "engine/logoextraction.h"
#include "engine/stilldecoder.h"
#include "engine/workspace.h"
#include "jobs/extractedfirmware.h"
#include "jobs/logoencoding.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

#include <stop_token>

namespace lumvo::jobs {

// A firmware image's own logo.
struct FirmwareLogoPreview {
    QString firmwarePath;
    engine::ExtractionStatus extraction = engine::ExtractionStatus::NotUnpacked;
    engine::Failure failure;  // why there is no logo (extraction other than Extracted)
    QByteArray logo;          // the stream, from its sequence header code through its end code
    // Every place the logo occupies in the unpacked image, in increasing
    // order: the places a replacement overwrites.
    QList<qsizetype> logoOffsets;
    qsizetype imageLength = 0;   // bytes of the unpacked image
    int logoNumber = 1;          // which still is shown
    int stillCount = 0;          // how many stills the firmware's content holds
    engine::DecodedStill still;  // the decoded logo, or why it could not be decoded
    bool extracted() const { return extraction == engine::ExtractionStatus::Extracted; }
    bool decoded() const { return extracted() && still.decoded(); }
};

// Unpacks the firmware with the unpacker of the program directory in a
// private folder, finds its logo (the still numbered logoNumber, as the
// extraction takes it) and decodes it. A stop requested meanwhile ends the
// unpacker; the preview then tells why it has no logo.
FirmwareLogoPreview previewFirmwareLogo(const engine::Workspace& program, const QString& firmwarePath,
                                        int logoNumber = 1, std::stop_token stop = {});

enum class EncodingPreviewStatus {
    Ready,             // stream, still, encodedPicture and psnr are set
    PictureMissing,    // no file at the picture's path
    ConversionFailed,  // the picture could not be converted for the encoder
    EncodingFailed,    // the encoder gave no usable stream
    TooLarge,          // no stream fitted the room within the allowed trials
    NotDecoded,        // the stream was made but does not decode (still.reason says why)
    NotMeasured,       // it decodes, but cannot be measured against the picture (qualityReason)
    Stopped,           // a newer request came first; nothing to show
};

// A picture as the player would show it after encoding.
struct EncodingPreview {
    QString picturePath;
    EncodingPreviewStatus status = EncodingPreviewStatus::PictureMissing;
    engine::Failure failure;     // why (PictureMissing, ConversionFailed, EncodingFailed)
    QByteArray stream;           // the new logo stream, before any zero fill
    int scale = 0;               // the I-frame quantiser scale of the stream kept
    int trials = 0;              // encoder runs made
    qsizetype room = 0;          // bytes of the old logo; 0 when the picture was encoded at a fixed scale
    engine::DecodedStill still;  // the stream decoded again
    QImage encodedPicture;       // the picture as the encoder read it (after any scaling)
    double psnr = 0;             // luma PSNR of still against encodedPicture in dB, as ffmpeg's psnr filter measures it
    QString qualityReason;       // why there is no PSNR (NotMeasured)
    // Set when the encoder softened the picture to fit the room.
    std::optional<engine::SoftenedFit> softened;
    bool ready() const { return status == EncodingPreviewStatus::Ready; }
    // The share of the room the stream fills, 0..1; 0 without a room.
    double budgetUse() const { return room > 0 ? double(stream.size()) / double(room) : 0.0; }
};

// Encodes the picture for the extracted firmware's logo room exactly as the
// replacement does (encodePictureForLogo with the same settings), in a
// private folder, and decodes the stream it keeps. A stop request ends the
// trials early with Stopped.
EncodingPreview previewLogoEncoding(const engine::Workspace& program, const QString& picturePath,
                                    const ExtractedFirmware& extracted, const LogoEncodingSettings& settings,
                                    std::stop_token stop = {});

// Encodes the picture once at the scale, as the edit batch does, in a
// private folder, and decodes the stream.
EncodingPreview previewScaleEncoding(const engine::Workspace& program, const QString& picturePath, int scale,
                                     std::stop_token stop = {});

}  // namespace lumvo::jobs
