// Throughput of the logo search in image bytes per second, on 16 MiB images
// whose logo lies at the very end, so every search reads the whole image:
//   - random bytes (a start code's last byte every 256 bytes on average),
//   - firmware-like bytes (repeating tables with runs of zeros),
// for locateLogo (both start codes) and findAllOccurrences of a 20 KB logo
// (what the replacement does), against std::search and memmem.
#include "engine/logosearch.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace lumvo::engine;

namespace {

constexpr qsizetype kImageSize = 16 * 1024 * 1024;

QByteArray logoOf(qsizetype payload)
{
    QByteArray logo(kSequenceHeaderCode.toByteArray());
    QRandomGenerator generator(11);
    for (qsizetype i = 0; i < payload; ++i)
        logo.append(char(1 + generator.bounded(255)));  // no zero byte, so no start code inside
    logo.append(kSequenceEndCode.toByteArray());
    return logo;
}

const QByteArray& benchmarkLogo()
{
    static const QByteArray logo = logoOf(20 * 1024);
    return logo;
}

// Fills the image, removes every accidental start-code prefix, and puts the
// logo at the end.
QByteArray imageEndingInLogo(const std::function<char(qsizetype)>& byteAt)
{
    const QByteArray& logo = benchmarkLogo();
    QByteArray image(kImageSize - logo.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < image.size(); ++i)
        image[i] = byteAt(i);
    for (qsizetype i = 2; i < image.size(); ++i)
        if (image[i] == '\x01' && image[i - 1] == '\0' && image[i - 2] == '\0')
            image[i] = '\x02';
    return image + logo;
}

const QByteArray& randomImage()
{
    static const QByteArray image = [] {
        QRandomGenerator generator(8202);
        return imageEndingInLogo([&](qsizetype) { return char(generator.bounded(256)); });
    }();
    return image;
}

const QByteArray& firmwareLikeImage()
{
    static const QByteArray image = [] {
        const QByteArray table("\x00\x00\x00\x10\x20\xB3\x00\x00\xB7\x01\x00\x00\x00\x00\xFF\x7F", 16);
        return imageEndingInLogo(
            [&](qsizetype i) { return (i / 4096) % 3 == 0 ? '\0' : table[(i * 7 + i / 16) % 16]; });
    }();
    return image;
}

const QByteArray& imageFor(const benchmark::State& state)
{
    return state.range(0) == 0 ? randomImage() : firmwareLikeImage();
}

void LocateLogo(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    for (auto _ : state) {
        const LogoLocation location = locateLogo(image);
        benchmark::DoNotOptimize(location);
    }
    // Two searches over the whole image per iteration.
    state.SetBytesProcessed(state.iterations() * 2 * image.size());
}

void FindStartCode_Lumvo(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(findBytes(image, kSequenceHeaderCode));
    state.SetBytesProcessed(state.iterations() * image.size());
}

void FindStartCode_StdSearch(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            std::search(image.begin(), image.end(), kSequenceHeaderCode.begin(), kSequenceHeaderCode.end()));
    state.SetBytesProcessed(state.iterations() * image.size());
}

void FindStartCode_Horspool(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    const std::boyer_moore_horspool_searcher searcher(kSequenceHeaderCode.begin(), kSequenceHeaderCode.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(std::search(image.begin(), image.end(), searcher));
    state.SetBytesProcessed(state.iterations() * image.size());
}

#ifdef __GLIBC__
void FindStartCode_Memmem(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(image.data(), std::size_t(image.size()), kSequenceHeaderCode.data(), 4));
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(FindStartCode_Memmem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

void FindAllLogo_Lumvo(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(findAllOccurrences(image, benchmarkLogo()));
    state.SetBytesProcessed(state.iterations() * image.size());
}

#ifdef __GLIBC__
void FindAllLogo_Memmem(benchmark::State& state)
{
    const QByteArray& image = imageFor(state);
    const QByteArray& logo = benchmarkLogo();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            memmem(image.data(), std::size_t(image.size()), logo.data(), std::size_t(logo.size())));
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(FindAllLogo_Memmem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Argument 0: random image; 1: firmware-like image.
BENCHMARK(LocateLogo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FindStartCode_Lumvo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FindStartCode_StdSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FindStartCode_Horspool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FindAllLogo_Lumvo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
