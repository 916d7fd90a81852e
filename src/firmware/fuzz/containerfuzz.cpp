// libFuzzer target for the container reader: feeds arbitrary bytes to the
// unpack/pack/copy path and the checksum path in memory, and checks the
// properties every accepted input must keep (a crash or sanitizer report is
// a finding, and so is a broken property, reported through a trap).
#include "firmware/containerheader.h"
#include "firmware/firmwareconvert.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace lumvo::firmware;

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

void checkUnpackedResult(ByteView packed, const Bytes& unpacked)
{
    const HeaderReading reading = readHeader(unpacked);
    require(reading.fault == FirmwareFault::None);
    require(reading.header.form == ContainerForm::Unpacked);
    require(reading.header.unpackedLength == unpacked.size() - layout::kSize);
    require(
        std::equal(packed.begin() + layout::kLabel, packed.begin() + layout::kSize, unpacked.begin() + layout::kLabel));
}

// Packing an unpacked container and unpacking the result gives it back with
// 0x20 cleared, unless its 0x40 checksum is set and wrong.
void checkPackRoundTrip(ByteView unpackedInput, const Bytes& packed)
{
    const ConvertResult back = convertFirmware(packed);
    const std::uint32_t storedAt40 = readHeader(unpackedInput).header.unpackedCrc;
    const bool crcWrong = storedAt40 != 0 && storedAt40 != crc32Of(unpackedInput.subspan(layout::kSize));
    if (crcWrong) {
        require(back.fault == FirmwareFault::UnpackedCrcMismatch);
        return;
    }
    require(back.fault == FirmwareFault::None);
    Bytes expected(unpackedInput.begin(), unpackedInput.end());
    std::fill_n(expected.begin() + layout::kStoredCrc, 4, 0);
    require(back.output == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ByteView input(data, size);
    const FirmwareFault headerFault = readHeader(input).fault;
    const ConvertResult converted = convertFirmware(input);
    if (converted.fault != FirmwareFault::None) {
        require(converted.output.empty());
    } else {
        require(headerFault == FirmwareFault::None);
        switch (converted.inputForm) {
        case ContainerForm::Raw:
            // 8202-family images are converted; their properties are checked
            // by the family8202 fuzzer.
            if (converted.familyForm == family8202::Form::None)
                require(std::equal(input.begin(), input.end(), converted.output.begin(), converted.output.end()));
            break;
        case ContainerForm::Packed:
            checkUnpackedResult(input, converted.output);
            break;
        case ContainerForm::Unpacked:
            checkPackRoundTrip(input, converted.output);
            break;
        }
    }
    for (ChecksumField field : {ChecksumField::UnpackedBody, ChecksumField::StoredBody}) {
        const ChecksumResult checksum = computeChecksum(input, field);
        if (family8202::imageFormOf(input) != family8202::Form::None && formOf(input) == ContainerForm::Raw)
            continue;
        require(checksum.fault == headerFault);
        require(!checksum.applies || headerFault == FirmwareFault::None);
    }
    return 0;
}
