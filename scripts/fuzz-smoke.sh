#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, coverage and sanitizers
# throughout) and runs each one for a few seconds on a copy of its seed
# corpus. Fails when any target finds a crash, a sanitizer report or a broken
# invariant; the crashing inputs are kept in build-fuzz/findings/<target>/.
#
#   FUZZ_SECONDS   seconds per target (default 6)
#   FUZZ_TARGETS   the targets to run (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-6}
jobs=$(nproc 2>/dev/null || echo 2)
read -r -a targets <<<"${FUZZ_TARGETS:-fuzz_sample_records fuzz_reply fuzz_entry_number fuzz_command_tail fuzz_key_decoder fuzz_whole_file fuzz_inference fuzz_screen_renderer}"
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

if ! command -v clang++ >/dev/null; then
  echo "fuzz-smoke: clang++ is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

started=$SECONDS
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$(command -v clang++)" -DQUORVANT_FUZZ=ON -DQUORVANT_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$sanitize" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
built=$((SECONDS - started))

# The runs write new inputs into their corpus: they get copies, never the
# committed seeds.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
summary=()
for target in "${targets[@]}"; do
  corpus="$work/$target/corpus"
  mkdir -p "$corpus" "$work/$target/artifacts"
  cp "fuzz/corpus/$target"/* "$corpus"/
  seeds=$(find "$corpus" -type f | wc -l)
  log="$work/$target/log"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" "$corpus" </dev/null >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  inputs=$(find "$corpus" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    summary+=("$(printf '%-20s ok    %8s runs in %ss, corpus %s -> %s' "$target" "${runs:-?}" "$seconds" "$seeds" "$inputs")")
    continue
  fi
  failed+=("$target")
  findings="$build/findings/$target"
  rm -rf "$findings"
  mkdir -p "$findings"
  cp "$work/$target/artifacts"/* "$findings"/ 2>/dev/null || true
  echo "== $target found a fault (exit $status); its log ends:"
  # The report and its first stack.
  awk '/ERROR|invariant broken|deadly signal/ { on = 1 }
       on { print } /^ +#[0-9]+ / { framed = 1 } on && framed && /^$/ { exit }' "$log" | head -30
  grep -m1 '^SUMMARY' "$log" || true
  for input in "$findings"/*; do
    [ -f "$input" ] || continue
    echo "   input $input:"
    od -An -tx1 -v "$input" | head -8
  done
  summary+=("$(printf '%-20s FAIL  exit %s, inputs kept in %s' "$target" "$status" "${findings#"$root"/}")")
done

echo
echo "fuzz smoke runs (build ${built}s, total $((SECONDS - started))s):"
printf '  %s\n' "${summary[@]}"
if ((${#failed[@]})); then
  echo "fuzz smoke: findings in ${failed[*]}" >&2
  exit 1
fi
