#!/bin/sh
# The Debian package as a distribution would take it: built by `make
# package`, checked by lintian (no error, no warning), unpacked into a
# scratch root with dpkg -x, and every command run from there.
#
# usage: check_package.sh SOURCE_DIR PACKAGE_BUILD_DIR VERSION
# Exits 77 (skipped) when a tool it needs is missing.
set -eu
source_dir=$1
build_dir=$2
version=$3

for tool in lintian dpkg-deb dpkg-shlibdeps cpack gzip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool not found (Debian's lintian, dpkg-dev and cmake provide them)"
    exit 77
  fi
done

make -C "$source_dir" --no-print-directory package PACKAGE_BUILD="$build_dir"
deb="$build_dir/football_${version}_$(dpkg --print-architecture).deb"
test -f "$deb" || { echo "FAILED: no $deb"; exit 1; }

# mandoc reads the pages more strictly than man does.
if command -v mandoc >/dev/null 2>&1; then
  echo "== mandoc -Tlint"
  mandoc -Tlint -W warning "$source_dir"/man/*.6
fi

echo "== lintian $deb"
lintian --fail-on error,warning --display-info "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
status=0
for command in football football-history football-replay football-backtest football-import; do
  if ! out=$("$root/usr/games/$command" --version); then
    echo "FAILED: $command --version did not run from the unpacked package"
    status=1
  elif [ "$out" != "$command $version" ]; then
    echo "FAILED: $command --version says '$out'"
    status=1
  else
    echo "ok: $out"
  fi
  if ! gzip -t "$root/usr/share/man/man6/$command.6.gz"; then
    echo "FAILED: no compressed manual page for $command"
    status=1
  fi
done
for doc in copyright changelog.gz README.DOC; do
  test -f "$root/usr/share/doc/football/$doc" || { echo "FAILED: no $doc"; status=1; }
done
exit $status
