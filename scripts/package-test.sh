#!/usr/bin/env bash
# Builds the Debian package with CPack (in build-package) and checks it
# without installing anything on the machine: the package is unpacked with
# dpkg -x into a temporary root, where the program must report its version
# and carry out a whole piped session on the installed examples, and the
# manual page must render with man -l and pass groff without a warning. The
# package's dependencies must be installed here, so that it would install.
# Where lintian is installed, it must find no error and no warning.
#
#   QUORVANT_PACKAGE_BUILD   build folder (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVANT_PACKAGE_BUILD:-build-package}
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 2)) && jobs=2

failures=0
fail() {
  echo "package-test: FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "package-test: ok: $*"; }

for tool in cmake cpack dpkg-deb dpkg-query man groff gzip; do
  command -v "$tool" >/dev/null || {
    echo "package-test: $tool is missing (Debian packages cmake, dpkg, man-db, groff-base, gzip)" >&2
    exit 1
  }
done

version=$(sed -n 's/^project(quorvant VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package-test: no version in CMakeLists.txt" >&2; exit 1; }

echo "== building the package in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVANT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
rm -f "$build"/quorvant_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
deb=$(find "$build" -maxdepth 1 -name "quorvant_${version}_*.deb" | head -1)
[ -n "$deb" ] || { echo "package-test: cpack made no quorvant_${version}_*.deb" >&2; exit 1; }
echo "== checking $deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"

# The files.
for file in usr/bin/quorvant usr/share/man/man1/quorvant.1.gz \
  usr/share/doc/quorvant/copyright usr/share/doc/quorvant/changelog.gz \
  usr/share/lintian/overrides/quorvant \
  usr/share/doc/quorvant/examples/one-record.txt usr/share/doc/quorvant/examples/two-record.txt; do
  [ -f "$root/$file" ] || fail "/$file is not in the package"
done
[ -x "$root/usr/bin/quorvant" ] && pass "files in place"

# The changelog's latest entry is this version's.
latest=$(gzip -dc "$root/usr/share/doc/quorvant/changelog.gz" 2>/dev/null | head -1)
if [[ $latest == "quorvant ($version) "* ]]; then
  pass "the changelog starts with version $version"
else
  fail "the changelog's latest entry is not version $version: $latest"
fi

# The dependencies: named, and satisfied on this machine.
# The program draws its screen itself: it needs terminfo (libtinfo), and
# Depends must name it; no screen library (libncursesw).
depends=$(dpkg-deb -f "$deb" Depends)
needed=$(ldd "$root/usr/bin/quorvant")
if grep -q "libtinfo\.so\.6" <<<"$needed"; then
  grep -qE "(^|, )libtinfo6( |,|$)" <<<"$depends" || fail "Depends lacks libtinfo6: $depends"
fi
if grep -q "libncursesw\.so" <<<"$needed" || grep -qE "(^|, )libncursesw6( |,|$)" <<<"$depends"; then
  fail "the program needs libncursesw: $depends"
fi
grep -qE "(^|, )libc6( |,|$)" <<<"$depends" || fail "Depends lacks libc6: $depends"
satisfied() {  # one dependency: "name" or "name (op version)"
  local name op want have
  read -r name op want <<<"${1//[()]/ }"
  have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || return 1
  [[ $have == "install ok installed "* ]] || return 1
  [ -z "$op" ] || dpkg --compare-versions "${have##* }" "$op" "$want"
}
IFS=',' read -r -a entries <<<"$depends"
for entry in "${entries[@]}"; do
  ok=0
  IFS='|' read -r -a choices <<<"$entry"
  for choice in "${choices[@]}"; do
    if satisfied "$(echo "$choice" | xargs)"; then ok=1; fi
  done
  ((ok)) || fail "dependency not installed here: $(echo "$entry" | xargs)"
done
pass "Depends: $depends"
if ldd "$root/usr/bin/quorvant" | grep -q 'not found'; then
  fail "libraries missing: $(ldd "$root/usr/bin/quorvant" | grep 'not found' | xargs)"
fi

# The program.
shown=$("$root/usr/bin/quorvant" --version </dev/null 2>&1) || fail "--version ended with status $?"
if [ "$shown" = "quorvant $version" ]; then
  pass "--version prints \"$shown\""
else
  fail "--version printed \"$shown\", not \"quorvant $version\""
fi
# A whole session on an installed example: the help pages, 25 rows,
# ShortFirst kept, quit, make sample.ini with a description.
session="$work/session"
mkdir "$session"
cp "$root/usr/share/doc/quorvant/examples/two-record.txt" "$session/"
status=0
(cd "$session" && printf 'xxnyy\ny\nsample\nPackage test\n' |
  LANG=C.UTF-8 "$root/usr/bin/quorvant" two-record.txt >transcript.txt 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  fail "the piped session ended with status $status"
elif ! grep -q "Initialization parameters written to sample.ini" "$session/transcript.txt"; then
  fail "the piped session did not report the file; its transcript ends:
$(tail -5 "$session/transcript.txt")"
elif [ "$(wc -l <"$session/sample.ini")" -ne 27 ] ||
  ! grep -q $'^Format1NameStart = 11 \r$' "$session/sample.ini"; then
  fail "sample.ini is not the expected 27 lines"
else
  pass "a piped session wrote sample.ini"
fi

# The manual page.
manual="$root/usr/share/man/man1/quorvant.1.gz"
rendered="$work/manual.txt"
if ! MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$manual" >"$rendered" 2>"$work/man.err"; then
  fail "man -l failed: $(cat "$work/man.err")"
elif [ -s "$work/man.err" ]; then
  fail "man -l warned: $(cat "$work/man.err")"
else
  for heading in "QUORVANT(1)" NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" ENVIRONMENT; do
    grep -q "^$heading" "$rendered" || fail "the rendered manual page lacks $heading"
  done
  widest=$(LC_ALL=C.UTF-8 wc -L <"$rendered")
  [ "$widest" -le 80 ] || fail "the rendered manual page has lines of $widest columns"
  pass "man -l renders $(wc -l <"$rendered") lines"
fi
gzip -dc "$manual" | grep -q "^\.TH QUORVANT 1 .* \"quorvant $version\"" ||
  fail "the manual page's title line does not name version $version"
warnings=$(gzip -dc "$manual" | groff -man -ww -z 2>&1 || true)
if [ -n "$warnings" ]; then
  fail "groff warns: $warnings"
else
  pass "groff -man -ww finds nothing to warn about"
fi

# lintian, where installed (scripts/install-deps.sh test installs it).
if command -v lintian >/dev/null; then
  status=0
  # The tags go to stdout; stderr has only lintian's own remarks (such as
  # its warning about running as root), shown when the check fails.
  tags=$(lintian --fail-on error,warning --display-info "$deb" 2>"$work/lintian.err") || status=$?
  if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$tags"; then
    fail "lintian (status $status):
$tags
$(cat "$work/lintian.err")"
  else
    pass "lintian finds no error and no warning"
    [ -z "$tags" ] || sed 's/^/package-test:   /' <<<"$tags"
  fi
else
  echo "package-test: lintian is not installed; its check is skipped"
fi

if ((failures)); then
  echo "package-test: $failures check(s) failed" >&2
  exit 1
fi
echo "package-test: all checks passed"
