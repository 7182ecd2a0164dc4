#!/usr/bin/env bash
# Builds QUORVANT (Release, in build-bench) and the minimal ncurses program,
# runs every benchmark side by side with its yardstick and prints the table
# that the README shows. Needs tmux, python3, a C compiler and /usr/bin/time.
#
#   bench/run.sh [--runs N]      (N timed runs of each measure, default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVANT_BENCH_BUILD:-build-bench}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVANT_TESTS=OFF >/dev/null
cmake --build "$build" --target quorvant -j2 >/dev/null
cc -O2 -o "$build/minimal_screen" bench/minimal_screen.c -lncursesw

PYTHONDONTWRITEBYTECODE=1 python3 bench/bench.py --quorvant "$build/quorvant" --minimal "$build/minimal_screen" "$@"
