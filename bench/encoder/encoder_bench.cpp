// In-process encode time of one 720 x 576 picture (target: under 5 ms in a
// release build), whole and by stage, at a fine, a middle and a coarse scale,
// and of one whole exact-budget fit, plain and softened.
#include "codec/budgetencoder.h"
#include "codec/colourconversion.h"
#include "codec/dct.h"
#include "codec/sequenceencoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using namespace lumvo::codec;

// Gradients, edges, texture and colour, like a logo over a photograph.
RgbPicture makeBenchPicture()
{
    RgbPicture picture{720, 576, std::vector<std::uint8_t>(720 * 576 * 3)};
    std::mt19937 noise(7);
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 720; ++x) {
            std::uint8_t* p = picture.rgb.data() + (y * 720 + x) * 3;
            const int grain = static_cast<int>(noise() % 17) - 8;
            const bool edge = ((x / 40) + (y / 40)) % 2 == 0;
            p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / 719 + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp((edge ? 200 : 60) + grain, 0, 255));
            p[2] =
                static_cast<std::uint8_t>(std::clamp(static_cast<int>(128 + 120 * std::sin(y / 30.0)) + grain, 0, 255));
        }
    return picture;
}

void encodePicture(benchmark::State& state)
{
    const std::vector<RgbPicture> pictures{makeBenchPicture()};
    EncoderSettings settings;
    settings.quantiserScale = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const EncodedSequence encoded = encodeSequence(settings, pictures);
        bytes = encoded.stream.size();
        benchmark::DoNotOptimize(encoded.stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(encodePicture)->Arg(2)->Arg(10)->Arg(31)->Unit(benchmark::kMillisecond);

// One whole exact-budget fit (target: well under 50 ms), at budgets a stock
// 720 x 576 logo has.
void exactBudgetFit(benchmark::State& state)
{
    const std::vector<RgbPicture> pictures{makeBenchPicture()};
    EncoderSettings settings;
    settings.slicesPerRow = 1;
    const BudgetRequest request{state.range(0), 2};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const BudgetedSequence fitted = encodeToBudget(settings, pictures, request);
        bytes = fitted.stream.size();
        benchmark::DoNotOptimize(fitted.stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(exactBudgetFit)->Arg(20000)->Arg(40000)->Arg(60000)->Unit(benchmark::kMillisecond);

// One whole softened fit (target: under 100 ms) into a room the given
// percentage of the way from the floor (0) to the coarsest plain stream
// (100), and the refusal of a room one byte under the floor. Wall time, and
// the CPU time of all threads.
void softenedFit(benchmark::State& state)
{
    const std::vector<RgbPicture> pictures{makeBenchPicture()};
    EncoderSettings settings;
    settings.slicesPerRow = 1;
    BudgetRequest request{1, 2};
    request.softenToFit = true;
    const BudgetedSequence refused = encodeToBudget(settings, pictures, request);
    const std::int64_t floor = refused.smallestBytes;
    const std::int64_t unsoftened = refused.unsoftenedBytes;
    request.targetBytes =
        state.range(0) < 0 ? floor - 1 : std::min(unsoftened - 1, floor + (unsoftened - floor) * state.range(0) / 100);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const BudgetedSequence fitted = encodeToBudget(settings, pictures, request);
        bytes = fitted.stream.size();
        benchmark::DoNotOptimize(fitted.stream.data());
    }
    state.counters["room"] = static_cast<double>(request.targetBytes);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(softenedFit)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(75)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void colourConversion(benchmark::State& state)
{
    const RgbPicture picture = makeBenchPicture();
    MacroblockPlanes planes;
    for (auto _ : state)
        for (int row = 0; row < 36; ++row) {
            convertMacroblockRow(picture, row, planes);
            benchmark::DoNotOptimize(planes.luma.data());
        }
}
BENCHMARK(colourConversion)->Unit(benchmark::kMillisecond);

void fastDct(benchmark::State& state)
{
    SampleBlock block;
    for (int index = 0; index < 64; ++index)
        block[static_cast<std::size_t>(index)] = static_cast<float>((index * 37) % 255 - 128);
    for (auto _ : state) {
        SampleBlock copy = block;
        fastForwardDct(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(fastDct);

}  // namespace
