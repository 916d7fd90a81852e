// libFuzzer target for the MPEG-1 stream readers the programs run on a
// firmware's logo: the stream-facts reader and the still decoder (over
// libavcodec). Half of the inputs are read as they are; the other half are
// put behind a valid sequence and picture header first, so the slice data
// gets reached without seeds. Properties, reported through a trap: a stream
// whose facts read has a picture size inside the header's 12-bit fields, and
// a decoded still has exactly that size and a pixel buffer to match.
#include "engine/stilldecoder.h"
#include "engine/streamfacts.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

using namespace lumvo::engine;

namespace {

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

// A 32 x 32 sequence header, a group and an I-picture header (as ffmpeg
// writes them) in front of the input's bytes, which then stand for the slices.
QByteArray withHeaders(QByteArrayView body)
{
    static const QByteArray headers = QByteArray::fromHex("000001b302002013ffffe018000001b80008004000000100000ffff8");
    return headers + body.toByteArray() + QByteArray::fromHex("000001b7");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray stream = data[0] % 2 == 0 ? input.toByteArray() : withHeaders(input);

    const StreamFactsOutcome facts = readStreamFacts(stream);
    if (facts.read()) {
        require(facts.facts.sequence.horizontalSize >= 0 && facts.facts.sequence.horizontalSize < 4096);
        require(facts.facts.sequence.verticalSize >= 0 && facts.facts.sequence.verticalSize < 4096);
    }
    const DecodedStill still = decodeFirstPicture(stream);
    if (still.decoded()) {
        require(!still.picture.isNull());
        require(still.picture.width() == still.facts.sequence.horizontalSize);
        require(still.picture.height() == still.facts.sequence.verticalSize);
        require(still.planes.luma.size() == qsizetype(still.planes.width) * still.planes.height);
    }
    return 0;
}
