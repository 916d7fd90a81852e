// The format and the container's checksum fields are read with the firmware
// library; the image is then unpacked again in memory with the same library
// the unpacking tool is built from, which checks every checksum that is set,
// and the bytes are compared outside the logo's places with memcmp. So the
// check costs one unpacking in memory, no process and no 4 MiB file round
// trip, and at most one decode per place whose bytes are not the new logo's.
#include "engine/outputverification.h"

#include "engine/logosearch.h"
#include "firmware/containerheader.h"
#include "firmware/family8202image.h"
#include "firmware/firmwareconvert.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

namespace fw = lumvo::firmware;
using fw::FirmwareFault;

// The two checksum fields of both known formats (0x20 and 0x40, four bytes
// each) lie outside the content and are rewritten by every rebuild.
constexpr qsizetype kChecksumFields[] = {0x20, 0x40};
constexpr qsizetype kChecksumFieldSize = 4;

QString hexOffset(qsizetype offset)
{
    return QStringLiteral("0x%1").arg(offset, 0, 16);
}

QString faultText(FirmwareFault fault)
{
    const std::string_view text = lumvo::firmware::describeFault(fault);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

fw::ByteView viewOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Step 2: why unpacking the packed image again failed. A checksum that does
// not hold is named as such; anything else means the image does not read.
Failure unpackingFailure(const QString& packedPath, FirmwareFault fault)
{
    switch (fault) {
    case FirmwareFault::None:
        return {};
    case FirmwareFault::StoredCrcMismatch:
        return {FailureKind::ChecksumWrong, packedPath, hexOffset(qsizetype(fw::layout::storedCrc))};
    case FirmwareFault::UnpackedCrcMismatch:
        return {FailureKind::ChecksumWrong, packedPath, hexOffset(qsizetype(fw::layout::unpackedCrc))};
    case FirmwareFault::FamilyOuterSumMismatch:
        return {FailureKind::ChecksumWrong, packedPath,
                QStringLiteral("%1: %2").arg(hexOffset(qsizetype(fw::layout::storedCrc)), faultText(fault))};
    case FirmwareFault::FamilyInnerSumMismatch:
        return {FailureKind::ChecksumWrong, packedPath,
                QStringLiteral("%1: %2").arg(hexOffset(qsizetype(fw::layout::unpackedCrc)), faultText(fault))};
    default:
        return {FailureKind::OutputMalformed, packedPath, faultText(fault)};
    }
}

// Step 1: the packed image is of the extracted format, its header reads,
// and a container has both CRCs set. Only headers and markers are read here:
// the unpacking that follows checks every CRC and sum that is set (and an
// 8202-family image's layout and round trip) and refuses the image when one
// does not hold, so the body is inflated once.
Failure formatAndChecksumFailure(const QString& packedPath, const QByteArray& packedImage, FirmwareFormat format)
{
    const fw::ByteView bytes = viewOf(packedImage);
    const fw::HeaderReading container = fw::readHeader(bytes);
    const bool family8202 = fw::family8202::modeOf(bytes) != fw::family8202::Mode::None;
    const bool ownFormat = [&] {
        switch (format) {
        case FirmwareFormat::Container:
            return container.header.form == fw::ContainerForm::Packed;
        case FirmwareFormat::Family8202:
            return container.header.form == fw::ContainerForm::Raw && family8202;
        case FirmwareFormat::Unknown:
            break;
        }
        return container.header.form == fw::ContainerForm::Raw && !family8202;
    }();
    if (!ownFormat)
        return {FailureKind::OutputMalformed, packedPath, QStringLiteral("not of the firmware's own format")};
    if (format != FirmwareFormat::Container)
        return {};
    if (container.fault != FirmwareFault::None)
        return {FailureKind::OutputMalformed, packedPath, faultText(container.fault)};
    // A CRC left unset is what a checksum step that did not run leaves; the
    // unpacking would not check it.
    if (container.header.storedCrc == 0)
        return {FailureKind::ChecksumNotSet, packedPath, hexOffset(qsizetype(fw::layout::storedCrc))};
    if (container.header.unpackedCrc == 0)
        return {FailureKind::ChecksumNotSet, packedPath, hexOffset(qsizetype(fw::layout::unpackedCrc))};
    // The stored body's CRC costs no inflating; the unpacking checks it again.
    if (fw::crc32Of(bytes.subspan(fw::layout::size)) != container.header.storedCrc)
        return {FailureKind::ChecksumWrong, packedPath, hexOffset(qsizetype(fw::layout::storedCrc))};
    return {};
}

struct ByteRange {
    qsizetype from;
    qsizetype to;  // one past the end
};

// Step 3: outside the allowed ranges the two images are equal.
Failure changedOutsideFailure(const QString& subject, QByteArrayView unpackedAgain, QByteArrayView original,
                              std::vector<ByteRange> allowed)
{
    std::sort(allowed.begin(), allowed.end(), [](const ByteRange& a, const ByteRange& b) { return a.from < b.from; });
    allowed.push_back({original.size(), original.size()});
    qsizetype position = 0;
    for (const ByteRange& range : allowed) {
        const qsizetype gapEnd = std::max(position, std::min(range.from, original.size()));
        if (std::memcmp(unpackedAgain.constData() + position, original.constData() + position,
                        std::size_t(gapEnd - position)) != 0) {
            qsizetype first = position;
            while (unpackedAgain[first] == original[first])
                ++first;
            return {FailureKind::ChangedOutsideLogo, subject, hexOffset(first)};
        }
        position = std::max(position, std::min(range.to, original.size()));
    }
    return {};
}

bool samePicture(const DecodedPlanes& a, const DecodedPlanes& b)
{
    return a.width == b.width && a.height == b.height && a.luma == b.luma && a.blueDifference == b.blueDifference &&
           a.redDifference == b.redDifference;
}

// Step 4: every place decodes to the new logo's picture.
Failure logoFailure(const QString& subject, QByteArrayView unpackedAgain, const QList<qsizetype>& places,
                    const RebuildExpectation& expected)
{
    for (const qsizetype place : places) {
        const QByteArrayView room = unpackedAgain.sliced(place, expected.newLogo.size());
        if (room == QByteArrayView(expected.newLogo))
            continue;  // the very bytes that decoded to the new picture
        const DecodedStill decoded = decodeFirstPicture(room);
        if (!decoded.decoded())
            return {FailureKind::LogoDoesNotDecode, subject,
                    QStringLiteral("%1: %2").arg(hexOffset(place), decoded.reason)};
        if (!samePicture(decoded.planes, expected.newLogoPicture.planes))
            return {FailureKind::LogoDiffers, subject, hexOffset(place)};
    }
    return {};
}

}  // namespace

