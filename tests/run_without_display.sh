#!/usr/bin/env bash
# The run command on a machine with no display: it must run the demo on a
# private X server, save a picture of the 500x500 window under build/ and say
# where, and end with the demo's status 0. The picture must show what the
# window shows at start: cells, the diamond in its place, the cubes.
# Usage: run_without_display.sh PICTURE-CHECK-PROGRAM
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=$1
picture="$root/build/stencil-demo.png"
rm -f "$picture"
output=$(env -u DISPLAY "$root/scripts/run")
echo "$output"
grep -q "its window is in $picture" <<<"$output"
convert "$picture" -depth 8 ppm:- | "$check"
