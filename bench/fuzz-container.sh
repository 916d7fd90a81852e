#!/usr/bin/env bash
# Builds the firmware-container fuzzer with clang in build/fuzz and runs it
# for a bounded time (default 60 s): bench/fuzz-container.sh [seconds]
# Exits non-zero when the fuzzer finds a crash, leak, sanitizer report or a
# broken round-trip property; the reproducer lands in build/fuzz/findings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"

CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMVO_FUZZ=ON -DLUMVO_GUI=OFF -DLUMVO_TESTS=OFF -DLUMVO_SANITIZE=OFF >/dev/null
cmake --build "$build" --target lumvo_fuzz_container lumvo_lib02l_tool lumvo_libchs_tool

# Seeds made by our own tools: raw images, both container forms, checksummed.
seeds="$build/fuzz/seeds"
corpus="$build/fuzz/corpus"
findings="$build/fuzz/findings"
mkdir -p "$seeds" "$corpus" "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin="$build/bin"
printf '' >"$work/empty"
printf '\x00\x00\x01\xb3logo\x00\x00\x01\xb7' >"$work/mpeg"
head -c 3000 /dev/urandom >"$work/random"
printf 'boot logo table 0123456789\n%.0s' {1..200} >"$work/text"
for raw in empty mpeg random text; do
  cp "$work/$raw" "$seeds/raw-$raw"
  "$bin/lib02L.dll" --wrap "$work/$raw" "$seeds/unpacked-$raw" "seed $raw"
  "$bin/lib02L.dll" 0x70 "$seeds/unpacked-$raw" "$seeds/packed-$raw"
  cp "$seeds/unpacked-$raw" "$seeds/unpacked-crc-$raw"
  "$bin/libchs.dll" "$seeds/unpacked-crc-$raw" 64
  "$bin/lib02L.dll" 0x70 "$seeds/unpacked-crc-$raw" "$seeds/packed-crc-$raw"
  "$bin/libchs.dll" "$seeds/packed-crc-$raw" 32
done

cd "$findings"
"$build/fuzz/container_fuzz" "$corpus" "$seeds" \
  -dict="$root/src/firmware/fuzz/container.dict" \
  -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/"
