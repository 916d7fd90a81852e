// The format and the container's checksum fields are read with the firmware
// library; the image is then unpacked again in memory with the same library
// the unpacking tool is built from, which checks every checksum that is set,
// and the bytes are compared outside the logo's places with memcmp. So the
// check costs one unpacking in memory, no process and no 4 MiB file round
// trip; the places are compared byte for byte, and a stream is decoded only
// when the new logo is read from the image or a place fails.
#include "engine/outputverification.h"

#include "engine/byteview.h"
#include "engine/logosearch.h"
#include "firmware/containerheader.h"
#include "firmware/family8202image.h"
#include "firmware/firmwareconvert.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lumvo::engine {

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

// Step 3: why unpacking the packed image again failed. A checksum that does
// not hold is named as such; anything else means the image does not read.
Failure unpackingFailure(const QString& packedPath, FirmwareFault fault)
{
    switch (fault) {
    case FirmwareFault::None:
        return {};
    case FirmwareFault::StoredCrcMismatch:
        return {FailureKind::ChecksumWrong, packedPath, hexOffset(qsizetype(fw::layout::kStoredCrc))};
    case FirmwareFault::UnpackedCrcMismatch:
        return {FailureKind::ChecksumWrong, packedPath, hexOffset(qsizetype(fw::layout::kUnpackedCrc))};
    case FirmwareFault::FamilyOuterSumMismatch:
        return {FailureKind::ChecksumWrong, packedPath,
                QStringLiteral("%1: %2").arg(hexOffset(qsizetype(fw::layout::kStoredCrc)), faultText(fault))};
    case FirmwareFault::FamilyInnerSumMismatch:
        return {FailureKind::ChecksumWrong, packedPath,
                QStringLiteral("%1: %2").arg(hexOffset(qsizetype(fw::layout::kUnpackedCrc)), faultText(fault))};
    default:
        return {FailureKind::OutputMalformed, packedPath, faultText(fault)};
    }
}

// Step 2: the packed image is of the extracted format, its header reads,
// and a container has both CRCs set. Only headers and markers are read here:
// the unpacking that follows checks every CRC and sum that is set (and an
// 8202-family image's layout and round trip) and refuses the image when one
// does not hold, so the body is inflated once.
Failure formatAndChecksumFailure(const QString& packedPath, const QByteArray& packedImage, FirmwareFormat format)
{
    const fw::ByteView bytes = byteViewOf(packedImage);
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
        return {FailureKind::ChecksumNotSet, packedPath, hexOffset(qsizetype(fw::layout::kStoredCrc))};
    if (container.header.unpackedCrc == 0)
        return {FailureKind::ChecksumNotSet, packedPath, hexOffset(qsizetype(fw::layout::kUnpackedCrc))};
    // The stored body's CRC costs no inflating; the unpacking checks it again.
    if (fw::crc32Of(bytes.subspan(fw::layout::kSize)) != container.header.storedCrc)
        return {FailureKind::ChecksumWrong, packedPath, hexOffset(qsizetype(fw::layout::kStoredCrc))};
    return {};
}

struct ByteRange {
    qsizetype from;
    qsizetype to;  // one past the end
};

// Step 4: the first offset where the two images differ outside the allowed
// ranges, or -1 when they are equal there.
qsizetype firstDifferenceOutside(QByteArrayView unpackedAgain, QByteArrayView original, std::vector<ByteRange> allowed)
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
            return first;
        }
        position = std::max(position, std::min(range.to, original.size()));
    }
    return -1;
}

// The stream of a logo's room: from its start through the first end code.
QByteArray streamOfRoom(QByteArrayView room)
{
    const LogoLocation location = locateLogo(room);
    return location.found() && location.headerOffset == 0 ? logoStreamOf(room, location) : QByteArray();
}

