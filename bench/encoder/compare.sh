#!/usr/bin/env bash
# Compares our Lumvo.dll with netpbm's ppmtompeg (same parameter file, same
# IQSCALE) and ffmpeg's mpeg1video (-q:v = the scale, -g 1) on two 720 x 576
# pictures: one generated, one photograph (bluebells_lin.jpg from the
# imagemagick-6-doc package). For IQSCALE 2, 5, 10, 20, 31 it prints bytes,
# luma PSNR against the source, and whole-process time (hyperfine: wall mean
# and user+system CPU), then PSNR differences at equal bytes.
# Then a fixed-budget comparison: at 720 x 480 and 720 x 576, for budgets of
# 10 000 to 60 000 bytes, Lumvo.dll in exact-budget mode (TARGET_BYTES, one
# slice per macroblock row as ffmpeg writes) against ffmpeg with and without
# -trellis 2, whose PSNR at our byte count is interpolated (linear in
# log bytes) between its -q:v 1..31 points.
# Then small rooms: at 50, 65 and 80 % of the coarsest plain stream's length
# (the same pictures and sizes), Lumvo.dll softening to fit (SOFTEN_TO_FIT)
# against what a user reaches by hand: ffmpeg at -q:v 31 after a Gaussian
# blur, its luma PSNR (against the unblurred picture) interpolated over the
# blur's sigma at our byte count; beside it our own encoder after the
# gentlest blur of the same series whose plain stream fits the room.
#   bench/encoder/compare.sh            builds build/release first
#   SKIP_BUILD=1 RUNS=10 bench/encoder/compare.sh
#   PARTS=budget bench/encoder/compare.sh   only the fixed-budget comparison
#   (PARTS=scale: only the per-scale one; PARTS=small: only the small rooms)
#   OURS=path/to/Lumvo.dll                  another build's encoder
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${RUNS:-20}
parts=${PARTS:-scale budget small}
if [[ -z "${SKIP_BUILD:-}" && -z "${OURS:-}" ]]; then
  "$root/scripts/build" release lumvo_encoder_tool encoder_bench >/dev/null
fi
ours=${OURS:-"$root/build/release/bin/Lumvo.dll"}
photo=/usr/share/doc/imagemagick-6-common/html/images/bluebells_lin.jpg
[[ -x "$ours" ]] || { echo "compare.sh: $ours is missing" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "compare.sh: $photo is missing (scripts/setup installs imagemagick-6-doc)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pictures: colour bars, gradients and text beside a fractal's fine
# detail; and the photograph scaled up to 720 x 576.
ffmpeg -nostdin -v error -filter_complex \
  "testsrc2=size=360x576[a];mandelbrot=size=360x576[b];[a][b]hstack" -frames:v 1 "$work/generated.ppm"
ffmpeg -nostdin -v error -i "$photo" -vf "scale=720:576:flags=lanczos" -frames:v 1 "$work/photo.ppm"

# The parameter file exactly as the program writes it (CR LF line ends).
parameter_file() { # scale
  printf '%s\r\n' "PATTERN            I" "OUTPUT             Lumvo.mpg" "GOP_SIZE           1" \
    "SLICES_PER_FRAME   1" "BASE_FILE_FORMAT   PPM" "YUV_SIZE           720x576" "INPUT_CONVERT      *" \
    "INPUT_DIR          ." "INPUT" "Lumvo.PPM" "END_INPUT" "IQSCALE            $1" "END_INPUT" \
    "PQSCALE            10" "BQSCALE            25" "PIXEL              HALF" "RANGE              10" \
    "PSEARCH_ALG        LOGARITHMIC" "BSEARCH_ALG        CROSS2" "REFERENCE_FRAME    DECODED" \
    "USER_DATA          userdata.txt"
}

# Luma PSNR of a stream against the source picture's BT.601 luma.
luma_psnr() { # stream source.yuv
  ffmpeg -nostdin -v info -f mpegvideo -i "$1" -f rawvideo -s 720x576 -pix_fmt yuv420p -i "$2" \
    -lavfi "[0:v]format=yuv420p[d];[d][1:v]psnr" -f null - 2>&1 | sed -n 's/.*PSNR y:\([0-9.inf]*\).*/\1/p'
}

# Whole-process time: "wall_ms cpu_ms" (hyperfine means).
process_time() { # folder command...
  local folder=$1; shift
  (cd "$folder" && hyperfine -N --warmup 3 --runs "$runs" --export-json timing.json "$*" >/dev/null 2>&1)
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%.1f %.1f" % (r["mean"]*1000, (r["user"]+r["system"])*1000))' "$folder/timing.json"
}

if [[ " $parts " == *" scale "* ]]; then
results="$work/results.txt"
for picture in generated photo; do
  ffmpeg -nostdin -v error -i "$work/$picture.ppm" -f rawvideo -pix_fmt yuv420p "$work/$picture.yuv"
  for scale in 2 5 10 20 31; do
    for encoder in lumvo ppmtompeg ffmpeg; do
      dir="$work/$picture-$scale-$encoder"
      mkdir -p "$dir"
      cp "$work/$picture.ppm" "$dir/Lumvo.PPM"
      parameter_file "$scale" >"$dir/Mpgcfg.ini"
      case $encoder in
        lumvo) command=("$ours" Mpgcfg.ini) ;;
        ppmtompeg) command=(ppmtompeg Mpgcfg.ini) ;;
        ffmpeg) command=(ffmpeg -nostdin -v error -y -i Lumvo.PPM -c:v mpeg1video -q:v "$scale" -g 1 -f mpeg1video Lumvo.mpg) ;;
      esac
      (cd "$dir" && "${command[@]}" >/dev/null 2>&1)
      read -r wall cpu < <(process_time "$dir" "${command[@]}")
      bytes=$(stat -c %s "$dir/Lumvo.mpg")
      psnr=$(luma_psnr "$dir/Lumvo.mpg" "$work/$picture.yuv")
      echo "$picture $scale $encoder $bytes $psnr $wall $cpu" >>"$results"
    done
  done
