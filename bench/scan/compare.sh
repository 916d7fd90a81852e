#!/usr/bin/env bash
# Open Directory against find(1) on one tree of 100,000 files in 1,000
# folders, a third of them pictures (.bmp, .jpg, .jpeg in mixed case):
#   ours: the Open Directory command in process, list filling included
#         (offscreen window, median of 5 runs)
#   find: `find DIR -iname '*.bmp' -o -iname '*.jpg' -o -iname '*.jpeg'`
#         as a whole process (hyperfine, median of 5 runs)
# Usage: bench/scan/compare.sh   (builds build/release first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

"$root/scripts/build" release bench_opendirectory >/dev/null
bench="$root/build/release/bench/bench_opendirectory"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"

# 10 top folders with 99 subfolders each: 1,000 folders of 100 files.
python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
extensions = ["bmp", "JPG", "jpeg", "Bmp", "jpg", "JPEG"]
folders = []
for top in range(10):
    folders.append(os.path.join(root, f"top{top:02d}"))
    for sub in range(99):
        folders.append(os.path.join(root, f"top{top:02d}", f"sub{sub:02d}"))
for number, folder in enumerate(folders):
    os.makedirs(folder, exist_ok=True)
    for i in range(100):
        name = f"f{i:03d}." + (extensions[(number + i) % 6] if i % 3 == 0 else "txt")
        open(os.path.join(folder, name), "wb").close()
PY
files=$(find "$tree" -type f | wc -l)
folders=$(find "$tree" -mindepth 1 -type d | wc -l)
pictures=$(find "$tree" -iname '*.bmp' -o -iname '*.jpg' -o -iname '*.jpeg' | wc -l)

hyperfine --style none --warmup 1 --runs 5 --export-json "$work/find.json" \
    "find '$tree' -iname '*.bmp' -o -iname '*.jpg' -o -iname '*.jpeg' > /dev/null" >/dev/null
find_ms=$(jq '.results[0].median * 1000' "$work/find.json")

read -r ours_ms entries < <(QT_QPA_PLATFORM=offscreen "$bench" "$tree" 5 2>/dev/null)
if [ "$entries" != "$pictures" ]; then
    echo "Open Directory listed $entries entries, find found $pictures pictures" >&2
    exit 1
fi

awk -v files="$files" -v folders="$folders" -v pictures="$pictures" -v o="$ours_ms" -v f="$find_ms" 'BEGIN {
    printf "tree: %d files in %d folders, %d pictures\n", files, folders, pictures
    printf "%-52s %9.1f ms\n", "Open Directory (in process, list filled, median of 5)", o
    printf "%-52s %9.1f ms\n", "find -iname ... (whole process, median of 5)", f
    printf "%-52s %8.2fx   (limit: 3x)\n", "ratio Open Directory / find", o / f
}'
