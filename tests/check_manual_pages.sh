#!/bin/sh
# The manual pages read cleanly: mandoc -Tlint finds nothing in them but
# input lines longer than 80 bytes (a style note, where a line of the page
# is better kept whole), and troff fills every line of them without
# warnings, "cannot adjust line" among them. Skipped without mandoc; the
# troff part is left out without groff.
# usage: check_manual_pages.sh SOURCE-DIR
set -u
pages="$1"/man
if ! command -v mandoc >/dev/null 2>&1; then
  echo "skipped: mandoc not found (Debian's mandoc provides it)"
  exit 77
fi
failed=0
for page in "$pages"/*.6; do
  found=$(mandoc -Tlint -W style "$page" 2>&1 | grep -v 'STYLE: input text line longer than 80 bytes')
  if [ -n "$found" ]; then
    echo "$found"
    failed=1
  fi
  if command -v groff >/dev/null 2>&1; then
    found=$(groff -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
    if [ -n "$found" ]; then
      echo "$page: $found"
      failed=1
    fi
  fi
done
command -v groff >/dev/null 2>&1 || echo "groff not found: troff's warnings not checked"
exit $failed
