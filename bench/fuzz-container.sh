#!/usr/bin/env bash
# The firmware-container fuzzer for a bounded time (default 60 s); kept for
# its old callers: bench/fuzz-container.sh [seconds] = bench/fuzz.sh container [seconds]
exec "$(dirname "$0")/fuzz.sh" container "${1:-60}"
