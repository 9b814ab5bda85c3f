#!/usr/bin/env bash
# The run command on a machine with no display: it must run the demo on a
# private X server, save a picture of the 500x500 window under build/ and say
# where, and end with the demo's status 0.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
picture="$root/build/stencil-demo.png"
rm -f "$picture"
output=$(env -u DISPLAY "$root/scripts/run")
echo "$output"
grep -q "its window is in $picture" <<<"$output"
size=$(identify -format '%wx%h' "$picture")
[ "$size" = 500x500 ] || { echo "picture is $size, not 500x500" >&2; exit 1; }
# Yellow, the background, must be most of it.
yellow=$(convert "$picture" -fill black +opaque '#ffff00' -format '%[fx:mean]' info:)
awk -v y="$yellow" 'BEGIN { exit !(y > 0.3) }' || { echo "hardly any yellow: $yellow" >&2; exit 1; }