OutputVerification verifyRebuiltFirmware(const QString& packedPath, const QByteArray& packedImage,
                                         const RebuildExpectation& expected)
{
    OutputVerification verification;
    const FirmwareContent content = firmwareContentOf(expected.unpackedImage);
    verification.format = content.format;
    const auto failed = [&verification](const Failure& failure) {
        verification.failure = failure;
        return verification;
    };

    if (!expected.newLogoPicture.decoded())
        return failed({FailureKind::LogoDoesNotDecode, packedPath, expected.newLogoPicture.reason});
    if (const Failure failure = formatAndChecksumFailure(packedPath, packedImage, content.format))
        return failed(failure);
    verification.checksumsChecked = content.format != FirmwareFormat::Unknown;

    const fw::ConvertResult unpacked = fw::convertFirmware(viewOf(packedImage));
    if (const Failure failure = unpackingFailure(packedPath, unpacked.fault))
        return failed(failure);
    // An 8202-family image is compared without its layout record, which
    // carries the modules' stored bytes; those are checked module by module.
    const QByteArray unpackedBytes = QByteArray::fromRawData(reinterpret_cast<const char*>(unpacked.output.data()),
                                                             qsizetype(unpacked.output.size()));
    const FirmwareContent again = firmwareContentOf(unpackedBytes);
    const QByteArrayView unpackedAgain = QByteArrayView(unpackedBytes).first(again.imageLength);
    const QByteArrayView original = QByteArrayView(expected.unpackedImage).first(content.imageLength);
    if (unpackedAgain.size() != original.size())
        return failed({FailureKind::LengthChanged, packedPath,
                       QStringLiteral("%1 / %2").arg(unpackedAgain.size()).arg(original.size())});
    if (content.format == FirmwareFormat::Family8202)
        if (const QString change = storedLayoutChange(expected.unpackedImage, unpackedBytes); !change.isEmpty())
            return failed({FailureKind::OutputMalformed, packedPath, change});

    QList<qsizetype> places = findAllOccurrences(content.of(expected.unpackedImage), expected.oldLogo);
    std::vector<ByteRange> allowed;
    for (qsizetype& place : places) {
        place += content.offset;
        allowed.push_back({place, place + expected.oldLogo.size()});
    }
    if (content.format != FirmwareFormat::Unknown)
        for (const qsizetype field : kChecksumFields)
            allowed.push_back({field, field + kChecksumFieldSize});
    if (const Failure failure = changedOutsideFailure(packedPath, unpackedAgain, original, std::move(allowed)))
        return failed(failure);
    if (places.isEmpty())
        return failed({FailureKind::NoLogo, packedPath, {}});
    if (const Failure failure = logoFailure(packedPath, unpackedAgain, places, expected))
        return failed(failure);
    verification.logoPlaces = int(places.size());
    verification.verified = true;
    return verification;
}
