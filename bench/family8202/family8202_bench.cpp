// Time to unpack and to pack a 16 MiB 8202-family image, as lib02L.dll does
// it in memory (every check included: both sums, the layout, and the round
// trip each direction makes before handing a result back).
#include "firmware/family8202image.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace lumvo::firmware;

constexpr std::size_t imageSize = std::size_t{16} << 20;

// A flash image of 16 MiB: 15 MiB of varied content with a logo-like stream
// in it, then zero bytes to the stored end and 0xFF padding.
Bytes storedImage(family8202::Mode mode)
{
    std::mt19937 generator(8202);
    Bytes plain(imageSize, 0xFF);
    const std::size_t content = (std::size_t{15} << 20) + 0x1235;
    for (std::size_t i = 0; i < content; ++i)
        plain[i] = static_cast<std::uint8_t>(generator() % 200 + 1);
    writeLe32(plain, family8202::offsets::reservedArea, family8202::plainMarker);
    const std::uint8_t sequenceHeader[] = {0x00, 0x00, 0x01, 0xB3};
    std::copy(std::begin(sequenceHeader), std::end(sequenceHeader), plain.begin() + 0x200000);
    family8202::Layout layout;
    layout.mode = mode;
    layout.fileLength = imageSize;
    layout.plainEnd = content + 1;
    layout.transformEnd = family8202::transformEndFor(layout.plainEnd);
    layout.storedEnd = (layout.transformEnd + 0x3FF) / 0x400 * 0x400;
    std::fill(plain.begin() + static_cast<std::ptrdiff_t>(content),
              plain.begin() + static_cast<std::ptrdiff_t>(layout.storedEnd), 0);
    plain[content] = 0x7E;
    return family8202::storeImage(plain, layout);
}

void unpack(benchmark::State& state)
{
    const Bytes stored = storedImage(static_cast<family8202::Mode>(state.range(0)));
    if (convertFirmware(stored).fault != FirmwareFault::None) {
        state.SkipWithError("the benchmark image does not unpack");
        return;
    }
    for (auto _ : state) {
        ConvertResult result = convertFirmware(stored);
        benchmark::DoNotOptimize(result.output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}

void pack(benchmark::State& state)
{
    const Bytes unpacked = convertFirmware(storedImage(static_cast<family8202::Mode>(state.range(0)))).output;
    if (unpacked.empty() || convertFirmware(unpacked).fault != FirmwareFault::None) {
        state.SkipWithError("the benchmark image does not pack");
        return;
    }
    for (auto _ : state) {
        ConvertResult result = convertFirmware(unpacked);
        benchmark::DoNotOptimize(result.output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpacked.size()));
}

}  // namespace

BENCHMARK(unpack)->ArgName("mode")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(pack)->ArgName("mode")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
