// Reading, checking and writing the firmware container's header. Every field
// is read with the explicit little-endian readers, and every length is checked
// against the file size before any body byte is touched.
#include "firmware/containerheader.h"

#include "firmware/littleendian.h"

#include <algorithm>
#include <string_view>

namespace lumvo::firmware {

namespace {

constexpr std::string_view packedMagic = "LVFWPACK";
constexpr std::string_view unpackedMagic = "LVFWUNPK";

bool startsWith(ByteView file, std::string_view magic)
{
    return file.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), file.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

bool allZero(ByteView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

FirmwareFault checkLengths(const ContainerHeader& header, std::uint64_t bodyBytesInFile)
{
    if (header.storedLength != bodyBytesInFile)
        return FirmwareFault::StoredLengthDisagrees;
    if (header.unpackedLength > maxUnpackedLength)
        return FirmwareFault::AbsurdUnpackedLength;
    if (header.form == ContainerForm::Unpacked) {
        if (header.unpackedLength != header.storedLength)
            return FirmwareFault::UnpackedLengthDisagrees;
    } else if (header.unpackedLength / maxDeflateRatio > header.storedLength) {
        // Written as a division so a huge stored length cannot overflow.
        return FirmwareFault::AbsurdUnpackedLength;
    }
    return FirmwareFault::None;
}

}  // namespace

ContainerForm formOf(ByteView file)
{
    if (startsWith(file, packedMagic))
        return ContainerForm::Packed;
    if (startsWith(file, unpackedMagic))
        return ContainerForm::Unpacked;
    return ContainerForm::Raw;
}

HeaderReading readHeader(ByteView file)
{
    HeaderReading reading;
    ContainerHeader& header = reading.header;
    header.form = formOf(file);
    if (header.form == ContainerForm::Raw)
        return reading;

    auto refuse = [&reading](FirmwareFault fault) {
        reading.fault = fault;
        return reading;
    };
    if (file.size() < layout::size)
        return refuse(FirmwareFault::TruncatedHeader);
    if (readLe32(file, layout::headerLength) != layout::size)
        return refuse(FirmwareFault::WrongHeaderLength);

    header.flags = readLe32(file, layout::flags);
    if ((header.flags & ~flagDeflated) != 0)
        return refuse(FirmwareFault::UnknownFlags);
    const bool deflated = (header.flags & flagDeflated) != 0;
    if (deflated != (header.form == ContainerForm::Packed))
        return refuse(FirmwareFault::FlagsDisagreeWithForm);

    if (!allZero(file.subspan(layout::reserved1, layout::reserved1Size)) ||
        !allZero(file.subspan(layout::reserved2, layout::reserved2Size)))
        return refuse(FirmwareFault::ReservedNotZero);

    header.unpackedLength = readLe64(file, layout::unpackedLength);
    header.storedLength = readLe64(file, layout::storedLength);
    header.storedCrc = readLe32(file, layout::storedCrc);
    header.unpackedCrc = readLe32(file, layout::unpackedCrc);
    std::copy_n(file.begin() + layout::label, layout::labelSize, header.label.begin());

    if (const FirmwareFault fault = checkLengths(header, file.size() - layout::size); fault != FirmwareFault::None)
        return refuse(fault);
    return reading;
}

std::array<std::uint8_t, layout::size> writeHeader(const ContainerHeader& header)
{
    std::array<std::uint8_t, layout::size> bytes{};
    const std::string_view magic = header.form == ContainerForm::Packed ? packedMagic : unpackedMagic;
    std::copy(magic.begin(), magic.end(), bytes.begin() + layout::magic);
    writeLe32(bytes, layout::headerLength, static_cast<std::uint32_t>(layout::size));
    writeLe32(bytes, layout::flags, header.flags);
    writeLe64(bytes, layout::unpackedLength, header.unpackedLength);
    writeLe64(bytes, layout::storedLength, header.storedLength);
    writeLe32(bytes, layout::storedCrc, header.storedCrc);
    writeLe32(bytes, layout::unpackedCrc, header.unpackedCrc);
    std::copy(header.label.begin(), header.label.end(), bytes.begin() + layout::label);
    return bytes;
}

}  // namespace lumvo::firmware
