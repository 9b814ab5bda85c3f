#!/usr/bin/env bash
# scripts/build-windows takes freeglut's source from the machine's own
# archive, whichever it is: for each apt configuration under
# tests/fixtures/apt/ (Debian's and Ubuntu's, one-line and deb822, beside
# third-party repositories) the deb-src entries it writes must be exactly
# the expected ones; with no archive at all it must stop with one line.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fixtures="$root/tests/fixtures/apt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for case in "$fixtures"/*/; do
  case=${case%/}
  name=$(basename "$case")
  out="$work/$name"
  if [ -d "$case/expected" ]; then
    if ! errors=$("$root/scripts/build-windows" --source-entries "$case/etc" "$out" 2>&1); then
      echo "FAIL $name: $errors"
      status=1
    elif ! diff -r -u "$case/expected" "$out"; then
      echo "FAIL $name: not the expected deb-src entries"
      status=1
    else
      echo "ok $name"
    fi
  else
    errors=$("$root/scripts/build-windows" --source-entries "$case/etc" "$out" 2>&1) && {
      echo "FAIL $name: found an archive where there is none"
      status=1
      continue
    }
    if [ "$(wc -l <<<"$errors")" -ne 1 ] || ! grep -q "no Debian or Ubuntu archive" <<<"$errors"; then
      echo "FAIL $name: not one line naming what is missing: $errors"
      status=1
    else
      echo "ok $name: $errors"
    fi
  fi
done
exit $status
