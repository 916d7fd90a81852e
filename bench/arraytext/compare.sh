#!/usr/bin/env bash
# Compares the C array writer with xxd -i on one 16 MiB random input:
#   ours: buildArrayText in process (Google Benchmark, input bytes per second)
#   xxd:  the whole `xxd -i input > file` process (hyperfine, input bytes / median time)
# Usage: bench/arraytext/compare.sh   (builds build/release first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

"$root/scripts/build" release bench_arraytext >/dev/null
bench="$root/build/release/bench/bench_arraytext"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/random.bin"
head -c $((16 * 1024 * 1024)) /dev/urandom >"$input"
input_bytes=$(stat -c %s "$input")

# Medians of 5 runs each; both wall-clock time and CPU time (user + system)
# are reported, since on a shared machine wall-clock time also counts waiting.
"$bench" "$input" --benchmark_filter=NoCallbacks --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/ours.json"
median='.benchmarks[] | select(.aggregate_name == "median")'
ours_wall_ms=$(jq "[$median | .real_time][0]" "$work/ours.json")
ours_cpu_ms=$(jq "[$median | .cpu_time][0]" "$work/ours.json")

hyperfine --style none --warmup 1 --runs 5 --export-json "$work/xxd.json" \
    "xxd -i '$input' > '$work/xxd.c'" >/dev/null
xxd_wall_s=$(jq '.results[0].median' "$work/xxd.json")
xxd_cpu_s=$(jq '.results[0].user + .results[0].system' "$work/xxd.json")

awk -v bytes="$input_bytes" -v ow="$ours_wall_ms" -v oc="$ours_cpu_ms" -v xw="$xxd_wall_s" -v xc="$xxd_cpu_s" 'BEGIN {
    mib = 1048576
    printf "input: %d random bytes (16 MiB)\n", bytes
    printf "%-58s %9s %9s\n", "", "wall", "cpu"
    printf "%-58s %9.1f %9.1f MiB/s\n", "buildArrayText (in process, Google Benchmark, median of 5)", bytes / (ow / 1000) / mib, bytes / (oc / 1000) / mib
    printf "%-58s %9.1f %9.1f MiB/s\n", "xxd -i (whole process, output to a file, hyperfine)", bytes / xw / mib, bytes / xc / mib
    printf "%-58s %8.1fx %8.1fx   (target: at least 3x)\n", "ratio buildArrayText / xxd -i", (xw * 1000) / ow, (xc * 1000) / oc
}'
