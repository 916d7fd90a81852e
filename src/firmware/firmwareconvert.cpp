// Unpacking, packing and checksumming whole container files in memory.
// Checks run in the order that costs least first: header, lengths, stored CRC,
// and only then the inflate, whose output is bounded by the checked length.
#include "firmware/firmwareconvert.h"

#include "firmware/zlibbody.h"

#include <algorithm>

namespace lumvo::firmware {

namespace {

// Builds the file in one buffer of exact size, with the header bytes first and the body right
// after them.
Bytes assemble(const ContainerHeader& header, ByteView body)
{
    const auto headerBytes = writeHeader(header);
    Bytes file(headerBytes.size() + body.size());
    std::copy(headerBytes.begin(), headerBytes.end(), file.begin());
    std::copy(body.begin(), body.end(), file.begin() + static_cast<std::ptrdiff_t>(headerBytes.size()));
    return file;
}

// A refusal keeps the input's container form but has no output, no detail and family form None.
ConvertResult refused(ContainerForm form, FirmwareFault fault)
{
    return ConvertResult{fault, form, family8202::Form::None, {}, {}};
}

ConvertResult unpack(const ContainerHeader& packed, ByteView stored)
{
    // A stored CRC of zero counts as unset and is not checked. So a packed file with field 32
    // cleared still unpacks.
    if (packed.storedCrc != 0 && crc32Of(stored) != packed.storedCrc)
        return refused(ContainerForm::Packed, FirmwareFault::StoredCrcMismatch);
    // The body is inflated straight behind room for the header, so the
    // largest buffer exists once.
    Bytes file(layout::kSize, 0);
    // inflateAppend gets the header's unpacked length as its bound, so the output cannot grow past
    // it. Any fault it reports is passed on unchanged.
    if (const FirmwareFault fault = inflateAppend(stored, packed.unpackedLength, file); fault != FirmwareFault::None)
        return refused(ContainerForm::Packed, fault);
    // As with the stored CRC, zero at 0x40 means unchecked. Otherwise it is compared with the
    // inflated body only, past the placeholder header bytes.
    if (packed.unpackedCrc != 0 && crc32Of(ByteView(file).subspan(layout::kSize)) != packed.unpackedCrc)
        return refused(ContainerForm::Packed, FirmwareFault::UnpackedCrcMismatch);

    ContainerHeader unpacked = packed;
    unpacked.form = ContainerForm::Unpacked;
    unpacked.flags = 0;
    // The body is now kept as is, so its stored length equals the unpacked length and no stored
    // CRC applies. The CRC at 0x40 and the label stay from the packed header.
    unpacked.storedLength = unpacked.unpackedLength;
    unpacked.storedCrc = 0;
    const auto header = writeHeader(unpacked);
    // The header goes over the zeroed placeholder only after every check has passed.
    std::copy(header.begin(), header.end(), file.begin());
    return ConvertResult{FirmwareFault::None, ContainerForm::Packed, family8202::Form::None, std::move(file), {}};
}

ConvertResult pack(const ContainerHeader& unpacked, ByteView body)
{
    std::optional<Bytes> deflated = deflateBody(body);
    if (!deflated)
        return refused(ContainerForm::Unpacked, FirmwareFault::DeflateFailed);

    // Copying the unpacked header keeps its unpacked length, its CRC at 0x40 and its label. Only
    // form, flags, stored length and stored CRC change.
    ContainerHeader packed = unpacked;
    packed.form = ContainerForm::Packed;
    packed.flags = kFlagDeflated;
    packed.storedLength = deflated->size();
    packed.storedCrc = 0;  // set afterwards by libchs.dll ... 32
    return ConvertResult{
        FirmwareFault::None, ContainerForm::Unpacked, family8202::Form::None, assemble(packed, *deflated), {}};
}

// 64 is the inner sum of an unpacked image, 32 the outer sum of a stored one.
ChecksumResult familyChecksum(ByteView file, ChecksumField field)
{
    ChecksumResult result;
    // A file that is not an 8202-family image gives a result that is not recognised, does not
    // apply and has no fault.
    if (family8202::imageFormOf(file) == family8202::Form::None)
        return result;
    // UnpackedBody asks for the inner sum and StoredBody for the outer one. Whether the sum
    // applies is left to the family code.
    const family8202::SumResult sum =
        field == ChecksumField::UnpackedBody ? family8202::innerSumFor(file) : family8202::outerSumFor(file);
    result.recognised = true;
    result.fault = sum.fault;
    result.applies = sum.applies;
    result.value = sum.value;
    return result;
}

}  // namespace

ConvertResult convertFirmware(ByteView file)
{
    const HeaderReading reading = readHeader(file);
    const ContainerForm form = reading.header.form;
    // The refusal carries the form that readHeader returned along with its fault.
    if (reading.fault != FirmwareFault::None)
        return refused(form, reading.fault);
    // A file shorter than the header gets an empty body instead of an out-of-range subspan.
    const ByteView body = file.size() >= layout::kSize ? file.subspan(layout::kSize) : ByteView{};
    switch (form) {
    case ContainerForm::Packed:
        return unpack(reading.header, body);
    case ContainerForm::Unpacked:
        return pack(reading.header, body);
    case ContainerForm::Raw:
        break;
    }
    // Only raw files reach here. A stored 8202-family image is unpacked, every other family form
    // is packed, and a file of neither is copied unchanged with no fault.
    const family8202::Form familyForm = family8202::imageFormOf(file);
    if (familyForm == family8202::Form::None)
        return ConvertResult{FirmwareFault::None, ContainerForm::Raw, familyForm, Bytes(file.begin(), file.end()), {}};
    family8202::Conversion conversion =
        familyForm == family8202::Form::Stored ? family8202::unpackImage(file) : family8202::packImage(file);
    return ConvertResult{conversion.fault, ContainerForm::Raw, familyForm, std::move(conversion.output),
                         std::move(conversion.detail)};
}

ChecksumResult computeChecksum(ByteView file, ChecksumField field)
{
    ChecksumResult result;
    const HeaderReading reading = readHeader(file);
    if (reading.fault != FirmwareFault::None) {
        result.fault = reading.fault;
        return result;
    }
    if (reading.header.form == ContainerForm::Raw)
        return familyChecksum(file, field);
    result.recognised = true;
    // UnpackedBody applies only to an unpacked container and StoredBody only to a packed one. A
    // container of the other form is recognised, but the result does not apply.
    const ContainerForm wanted = field == ChecksumField::UnpackedBody ? ContainerForm::Unpacked : ContainerForm::Packed;
    if (reading.header.form != wanted)
        return result;
    result.applies = true;
    // In both forms the field covers the bytes stored after the header.
    result.value = crc32Of(file.subspan(layout::kSize));
    return result;
}

Bytes wrapRawImage(ByteView image, std::string_view label)
{
    // An image longer than kMaxUnpackedLength cannot be announced in the header, so an empty
    // result signals the refusal.
    if (image.size() > kMaxUnpackedLength)
        return {};
    ContainerHeader header;
    header.form = ContainerForm::Unpacked;
    header.unpackedLength = image.size();
    header.storedLength = image.size();
    // The label is cut to the header's label field. Bytes it does not fill stay as the default
    // header left them.
    const std::size_t labelBytes = std::min(label.size(), header.label.size());
    std::transform(label.begin(), label.begin() + static_cast<std::ptrdiff_t>(labelBytes), header.label.begin(),
                   [](char c) { return static_cast<std::uint8_t>(c); });
    return assemble(header, image);
}

}  // namespace lumvo::firmware
