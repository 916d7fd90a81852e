#!/usr/bin/env bash
# Times `lumvo-cli replace` of one picture into 10 firmware images of 4 MiB
# with --jobs 2 against --jobs 1 (hyperfine), and prints the ratio of the
# mean wall times; the target is at most 0.65.
#   bench/cli/replace-jobs.sh [BIN_DIR] [RUNS]
# BIN_DIR holds lumvo-cli and its tools (default build/release/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$root/build/release/bin}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The logo: one picture ffmpeg encodes, closed with the sequence end code.
ffmpeg -loglevel error -f lavfi -i testsrc=size=352x240 -frames:v 1 -c:v mpeg1video -q:v 2 \
  -f mpeg1video logo.m1v
printf '\x00\x00\x01\xb7' >> logo.m1v
ffmpeg -loglevel error -f lavfi -i "mandelbrot=size=352x240" -frames:v 1 picture.bmp

# Ten raw images of 4 MiB: firmware-like bytes (no zero byte, so no start
# code) around the logo twice, each made into our packed, checksummed container.
mkdir fw
python3 - <<'PY'
import random
logo = open("logo.m1v", "rb").read()
size = 4 * 1024 * 1024
for n in range(10):
    rng = random.Random(n)
    # Text-like bytes (they compress) and noise (it does not), as firmware
    # mixes code and data; packed, each image stays close to 4 MiB.
    text = (bytes(range(33, 123)) * (size // 720 + 1))[n:n + size // 8]
    noise = rng.randbytes(size - size // 8 - 2 * len(logo) - 4096).replace(b"\x00", b"\x01")
    image = text[:1 << 18] + logo + text[1 << 18:] + noise[:4096] + logo + noise[4096:]
    image += b"\xff" * (size - len(image))
    open(f"raw{n}.bin", "wb").write(image)
PY
for n in $(seq 0 9); do
  "$bin/lib02L.dll" --wrap "raw$n.bin" unpacked.bin "bench $n" >/dev/null
  "$bin/libchs.dll" unpacked.bin 64 >/dev/null
  "$bin/lib02L.dll" 0x70 unpacked.bin "fw/DVD$n.bin" >/dev/null
  "$bin/libchs.dll" "fw/DVD$n.bin" 32 >/dev/null
  rm -f unpacked.bin "raw$n.bin"
done
ls -l fw | head -3

replace_command() { echo "'$bin/lumvo-cli' replace --firmware 'fw/*.bin' picture.bmp -o out --force --quiet --jobs $1"; }
# A first run checks that every output is made.
eval "$(replace_command 2)"
test "$(ls out | wc -l)" -eq 10

echo "load before: $(uptime)"
hyperfine --warmup 1 --runs "$runs" --export-json times.json -n jobs1 "$(replace_command 1)" -n jobs2 "$(replace_command 2)"
echo "load after: $(uptime)"
jq -r '.results as $r | "jobs1 mean \($r[0].mean) s, jobs2 mean \($r[1].mean) s, ratio \($r[1].mean / $r[0].mean)"' times.json
