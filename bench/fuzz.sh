#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs one of them
# for a bounded time (default 60 s):  bench/fuzz.sh NAME [SECONDS]
#   NAME: container | ppm | parameterfile | encode | streamfacts | pictureread | all
#   (streamfacts and pictureread need the window's libraries: they are built
#   in build/fuzz-engine)
# Seeds are made here, by our own tools where they can be; the corpus grows in
# build/fuzz/NAME/corpus. Exits non-zero when a fuzzer finds a crash, leak,
# sanitizer report or broken property; the reproducer lands in
# build/fuzz/NAME/findings. Run it at low priority on a shared machine:
#   nice -n 19 bench/fuzz.sh encode 600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: bench/fuzz.sh container|ppm|parameterfile|encode|streamfacts|pictureread|all [seconds]}
seconds=${2:-60}
build="$root/build/fuzz"
names=(container ppm parameterfile encode streamfacts pictureread)

if [[ "$name" == all ]]; then
  for each in "${names[@]}"; do "$0" "$each" "$seconds"; done
  exit 0
fi
[[ " ${names[*]} " == *" $name "* ]] || { echo "unknown fuzzer: $name" >&2; exit 2; }

gui=OFF
if [[ "$name" == streamfacts || "$name" == pictureread ]]; then
  gui=ON
  build="$root/build/fuzz-engine"
fi
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMVO_FUZZ=ON -DLUMVO_GUI=$gui -DLUMVO_TESTS=OFF -DLUMVO_SANITIZE=OFF >/dev/null
cmake --build "$build" --target "lumvo_fuzz_$name" lumvo_lib02l_tool lumvo_libchs_tool

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin="$build/bin"
seeds="$build/$name/seeds"
mkdir -p "$seeds" "$build/$name/corpus" "$build/$name/findings"

# A small binary PPM: width height, then the pixel bytes from a pattern.
ppm() {
  local width=$1 height=$2
  printf 'P6\n%d %d\n255\n' "$width" "$height"
  head -c $((width * height * 3)) <(yes 'lumvo 8202L boot logo' | tr -d '\n')
}

# Overwrites bytes at an offset of a file: overwrite_bytes FILE OFFSET PRINTF-BYTES
overwrite_bytes() {
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

case "$name" in
container)
  dict="$root/src/firmware/fuzz/container.dict"
  printf '' >"$work/empty"
  printf '\x00\x00\x01\xb3logo\x00\x00\x01\xb7' >"$work/mpeg"
  head -c 3000 /dev/urandom >"$work/random"
  printf 'boot logo table 0123456789\n%.0s' {1..200} >"$work/text"
  { head -c 2000 /dev/urandom; printf 'boot logo table\n%.0s' {1..300}; } >"$work/mixed"
  for raw in empty mpeg random text mixed; do
    cp "$work/$raw" "$seeds/raw-$raw"
    "$bin/lib02L.dll" --wrap "$work/$raw" "$seeds/unpacked-$raw" "seed $raw"
    "$bin/lib02L.dll" 0x70 "$seeds/unpacked-$raw" "$seeds/packed-$raw"
    cp "$seeds/unpacked-$raw" "$seeds/unpacked-crc-$raw"
    "$bin/libchs.dll" "$seeds/unpacked-crc-$raw" 64
    # Packed with only the body's CRC at 0x40 set: the inflated body is
    # checked against it, the stored bytes are not.
    "$bin/lib02L.dll" 0x70 "$seeds/unpacked-crc-$raw" "$seeds/packed-crc40-$raw"
    cp "$seeds/packed-crc40-$raw" "$seeds/packed-crc-$raw"
    "$bin/libchs.dll" "$seeds/packed-crc-$raw" 32
  done
  # Packed bodies with a valid header that lead inflate down its other roads:
  # a damaged deflate stream, a body that inflates to more or fewer bytes
  # than announced, a stream cut short, and bytes after the stream's end.
  for raw in text mixed; do
    cp "$seeds/packed-$raw" "$seeds/packed-damaged-$raw"
    overwrite_bytes "$seeds/packed-damaged-$raw" $((0x70 + 40)) '\xff\x00\xff'
    cp "$seeds/packed-$raw" "$seeds/packed-longer-than-announced-$raw"
    overwrite_bytes "$seeds/packed-longer-than-announced-$raw" $((0x10)) '\x10'
    cp "$seeds/packed-crc40-$raw" "$seeds/packed-crc40-damaged-$raw"
    overwrite_bytes "$seeds/packed-crc40-damaged-$raw" $((0x70 + 60)) '\x55'
  done
  # Checksums that disagree with bodies that are otherwise whole.
  cp "$seeds/unpacked-crc-text" "$seeds/unpacked-wrong-crc40-text"
  overwrite_bytes "$seeds/unpacked-wrong-crc40-text" $((0x70 + 100)) 'X'
  cp "$seeds/packed-crc40-text" "$seeds/packed-wrong-crc40-text"
  overwrite_bytes "$seeds/packed-wrong-crc40-text" $((0x40)) '\x5a'
  cp "$seeds/packed-crc-text" "$seeds/packed-wrong-crc20-text"
  overwrite_bytes "$seeds/packed-wrong-crc20-text" $((0x20)) '\x5a'
  # Header fields each told one lie: header length, flags, reserved bytes,
  # an unpacked length over 1 GiB, and an unpacked form whose lengths differ.
  for lie in "header-length $((0x08)) \\x71" "flags $((0x0C)) \\x03" "reserved1 $((0x24)) \\x01" \
    "reserved2 $((0x44)) \\x01" "unpacked-length $((0x14)) \\x01"; do
    read -r field offset bytes <<<"$lie"
    cp "$seeds/packed-text" "$seeds/packed-bad-$field"
    overwrite_bytes "$seeds/packed-bad-$field" "$offset" "$bytes"
  done
  cp "$seeds/unpacked-text" "$seeds/unpacked-bad-stored-length"
  overwrite_bytes "$seeds/unpacked-bad-stored-length" $((0x18)) '\x01'
  cp "$seeds/unpacked-text" "$seeds/unpacked-bad-flags"
  overwrite_bytes "$seeds/unpacked-bad-flags" $((0x0C)) '\x01'
  size=$(stat -c %s "$seeds/packed-text")
  stored=$((size - 0x70))
  head -c $((size - 6)) "$seeds/packed-text" >"$seeds/packed-cut-text"
  overwrite_bytes "$seeds/packed-cut-text" $((0x18)) "$(printf '\\x%02x\\x%02x' $(((stored - 6) & 255)) $(((stored - 6) >> 8)))"
  { cat "$seeds/packed-text"; printf 'tail'; } >"$seeds/packed-trailing-text"
  overwrite_bytes "$seeds/packed-trailing-text" $((0x18)) "$(printf '\\x%02x\\x%02x' $(((stored + 4) & 255)) $(((stored + 4) >> 8)))"
  ;;