// Runs the checks one after the other; the first that fails ends them.
class Verifier {
public:
    Verifier(const QString& path, const ReplacementOrigin& origin)
        : path_(path)
        , origin_(origin)
        , content_(firmwareContentOf(origin.unpackedImage))
    {
        result_.format = content_.format;
    }

    const OutputVerification& result() const { return result_; }

    bool failed(VerificationCheck check, Failure failure)
    {
        result_.failedCheck = check;
        result_.failure = std::move(failure);
        return false;
    }

    // Steps 2 to 4 and the search for the places; leaves the unpacked image
    // in unpackedAgain_.
    bool checkImage(const QByteArray& image)
    {
        if (const Failure failure = formatAndChecksumFailure(path_, image, content_.format))
            return failed(VerificationCheck::Format, failure);
        result_.checksumsChecked = content_.format != FirmwareFormat::Unknown;

        unpacked_ = fw::convertFirmware(byteViewOf(image));
        if (const Failure failure = unpackingFailure(path_, unpacked_.fault))
            return failed(VerificationCheck::Unpacking, failure);
        unpackedBytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(unpacked_.output.data()),
                                                 qsizetype(unpacked_.output.size()));
        // An 8202-family image is compared without its layout record, which
        // carries the modules' stored bytes; those are checked module by module.
        unpackedAgain_ = QByteArrayView(unpackedBytes_).first(firmwareContentOf(unpackedBytes_).imageLength);
        const QByteArrayView original = QByteArrayView(origin_.unpackedImage).first(content_.imageLength);
        result_.unpackedLength = unpackedAgain_.size();
        result_.originalLength = original.size();
        if (unpackedAgain_.size() != original.size())
            return failed(VerificationCheck::Length,
                          {FailureKind::LengthChanged, path_,
                           QStringLiteral("%1 / %2").arg(unpackedAgain_.size()).arg(original.size())});
        if (content_.format == FirmwareFormat::Family8202)
            if (const QString change = storedLayoutChange(origin_.unpackedImage, unpackedBytes_); !change.isEmpty())
                return failed(VerificationCheck::ModuleLayout, {FailureKind::OutputMalformed, path_, change});

