// The format and checksums are read with the firmware library (what
// lib02L.dll --info reports), the second unpacking goes through the tool
// contract like every other step, and the bytes are compared outside the
// logo's places with memcmp, so the check costs one unpacking and, at most,
// one decode per place whose bytes are not the new logo's.
#include "engine/outputverification.h"

#include "engine/filebytes.h"
#include "engine/logosearch.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"
#include "firmware/firmwareinfo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using lumvo::firmware::FirmwareFault;
using lumvo::firmware::FirmwareInfo;
using lumvo::firmware::ImageKind;
using lumvo::firmware::SumState;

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

bool isChecksumFault(FirmwareFault fault)
{
    switch (fault) {
    case FirmwareFault::StoredCrcMismatch:
    case FirmwareFault::UnpackedCrcMismatch:
    case FirmwareFault::FamilyOuterSumMismatch:
    case FirmwareFault::FamilyInnerSumMismatch:
        return true;
    default:
        return false;
    }
}

ImageKind packedKindOf(FirmwareFormat format)
{
    switch (format) {
    case FirmwareFormat::Container:
        return ImageKind::PackedContainer;
    case FirmwareFormat::Family8202:
        return ImageKind::Family8202Stored;
    case FirmwareFormat::Unknown:
        break;
    }
    return ImageKind::Unknown;
}

// Step 1: the packed image is of the extracted format, reads, and has both
// checksums set and holding.
Failure formatAndChecksumFailure(const QString& packedPath, const QByteArray& packedImage, FirmwareFormat format)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(packedImage.constData());
    const FirmwareInfo info = lumvo::firmware::inspectFirmware({bytes, std::size_t(packedImage.size())});
    if (info.kind != packedKindOf(format))
        return {FailureKind::OutputMalformed, packedPath, QStringLiteral("not of the firmware's own format")};
    if (format == FirmwareFormat::Unknown)
        return {};
    // A container's stored-body CRC left unset is what a checksum step that
    // did not run leaves; it is told as such before any fault it causes.
    if (format == FirmwareFormat::Container && info.outerSum == SumState::NotChecked)
        return {FailureKind::ChecksumNotSet, packedPath, hexOffset(0x20)};
    if (info.fault != FirmwareFault::None)
        return {isChecksumFault(info.fault) ? FailureKind::ChecksumWrong : FailureKind::OutputMalformed, packedPath,
                faultText(info.fault)};
    const std::pair<SumState, qsizetype> sums[] = {{info.outerSum, 0x20}, {info.innerSum, 0x40}};
    for (const auto& [state, offset] : sums) {
        if (state == SumState::NotChecked)
            return {FailureKind::ChecksumNotSet, packedPath, hexOffset(offset)};
        if (state != SumState::Holds)
            return {FailureKind::ChecksumWrong, packedPath, hexOffset(offset)};
    }
    return {};
}

struct ByteRange {
    qsizetype from;
    qsizetype to;  // one past the end
};

// Step 3: outside the allowed ranges the two images are equal.
Failure changedOutsideFailure(const QString& subject, const QByteArray& unpackedAgain, const QByteArray& original,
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
Failure logoFailure(const QString& subject, const QByteArray& unpackedAgain, const QList<qsizetype>& places,
                    const RebuildExpectation& expected)
{
    for (const qsizetype place : places) {
        const QByteArrayView room = QByteArrayView(unpackedAgain).sliced(place, expected.newLogo.size());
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

OutputVerification verifyRebuiltFirmware(const QString& programDirectory, const QString& packedPath,
                                         const QByteArray& packedImage, const RebuildExpectation& expected)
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

    const QString unpackedPath = programFile(programDirectory, kVerifiedImageFile);
    if ((QFileInfo::exists(unpackedPath) || QFileInfo(unpackedPath).isSymLink()) && !QFile::remove(unpackedPath))
        return failed({FailureKind::CannotRemove, unpackedPath, {}});
    const ToolRun unpacked =
        runToolForOutcome(programDirectory, kUnpackerTool, {kContainerHeaderLength, packedPath, unpackedPath});
    const FileBytes unpackedAgain = unpacked.succeeded && QFileInfo(unpackedPath).isFile()
                                        ? readFileBytes(unpackedPath)
                                        : FileBytes{{}, {FailureKind::NoOutput, unpackedPath, {}}};
    QFile::remove(unpackedPath);
    if (!unpacked.succeeded)
        return failed(unpacked.failure);
    if (!unpackedAgain.ok())
        return failed(unpackedAgain.failure);
    if (unpackedAgain.bytes.size() != expected.unpackedImage.size())
        return failed({FailureKind::LengthChanged, packedPath,
                       QStringLiteral("%1 / %2").arg(unpackedAgain.bytes.size()).arg(expected.unpackedImage.size())});

    QList<qsizetype> places = findAllOccurrences(content.of(expected.unpackedImage), expected.oldLogo);
    std::vector<ByteRange> allowed;
    for (qsizetype& place : places) {
        place += content.offset;
        allowed.push_back({place, place + expected.oldLogo.size()});
    }
    if (content.format != FirmwareFormat::Unknown)
        for (const qsizetype field : kChecksumFields)
            allowed.push_back({field, field + kChecksumFieldSize});
    if (const Failure failure =
            changedOutsideFailure(packedPath, unpackedAgain.bytes, expected.unpackedImage, std::move(allowed)))
        return failed(failure);
    if (places.isEmpty())
        return failed({FailureKind::NoLogo, packedPath, {}});
    if (const Failure failure = logoFailure(packedPath, unpackedAgain.bytes, places, expected))
        return failed(failure);
    verification.logoPlaces = int(places.size());
    verification.verified = true;
    return verification;
}
