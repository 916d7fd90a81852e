// Throughput of buildArrayText in input bytes per second. The input is the
// file named by the first argument after the benchmark flags (compare.sh
// passes the same file to xxd -i), or 16 MiB of seeded random bytes.
#include "engine/arraytext.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>

using namespace lumvo::engine;

namespace {

QByteArray benchmarkInput;

QByteArray seededRandomBytes(qsizetype count)
{
    QRandomGenerator generator(8202);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

void runArrayText(benchmark::State& state, const ProgressCallbacks& callbacks)
{
    for (auto _ : state) {
        QByteArray text = buildArrayText(benchmarkInput, "DVDTitle []", callbacks);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * benchmarkInput.size());
}

void BuildArrayText_NoCallbacks(benchmark::State& state)
{
    runArrayText(state, {});
}

// As the GUI calls it: a progress update and an (empty) event pump.
void BuildArrayText_WithCallbacks(benchmark::State& state)
{
    qint64 lastDone = 0;
    int pumps = 0;
    runArrayText(state, {[&](qint64 done, qint64) { lastDone = done; }, [&] { ++pumps; }});
    benchmark::DoNotOptimize(lastDone);
    benchmark::DoNotOptimize(pumps);
}

}  // namespace

BENCHMARK(BuildArrayText_NoCallbacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildArrayText_WithCallbacks)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc > 1) {
        QFile input(QString::fromLocal8Bit(argv[1]));
        if (!input.open(QIODevice::ReadOnly)) {
            fprintf(stderr, "bench_arraytext: cannot read %s\n", argv[1]);
            return 1;
        }
        benchmarkInput = input.readAll();
    } else {
        benchmarkInput = seededRandomBytes(16 * 1024 * 1024);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
