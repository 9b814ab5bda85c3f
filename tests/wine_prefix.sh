#!/usr/bin/env bash
# The fixture of the tests under Wine: the prefix that the test command names
# (WINEPREFIX) made, and a persistent wineserver started, with their standard
# streams closed: started by the first test instead, they would hold CTest's
# output pipes open and make it wait for them. The test command stops the
# server at its end.
set -uo pipefail
: "${WINEPREFIX:?the test command names the Wine prefix in WINEPREFIX}"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || {
  echo "Wine could not start in $WINEPREFIX" >&2
  exit 1
}