ppm)
  dict="$root/src/codec/fuzz/ppm.dict"
  ppm 1 1 >"$seeds/one-pixel"
  ppm 16 16 >"$seeds/macroblock"
  ppm 17 9 >"$seeds/odd-size"
  { printf 'P6\n# made by a converter\n4 2\n# maxval\n255\r'; head -c 24 /dev/urandom; } >"$seeds/comments"
  ppm 4 4 | head -c 40 >"$seeds/truncated"
  printf 'P6\n2 2\n65535\n' >"$seeds/sixteen-bit"
  printf 'P3\n1 1\n255\n0 0 0\n' >"$seeds/ascii"
  ;;
parameterfile)
  dict="$root/src/codec/fuzz/parameterfile.dict"
  printf '%s\r\n' 'PATTERN            I' 'OUTPUT             Lumvo.mpg' 'GOP_SIZE           1' \
    'SLICES_PER_FRAME   1' 'BASE_FILE_FORMAT   PPM' 'YUV_SIZE           720x576' 'INPUT_CONVERT      *' \
    'INPUT_DIR          .' 'INPUT' 'Lumvo.PPM' 'END_INPUT' 'IQSCALE            5' 'END_INPUT' \
    'PQSCALE            10' 'BQSCALE            25' 'PIXEL              HALF' 'RANGE              10' \
    'PSEARCH_ALG        LOGARITHMIC' 'BSEARCH_ALG        CROSS2' 'REFERENCE_FRAME    DECODED' \
    'USER_DATA          userdata.txt' >"$seeds/program"
  printf 'OUTPUT out.mpg\nIQSCALE 8\nINPUT\na.ppm\nb.ppm\nEND_INPUT\n' >"$seeds/minimal"
  printf '# rates\nOUTPUT o\nIQSCALE 31\nFRAME_RATE 29.97\nASPECT_RATIO 0.6735\nINPUT\nx\nEND_INPUT\n' >"$seeds/rates"
  printf 'PATTERN IBBPBB\nOUTPUT o\nINPUT x\nEND_INPUT\nYUV_SIZE 1by1\n' >"$seeds/faults"
  ;;
encode)
  dict="$root/src/codec/fuzz/ppm.dict"
  # Seven setting bytes (scale, slices, group, aspect, rate, pictures, user
  # data length), the user data, then a PPM.
  { printf '\x08\x00\x00\x01\x05\x00\x00'; ppm 16 16; } >"$seeds/one-macroblock"
  { printf '\x1f\x03\x01\x02\x03\x02\x05model'; ppm 40 24; } >"$seeds/slices-groups-user-data"
  { printf '\x01\x07\x03\x0e\x08\x01\x00'; ppm 33 17; } >"$seeds/fine-scale-odd-size"
  { printf '\x00\x00\x00\x00\x00\x00\x03\x00\x00\x01'; ppm 2 2; } >"$seeds/refused"
  ;;
streamfacts)
  dict="$root/src/engine/fuzz/streamfacts.dict"
  # Whole streams (first byte even: read as they are) made by ffmpeg, and
  # slice data alone (first byte odd: put behind headers by the target).
  for size in 16x16 32x32 48x16; do
    ffmpeg -v error -y -f lavfi -i "testsrc=size=$size" -frames:v 1 -c:v mpeg1video -f mpeg1video "$work/s.mpg"
    { printf '\x00'; cat "$work/s.mpg"; printf '\x00\x00\x01\xb7'; } >"$seeds/stream-$size"
  done
  ffmpeg -v error -y -f lavfi -i testsrc=size=32x32 -frames:v 1 -c:v mpeg1video -f mpeg1video "$work/s.mpg"
  { printf '\x01'; tail -c +29 "$work/s.mpg"; } >"$seeds/slices-32x32"
  ;;
pictureread)
  dict="$root/src/engine/fuzz/pictureread.dict"
  for format in bmp jpg png; do
    ffmpeg -v error -y -f lavfi -i testsrc2=size=24x16 -frames:v 1 "$seeds/picture.$format"
  done
  ;;
esac

findings="$build/$name/findings"
cd "$findings"
"$build/fuzz/${name}_fuzz" "$build/$name/corpus" "$seeds" \
  -dict="$dict" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/"
