// Reading, checking and writing the firmware container's header. Every field
// is read with the explicit little-endian readers, and every length is checked
// against the file size before any body byte is touched.
#include "firmware/containerheader.h"

#include "firmware/littleendian.h"

#include <algorithm>
#include <string_view>

namespace lumvo::firmware {

namespace {

// Both magics are eight bytes, matching layout::kMagicSize, so a file can start with at most one
// of them.
constexpr std::string_view kPackedMagic = "LVFWPACK";
constexpr std::string_view kUnpackedMagic = "LVFWUNPK";

bool startsWith(ByteView file, std::string_view magic)
{
    // The size test runs first so std::equal never reads past a short file, and each magic char is
    // cast to a byte before comparing.
    return file.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), file.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

bool allZero(ByteView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// bodyBytesInFile is everything after the 0x70-byte header, so the stored length must cover those
// bytes exactly, and trailing bytes are refused too.
FirmwareFault checkLengths(const ContainerHeader& header, std::uint64_t bodyBytesInFile)
{
    if (header.storedLength != bodyBytesInFile)
        return FirmwareFault::StoredLengthDisagrees;
    // The absolute bound runs before the form-specific checks, so an oversized length reports
    // AbsurdUnpackedLength whatever the form.
    if (header.unpackedLength > kMaxUnpackedLength)
        return FirmwareFault::AbsurdUnpackedLength;
    // For the packed form, storedLength 1000 accepts unpacked lengths up to 1,033,031 (integer
    // division gives 1000), while 1,033,032 gives 1001 and is refused.
    if (header.form == ContainerForm::Unpacked) {
        if (header.unpackedLength != header.storedLength)
            return FirmwareFault::UnpackedLengthDisagrees;
    } else if (header.unpackedLength / kMaxDeflateRatio > header.storedLength) {
        // Written as a division so a huge stored length cannot overflow.
        return FirmwareFault::AbsurdUnpackedLength;
    }
    return FirmwareFault::None;
}

}  // namespace

// The packed magic is tested first, and anything carrying neither magic, including files shorter
// than eight bytes, is Raw.
ContainerForm formOf(ByteView file)
{
    if (startsWith(file, kPackedMagic))
        return ContainerForm::Packed;
    if (startsWith(file, kUnpackedMagic))
        return ContainerForm::Unpacked;
    return ContainerForm::Raw;
}

HeaderReading readHeader(ByteView file)
{
    HeaderReading reading;
    ContainerHeader& header = reading.header;
    header.form = formOf(file);
    // A raw file returns with no fault and every other header field at its default, so callers
    // must check the form before trusting lengths.
    if (header.form == ContainerForm::Raw)
        return reading;

    // The returned reading keeps whatever header fields were filled before the fault, such as form
    // and flags.
    auto refuse = [&reading](FirmwareFault fault) {
        reading.fault = fault;
        return reading;
    };
    // The size check guards every fixed-offset read below, all of which lie within the first 0x70
    // bytes.
    if (file.size() < layout::kSize)
        return refuse(FirmwareFault::TruncatedHeader);
    if (readLe32(file, layout::kHeaderLength) != layout::kSize)
        return refuse(FirmwareFault::WrongHeaderLength);

    header.flags = readLe32(file, layout::kFlags);
    // Only kFlagDeflated is known, so flags 0x3 are refused here.
    if ((header.flags & ~kFlagDeflated) != 0)
        return refuse(FirmwareFault::UnknownFlags);
    const bool deflated = (header.flags & kFlagDeflated) != 0;
    // The deflated bit must be set for the packed magic and clear for the unpacked one.
    if (deflated != (header.form == ContainerForm::Packed))
        return refuse(FirmwareFault::FlagsDisagreeWithForm);

    if (!allZero(file.subspan(layout::kReserved1, layout::kReserved1Size)) ||
        !allZero(file.subspan(layout::kReserved2, layout::kReserved2Size)))
        return refuse(FirmwareFault::ReservedNotZero);

    header.unpackedLength = readLe64(file, layout::kUnpackedLength);
    header.storedLength = readLe64(file, layout::kStoredLength);
    header.storedCrc = readLe32(file, layout::kStoredCrc);
    header.unpackedCrc = readLe32(file, layout::kUnpackedCrc);
    std::copy_n(file.begin() + layout::kLabel, layout::kLabelSize, header.label.begin());

    // file.size() is at least layout::kSize here, so the subtraction cannot wrap.
    if (const FirmwareFault fault = checkLengths(header, file.size() - layout::kSize); fault != FirmwareFault::None)
        return refuse(fault);
    return reading;
}

std::array<std::uint8_t, layout::kSize> writeHeader(const ContainerHeader& header)
{
    // Value-initialising the array leaves both reserved areas zero, which readHeader demands on
    // the way back in.
    std::array<std::uint8_t, layout::kSize> bytes{};
    // Any form other than Packed, Raw included, is written with the unpacked magic.
    const std::string_view magic = header.form == ContainerForm::Packed ? kPackedMagic : kUnpackedMagic;
    std::copy(magic.begin(), magic.end(), bytes.begin() + layout::kMagic);
    writeLe32(bytes, layout::kHeaderLength, static_cast<std::uint32_t>(layout::kSize));
    writeLe32(bytes, layout::kFlags, header.flags);
    writeLe64(bytes, layout::kUnpackedLength, header.unpackedLength);
    writeLe64(bytes, layout::kStoredLength, header.storedLength);
    writeLe32(bytes, layout::kStoredCrc, header.storedCrc);
    writeLe32(bytes, layout::kUnpackedCrc, header.unpackedCrc);
    std::copy(header.label.begin(), header.label.end(), bytes.begin() + layout::kLabel);
    return bytes;
}

}  // namespace lumvo::firmware
