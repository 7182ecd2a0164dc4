#!/usr/bin/env bash
# Builds QUORVANT (Release, in build-bench), the minimal ncurses program and
# the fsync shim, measures every figure in pairs with its yardstick and prints
# the tables that the README shows. The working folder is made inside the
# build folder, so the fsync figures come from the disk the project is on.
# Needs tmux, python3, a C compiler and /usr/bin/time.
#
#   bench/run.sh [--runs N] [--fsync-runs M]
#     N pairs of each measure (default 51), M pairs of piped sessions with
#     and without fsync (default 101)
#   bench/run.sh --only startup [--runs N]
#     the start-up pairs alone
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVANT_BENCH_BUILD:-build-bench}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVANT_TESTS=OFF >/dev/null
cmake --build "$build" --target quorvant -j2 >/dev/null
cc -O2 -o "$build/minimal_screen" bench/minimal_screen.c -lncursesw
cc -O2 -Wall -Wextra -shared -fPIC -o "$build/fsync_shim.so" bench/fsync_shim.c

PYTHONDONTWRITEBYTECODE=1 python3 bench/bench.py --quorvant "$build/quorvant" --minimal "$build/minimal_screen" \
  --fsync-shim "$build/fsync_shim.so" --dir "$build" "$@"
case " $* " in *" --only "*) exit 0 ;; esac

# The whole-file modes against wc -l, mawk, gawk and pandas' read_fwf. gawk
# and pandas (Debian's gawk and python3-pandas) are installed when missing.
extra=()
for p in gawk python3-pandas; do dpkg -s "$p" >/dev/null 2>&1 || extra+=("$p"); done
if ((${#extra[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${extra[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${extra[@]}" >/dev/null ||
    echo "bench: ${extra[*]} not installed; measured without them" >&2
fi
echo
PYTHONDONTWRITEBYTECODE=1 python3 bench/whole_file.py --quorvant "$build/quorvant" "$@"

# The layout inference against wc -l on the records it reads.
echo
PYTHONDONTWRITEBYTECODE=1 python3 bench/inference.py --quorvant "$build/quorvant" "$@"
