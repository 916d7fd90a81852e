#!/usr/bin/env bash
# Builds the 8202-family fuzzer with clang in build/fuzz and runs it for a
# bounded time (default 60 s): bench/fuzz-family8202.sh [seconds]
# The target makes well-formed images from its inputs itself, so it needs no
# seed files. Exits non-zero when the fuzzer finds a crash, leak, sanitizer
# report or a broken round-trip property; the reproducer lands in
# build/fuzz/findings-family8202.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"

CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMVO_FUZZ=ON -DLUMVO_GUI=OFF -DLUMVO_TESTS=OFF -DLUMVO_SANITIZE=OFF >/dev/null
cmake --build "$build" --target lumvo_fuzz_family8202

corpus="$build/fuzz/corpus-family8202"
findings="$build/fuzz/findings-family8202"
mkdir -p "$corpus" "$findings"
cd "$findings"
"$build/fuzz/family8202_fuzz" "$corpus" \
  -dict="$root/src/firmware/fuzz/family8202.dict" \
  -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/"