        std::vector<ByteRange> allowed;
        for (const qsizetype place : findAllOccurrences(content_.of(origin_.unpackedImage), origin_.oldLogo)) {
            result_.places.append(content_.offset + place);
            allowed.push_back({content_.offset + place, content_.offset + place + origin_.oldLogo.size()});
        }
        if (content_.format != FirmwareFormat::Unknown)
            for (const qsizetype field : kChecksumFields)
                allowed.push_back({field, field + kChecksumFieldSize});
        result_.firstDifference = firstDifferenceOutside(unpackedAgain_, original, std::move(allowed));
        if (result_.firstDifference >= 0)
            return failed(VerificationCheck::OutsideLogo,
                          {FailureKind::ChangedOutsideLogo, path_, hexOffset(result_.firstDifference)});
        if (result_.places.isEmpty())
            return failed(VerificationCheck::LogoPlaces, {FailureKind::NoLogo, path_, {}});
        return true;
    }

    // Step 5 of the replacement: every place holds the very bytes it wrote.
    // A place that does not is decoded, to tell a logo that no longer
    // decodes from one that shows something else.
    bool checkKnownLogo(const QByteArray& newLogo, const DecodedStill& newLogoPicture)
    {
        noteNewLogo(streamOfRoom(newLogo), newLogo, newLogoPicture.facts);
        for (const qsizetype place : result_.places) {
            const QByteArrayView room = roomAt(place);
            if (room == QByteArrayView(newLogo))
                continue;
            result_.failedPlace = place;
            const DecodedStill decoded = decodeFirstPicture(room);
            if (!decoded.decoded())
                return failed(VerificationCheck::LogoAtPlaces,
                              {FailureKind::LogoDoesNotDecode, path_,
                               QStringLiteral("%1: %2").arg(hexOffset(place), decoded.reason)});
            return failed(VerificationCheck::LogoAtPlaces, {FailureKind::LogoDiffers, path_, hexOffset(place)});
        }
        return true;
    }

    // The new logo read from the first place: a whole stream at the room's
    // start, zero bytes behind it, the same bytes at every other place, and
    // a stream that decodes.
    bool checkFoundLogo()
    {
        const qsizetype first = result_.places.first();
        const QByteArrayView room = roomAt(first);
        const QByteArray stream = streamOfRoom(room);
        if (stream.isEmpty()) {
            result_.failedPlace = first;
            result_.newLogoProblem = QStringLiteral("no stream from a sequence header code at the start of the "
                                                    "logo's room through an end code inside it");
            return failed(VerificationCheck::LogoRoom,
                          {FailureKind::LogoDoesNotDecode, path_,
                           QStringLiteral("%1: %2").arg(hexOffset(first), result_.newLogoProblem)});
        }
        for (qsizetype at = stream.size(); at < room.size(); ++at)
            if (room[at] != '\0') {
                result_.failedPlace = first;
                result_.firstDifference = first + at;
                return failed(VerificationCheck::LogoRoom,
                              {FailureKind::LogoDiffers, path_, hexOffset(result_.firstDifference)});
            }
        noteNewLogo(stream, room, {});
        for (const qsizetype place : result_.places)
            if (roomAt(place) != room) {
                result_.failedPlace = place;
                return failed(VerificationCheck::LogoAtPlaces, {FailureKind::LogoDiffers, path_, hexOffset(place)});
            }
        const DecodedStill decoded = decodeFirstPicture(stream);
        if (!decoded.decoded()) {
            result_.failedPlace = first;
            result_.newLogoProblem = decoded.reason;
            return failed(VerificationCheck::LogoDecodes,
                          {FailureKind::LogoDoesNotDecode, path_,
                           QStringLiteral("%1: %2").arg(hexOffset(first), decoded.reason)});
        }
        result_.newLogoFacts = decoded.facts;
        return true;
    }

    OutputVerification passed()
    {
        result_.logoPlaces = int(result_.places.size());
        result_.verified = true;
        return result_;
    }

private:
    QByteArrayView roomAt(qsizetype place) const { return unpackedAgain_.sliced(place, origin_.oldLogo.size()); }

    void noteNewLogo(const QByteArray& stream, QByteArrayView room, const StreamFacts& facts)
    {
        result_.newLogoStream = stream;
        result_.newLogoFacts = facts;
        result_.logoChanged = room != QByteArrayView(origin_.oldLogo);
    }

    QString path_;
    const ReplacementOrigin& origin_;
    FirmwareContent content_;
    fw::ConvertResult unpacked_;
    QByteArray unpackedBytes_;  // unpacked_'s bytes, not copied
    QByteArrayView unpackedAgain_;
    OutputVerification result_;
};

}  // namespace

OutputVerification verifyRebuiltFirmware(const QString& packedPath, const QByteArray& packedImage,
                                         const RebuildExpectation& expected)
{
    const ReplacementOrigin origin{expected.unpackedImage, expected.oldLogo};
    Verifier verifier(packedPath, origin);
    if (!expected.newLogoPicture.decoded()) {
        verifier.failed(VerificationCheck::NewLogo,
                        {FailureKind::LogoDoesNotDecode, packedPath, expected.newLogoPicture.reason});
        return verifier.result();
    }
    if (!verifier.checkImage(packedImage) || !verifier.checkKnownLogo(expected.newLogo, expected.newLogoPicture))
        return verifier.result();
    return verifier.passed();
}

OutputVerification verifyReplacedFirmware(const QString& path, const QByteArray& image, const ReplacementOrigin& origin)
{
    Verifier verifier(path, origin);
    if (!verifier.checkImage(image) || !verifier.checkFoundLogo())
        return verifier.result();
    return verifier.passed();
}

}  // namespace lumvo::engine