done

python3 - "$results" <<'PY'
import math, sys
rows = [line.split() for line in open(sys.argv[1])]
data = {}
for picture, scale, encoder, size, psnr, wall, cpu in rows:
    data.setdefault((picture, encoder), []).append((int(scale), int(size), float(psnr), float(wall), float(cpu)))

print("| picture | IQSCALE | Lumvo.dll bytes / dB / wall ms / cpu ms | ppmtompeg | ffmpeg mpeg1video |")
print("|---|---|---|---|---|")
for picture in ("generated", "photo"):
    for index, scale in enumerate((2, 5, 10, 20, 31)):
        cells = []
        for encoder in ("lumvo", "ppmtompeg", "ffmpeg"):
            s, size, psnr, wall, cpu = data[(picture, encoder)][index]
            cells.append("%d / %.2f / %.1f / %.1f" % (size, psnr, wall, cpu))
        print("| %s | %d | %s |" % (picture, scale, " | ".join(cells)))

def psnr_at(points, size):
    # Linear in log(bytes) between the two nearest scales; None outside.
    points = sorted((math.log(b), p) for _, b, p, _, _ in points)
    x = math.log(size)
    for (x0, p0), (x1, p1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return p0 + (p1 - p0) * (x - x0) / (x1 - x0) if x1 > x0 else p0
    return None

print()
print("PSNR of Lumvo.dll minus the peer's, at the peer's byte counts (dB; '-' = outside our range):")
for picture in ("generated", "photo"):
    for peer in ("ppmtompeg", "ffmpeg"):
        differences = []
        for scale, size, psnr, _, _ in data[(picture, peer)]:
            ours = psnr_at(data[(picture, "lumvo")], size)
            differences.append("-" if ours is None else "%+.2f" % (ours - psnr))
        print("  %-9s vs %-9s at IQSCALE 2,5,10,20,31 sizes: %s" % (picture, peer, " ".join(differences)))

for picture in ("generated", "photo"):
    ours = data[(picture, "lumvo")]; ppm = data[(picture, "ppmtompeg")]
    wall = sum(r[3] for r in ours) / sum(r[3] for r in ppm)
    cpu = sum(r[4] for r in ours) / sum(r[4] for r in ppm)
    print("  %-9s time Lumvo.dll / ppmtompeg: wall %.2f, cpu %.2f (target <= 0.5)" % (picture, wall, cpu))
PY
fi

# Fixed-budget comparison.
luma_psnr_sized() { # stream source.yuv WxH
  ffmpeg -nostdin -v info -f mpegvideo -i "$1" -f rawvideo -s "$3" -pix_fmt yuv420p -i "$2" \
    -lavfi "[0:v]format=yuv420p[d];[d][1:v]psnr" -f null - 2>&1 | sed -n 's/.*PSNR y:\([0-9.inf]*\).*/\1/p'
}

budget_file() { # width height target
  parameter_file 8 | sed "s/720x576/$1x$2/"
  printf '%s\r\n' "TARGET_BYTES $3" "MIN_IQSCALE 1" "SLICES_PER_ROW 1"
}

if [[ " $parts " == *" budget "* ]]; then
budget_results="$work/budget.txt"
for size in 720x480 720x576; do
  width=${size%x*}; height=${size#*x}
  ffmpeg -nostdin -v error -filter_complex \
    "testsrc2=size=$((width / 2))x$height[a];mandelbrot=size=$((width / 2))x$height[b];[a][b]hstack" \
    -frames:v 1 -y "$work/generated-$size.ppm"
  ffmpeg -nostdin -v error -i "$photo" -vf "scale=$width:$height:flags=lanczos" -frames:v 1 -y "$work/photo-$size.ppm"
  for picture in generated photo; do
    source="$work/$picture-$size"
    ffmpeg -nostdin -v error -i "$source.ppm" -f rawvideo -pix_fmt yuv420p -y "$source.yuv"
    dir="$work/budget-$picture-$size"
    mkdir -p "$dir"
    cp "$source.ppm" "$dir/Lumvo.PPM"
    for trellis in 0 2; do
      for q in $(seq 1 31); do
        ffmpeg -nostdin -v error -y -i "$dir/Lumvo.PPM" -c:v mpeg1video -q:v "$q" -g 1 -trellis "$trellis" \
          -f mpeg1video "$dir/ffmpeg.mpg"
        echo "$size $picture ffmpeg-t$trellis $q $(stat -c %s "$dir/ffmpeg.mpg") $(luma_psnr_sized "$dir/ffmpeg.mpg" "$source.yuv" "$size")" >>"$budget_results"
      done
    done
    for target in 10000 20000 30000 40000 50000 60000; do
      budget_file "$width" "$height" "$target" >"$dir/Mpgcfg.ini"
      # A budget below the coarsest stream is refused; the row says so.
      if (cd "$dir" && "$ours" Mpgcfg.ini 2>error.txt); then
        echo "$size $picture lumvo $target $(stat -c %s "$dir/Lumvo.mpg") $(luma_psnr_sized "$dir/Lumvo.mpg" "$source.yuv" "$size")" >>"$budget_results"
      else
        echo "$size $picture refused $target $(sed -n 's/.*smallest \([0-9]*\) bytes.*/\1/p' "$dir/error.txt") 0" >>"$budget_results"
      fi
    done
  done
done

python3 - "$budget_results" <<'PY'
import math, sys
curves, ours, refused = {}, [], []
for line in open(sys.argv[1]):
    size, picture, encoder, setting, nbytes, psnr = line.split()
    if encoder == "refused":
        refused.append((size, picture, int(setting), int(nbytes)))
    elif encoder == "lumvo":
        ours.append((size, picture, int(setting), int(nbytes), float(psnr)))
    else:
        curves.setdefault((size, picture, encoder), []).append((int(nbytes), float(psnr)))

def psnr_at(points, nbytes):
    # Linear in log(bytes) between the two nearest points; None outside.
    points = sorted((math.log(b), p) for b, p in points)
    x = math.log(nbytes)
    for (x0, p0), (x1, p1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return p0 + (p1 - p0) * (x - x0) / (x1 - x0) if x1 > x0 else p0
    return None

print()
print("Fixed budgets: luma PSNR at equal bytes (ffmpeg interpolated at our byte count)")
print("| size | picture | target | Lumvo.dll bytes | Lumvo.dll dB | ffmpeg -trellis 2 dB | difference | ffmpeg dB | difference |")
print("|---|---|---|---|---|---|---|---|---|")
differences = []
for size, picture, target, nbytes, psnr in ours:
    t2 = psnr_at(curves[(size, picture, "ffmpeg-t2")], nbytes)
    t0 = psnr_at(curves[(size, picture, "ffmpeg-t0")], nbytes)
    cell = lambda v: "-" if v is None else "%.2f" % v
    diff = lambda v: "-" if v is None else "%+.2f" % (psnr - v)
    if t2 is not None:
        differences.append(psnr - t2)
    print("| %s | %s | %d | %d | %.2f | %s | %s | %s | %s |" % (size, picture, target, nbytes, psnr, cell(t2), diff(t2), cell(t0), diff(t0)))
for size, picture, target, smallest in refused:
    # What ffmpeg -trellis 2 reaches at its coarsest scale, for comparison.
    least = min(curves[(size, picture, "ffmpeg-t2")])
    print("| %s | %s | %d | refused: smallest %d bytes | - | ffmpeg -trellis 2 at -q:v 31: %d bytes, %.2f dB | - | - | - |"
          % (size, picture, target, smallest, least[0], least[1]))
if differences:
    print()
    print("vs ffmpeg -trellis 2: mean %+.2f dB, least %+.2f dB over %d budgets (goal: mean >= +0.30, least >= -0.10)"
          % (sum(differences) / len(differences), min(differences), len(differences)))
PY
fi

# Small rooms.
small_file() { # width height target [keys...]
  local width=$1 height=$2 target=$3; shift 3
  parameter_file 8 | sed "s/720x576/${width}x${height}/"
  printf '%s\r\n' "TARGET_BYTES $target" "MIN_IQSCALE 1" "SLICES_PER_ROW 1" "$@"
}

luma_ssim_sized() { # stream source.yuv WxH
  ffmpeg -nostdin -v info -f mpegvideo -i "$1" -f rawvideo -s "$3" -pix_fmt yuv420p -i "$2" \
    -lavfi "[0:v]format=yuv420p[d];[d][1:v]ssim" -f null - 2>&1 | sed -n 's/.*SSIM Y:\([0-9.]*\).*/\1/p'
}

if [[ " $parts " == *" small "* ]]; then
small_results="$work/small.txt"
sigmas="0 0.5 1 1.5 2 3 4 6 8 12 16 24 32 48 64"
for size in 720x480 720x576; do
  width=${size%x*}; height=${size#*x}
  ffmpeg -nostdin -v error -filter_complex \
    "testsrc2=size=$((width / 2))x$height[a];mandelbrot=size=$((width / 2))x$height[b];[a][b]hstack" \
    -frames:v 1 -y "$work/generated-$size.ppm"
  ffmpeg -nostdin -v error -i "$photo" -vf "scale=$width:$height:flags=lanczos" -frames:v 1 -y "$work/photo-$size.ppm"
  for picture in generated photo; do
    source="$work/$picture-$size"
    ffmpeg -nostdin -v error -i "$source.ppm" -f rawvideo -pix_fmt yuv420p -y "$source.yuv"
    dir="$work/small-$picture-$size"
    mkdir -p "$dir"
    # The baseline's curve: ffmpeg -q:v 31 after each blur, judged against the unblurred picture.
    for sigma in $sigmas; do
      if [[ $sigma == 0 ]]; then filter=null; else filter="gblur=sigma=$sigma"; fi
      ffmpeg -nostdin -v error -y -i "$source.ppm" -vf "$filter" -c:v mpeg1video -q:v 31 -g 1 -f mpeg1video \
        "$dir/ffmpeg.mpg"
      echo "$size $picture blurred $sigma $(stat -c %s "$dir/ffmpeg.mpg") $(luma_psnr_sized "$dir/ffmpeg.mpg" "$source.yuv" "$size") $(luma_ssim_sized "$dir/ffmpeg.mpg" "$source.yuv" "$size")" >>"$small_results"
    done
    # The coarsest plain stream's length, from the refusal of a one-byte room.
    cp "$source.ppm" "$dir/Lumvo.PPM"
    small_file "$width" "$height" 1 "SOFTEN_TO_FIT 1" >"$dir/Mpgcfg.ini"
    (cd "$dir" && "$ours" Mpgcfg.ini 2>error.txt) || true
    plain=$(sed -n 's/.* \([0-9]*\) bytes unsoftened.*/\1/p' "$dir/error.txt")
    for percent in 50 65 80; do
      room=$((plain * percent / 100))
      cp "$source.ppm" "$dir/Lumvo.PPM"
      small_file "$width" "$height" "$room" "SOFTEN_TO_FIT 1" >"$dir/Mpgcfg.ini"
      if (cd "$dir" && "$ours" Mpgcfg.ini >report.txt 2>error.txt); then
        read -r wall cpu < <(runs=5 process_time "$dir" "$ours" Mpgcfg.ini)
        strength=$(sed -n 's/.*strength \([0-9.]*\),.*/\1/p' "$dir/report.txt")
        echo "$size $picture softened $percent $(stat -c %s "$dir/Lumvo.mpg") $(luma_psnr_sized "$dir/Lumvo.mpg" "$source.yuv" "$size") $(luma_ssim_sized "$dir/Lumvo.mpg" "$source.yuv" "$size") $room $strength $wall" >>"$small_results"
      else
        echo "$size $picture refused $percent $(sed -n 's/.*smallest \([0-9]*\) bytes.*/\1/p' "$dir/error.txt") 0 0 $room" >>"$small_results"
      fi
      # Our encoder after the gentlest blur whose plain stream fits the room.
      for sigma in $sigmas; do
        if [[ $sigma == 0 ]]; then filter=null; else filter="gblur=sigma=$sigma"; fi
        ffmpeg -nostdin -v error -y -i "$source.ppm" -vf "$filter" "$dir/Lumvo.PPM"
        small_file "$width" "$height" "$room" >"$dir/Mpgcfg.ini"
        if (cd "$dir" && "$ours" Mpgcfg.ini 2>/dev/null); then
          echo "$size $picture ours-blurred $percent $(stat -c %s "$dir/Lumvo.mpg") $(luma_psnr_sized "$dir/Lumvo.mpg" "$source.yuv" "$size") $(luma_ssim_sized "$dir/Lumvo.mpg" "$source.yuv" "$size") $sigma" >>"$small_results"
          break
        fi
      done
    done
  done
done

python3 - "$small_results" <<'PY'
import math, sys
curves, softened, refused, blurred = {}, [], [], {}
for line in open(sys.argv[1]):
    fields = line.split()
    size, picture, kind = fields[:3]
    if kind == "blurred":
        curves.setdefault((size, picture), []).append((int(fields[4]), float(fields[5]), float(fields[6]), float(fields[3])))
    elif kind == "softened":
        softened.append((size, picture, int(fields[3]), int(fields[4]), float(fields[5]), float(fields[6]), int(fields[7]), fields[8], fields[9]))
    elif kind == "refused":
        refused.append((size, picture, int(fields[3]), int(fields[4]), int(fields[7])))
    else:
        blurred[(size, picture, int(fields[3]))] = (int(fields[4]), float(fields[5]), float(fields[6]), fields[7])

def at_bytes(points, nbytes, index):
    # Linear in log(bytes) between the two blurs whose streams bracket ours; None outside.
    points = sorted((math.log(p[0]), p[index], p[3]) for p in points)
    x = math.log(nbytes)
    for (x0, v0, s0), (x1, v1, s1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / (x1 - x0) if x1 > x0 else 0
            return v0 + (v1 - v0) * t, s0 + (s1 - s0) * t
    return None

print()
print("Small rooms: Lumvo.dll softened to fit against ffmpeg -q:v 31 after a Gaussian blur (luma PSNR and SSIM")
print("against the unblurred picture, interpolated over sigma at our byte count), and our plain fit after a blur")
print("| size | picture | room | Lumvo.dll bytes | strength | dB | SSIM | ms | ffmpeg sigma | ffmpeg dB | ffmpeg SSIM | difference dB | ours after blur: sigma / dB / SSIM |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
differences = []
for size, picture, percent, nbytes, psnr, ssim, room, strength, wall in softened:
    base = at_bytes(curves[(size, picture)], nbytes, 1)
    base_ssim = at_bytes(curves[(size, picture)], nbytes, 2)
    ours_blur = blurred.get((size, picture, percent))
    blur_cell = "-" if ours_blur is None else "%s / %.2f / %.3f" % (ours_blur[3], ours_blur[1], ours_blur[2])
    if base is None:
        print("| %s | %s | %d%% (%d) | %d | %s | %.2f | %.3f | %s | - | - | - | - | %s |" % (size, picture, percent, room, nbytes, strength, psnr, ssim, wall, blur_cell))
        continue
    differences.append(psnr - base[0])
    print("| %s | %s | %d%% (%d) | %d | %s | %.2f | %.3f | %s | %.1f | %.2f | %.3f | %+.2f | %s |" % (size, picture, percent, room, nbytes, strength, psnr, ssim, wall, base[1], base[0], base_ssim[0], psnr - base[0], blur_cell))
for size, picture, percent, smallest, room in refused:
    print("| %s | %s | %d%% (%d) | refused: floor %d bytes | - | - | - | - | - | - | - | - | - |" % (size, picture, percent, room, smallest))
if differences:
    print()
    print("vs blurred ffmpeg at equal bytes: mean %+.2f dB, least %+.2f dB over %d rooms (goal: mean >= +2, least >= 0)"
          % (sum(differences) / len(differences), min(differences), len(differences)))
PY
fi
