#!/usr/bin/env bash
# Builds QUORVANT and runs every test: unit and end-to-end tests on the normal
# build, the same under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# short run of each fuzz target. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc 2>/dev/null || echo 2)

step() { printf '\n== %s\n' "$*"; }

step "build"
# Tests ON explicitly: the quick start configures the same folder without them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANT_TESTS=ON -DQUORVANT_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
step "tests"
ctest --test-dir build --output-on-failure -j"$jobs" </dev/null

if [ "${QUORVANT_QUICK:-0}" != 1 ]; then
  step "build with clang"
  CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANT_WERROR=ON >/dev/null
  cmake --build build-clang -j"$jobs"
  step "unit tests of the clang build"
  ctest --test-dir build-clang --output-on-failure -j"$jobs" -LE e2e </dev/null
  step "Release build with g++ (warnings as errors, unit tests)"
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORVANT_WERROR=ON >/dev/null
  cmake --build build-release -j"$jobs"
  ctest --test-dir build-release --output-on-failure -j"$jobs" -LE e2e </dev/null
  step "sanitizer build"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVANT_SANITIZE=ON -DQUORVANT_WERROR=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  step "tests under sanitizers"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" </dev/null
  if [ -x scripts/fuzz-smoke.sh ]; then
    step "fuzz smoke runs"
    scripts/fuzz-smoke.sh
  fi
  if [ -x scripts/package-test.sh ]; then
    step "Debian package"
    scripts/package-test.sh
  fi
fi
step "all tests passed"
