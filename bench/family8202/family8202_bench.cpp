// Time to unpack and to pack 8202-family images, as lib02L.dll does it in
// memory (every check included: both sums, the layout, the module table and
// every module's trailer, and the round trip each direction makes before
// handing a result back): a 16 MiB image without a module table in each mode,
// and a 2 MiB mode-4 image with 27 deflated modules, as the players' are.
#include "family8202sample.h"
#include "firmware/family8202image.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace lumvo::firmware;

constexpr std::size_t kImageSize = std::size_t{16} << 20;

// A flash image of 16 MiB: 15 MiB of varied content with a logo-like stream
// in it, then zero bytes to the stored end and 0xFF padding.
Bytes storedImage(family8202::Mode mode, bool mostlyZero = false)
{
    std::mt19937 generator(8202);
    Bytes plain(kImageSize, 0xFF);
    const std::size_t content = (std::size_t{15} << 20) + 0x1235;
    for (std::size_t i = 0; i < content; ++i)
        plain[i] = mostlyZero && i % 4096 != 0 ? 0 : static_cast<std::uint8_t>(generator() % 200 + 1);
    writeLe32(plain, family8202::offsets::kReservedArea, family8202::kPlainMarker);
    // The mode markers are zero plain bytes seen through the transform.
    std::fill(plain.begin() + 0x60, plain.begin() + 0x80, 0);
    const std::uint8_t sequenceHeader[] = {0x00, 0x00, 0x01, 0xB3};
    std::copy(std::begin(sequenceHeader), std::end(sequenceHeader), plain.begin() + 0x200000);
    family8202::Layout layout;
    layout.mode = mode;
    layout.fileLength = kImageSize;
    layout.plainEnd = content + 1;
    layout.storedEnd = family8202::storedEndFor(layout.plainEnd);
    std::fill(plain.begin() + static_cast<std::ptrdiff_t>(content),
              plain.begin() + static_cast<std::ptrdiff_t>(layout.storedEnd), 0);
    plain[content] = 0x7E;
    return family8202::storeImage(plain, layout);
}

void unpack(benchmark::State& state)
{
    const Bytes stored = storedImage(static_cast<family8202::Mode>(state.range(0)));
    const ConvertResult first = convertFirmware(stored);
    if (first.fault != FirmwareFault::None || first.familyForm != family8202::Form::Stored) {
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

// A 16 MiB image whose content is nearly all zero bytes: the search for a
// module table must not try every slot count at every zero word.
void unpackMostlyZero(benchmark::State& state)
{
    const Bytes stored = storedImage(family8202::Mode::LongKeyed, true);
    if (convertFirmware(stored).familyForm != family8202::Form::Stored) {
        state.SkipWithError("the benchmark image is no 8202-family image");
        return;
    }
    for (auto _ : state) {
        ConvertResult result = convertFirmware(stored);
        benchmark::DoNotOptimize(result.output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}

// 2 MiB in mode 4: 26 modules of 64 KiB inflated and the raw slot.
const Bytes& modularImage()
{
    static const Bytes image = lumvo::bench::makeSampleImage({});
    return image;
}

void unpackModules(benchmark::State& state)
{
    const Bytes& stored = modularImage();
    if (stored.empty() || convertFirmware(stored).familyForm != family8202::Form::Stored ||
        convertFirmware(stored).fault != FirmwareFault::None) {
        state.SkipWithError("the benchmark image does not unpack");
        return;
    }
    for (auto _ : state) {
        ConvertResult result = convertFirmware(stored);
        benchmark::DoNotOptimize(result.output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}

// Packing an unchanged image, and one whose logo module changed (deflated
// again at level 9 with fixed codes).
void packModules(benchmark::State& state)
{
    Bytes unpacked = convertFirmware(modularImage()).output;
    if (state.range(0) != 0 && unpacked.size() > 0x30000)
        unpacked[0x30000] ^= 0x5A;  // inside module 1's inflated bytes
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

BENCHMARK(unpack)->ArgName("mode")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(pack)->ArgName("mode")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(unpackMostlyZero)->Unit(benchmark::kMillisecond);
BENCHMARK(unpackModules)->Unit(benchmark::kMillisecond);
BENCHMARK(packModules)->ArgName("changed")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
