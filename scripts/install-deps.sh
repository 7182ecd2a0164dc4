#!/usr/bin/env bash
# Installs the Debian packages QUORVANT needs, where missing.
#
#   scripts/install-deps.sh run    building and running the program: CMake, a
#                                  compiler, make and the terminfo library
#                                  (libtinfo, from libncurses-dev)
#   scripts/install-deps.sh test   the above, and what the tests, the fuzz
#                                  targets, the package check, the second
#                                  terminal emulator (python3-pyte) and the
#                                  benchmarks use (the default)
#
# As root it runs apt-get itself, otherwise through sudo; without sudo it
# names the command to run as root and ends with status 1.
set -euo pipefail

run=(cmake g++ make libncurses-dev)
test=(clang libgtest-dev tmux python3 python3-pyte libclang-rt-14-dev dpkg dpkg-dev file man-db groff-base gzip time lintian)

case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
((${#missing[@]})) || exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: not root and no sudo here; run this as root, then try again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
