#!/usr/bin/env bash
# The figure tests' fixture: the README's pictures made by scripts/figures
# into MADE, and the program's own frames of the animation (make-figures)
# into RAW, to hold the GIF's frames against.
# Usage: make_figures.sh MAKE-FIGURES-PROGRAM MADE RAW
set -euo pipefail
tool=$1
made=$2
raw=$3
rm -rf "$made" "$raw"
mkdir -p "$raw"
# Without a display, as a learner runs it: the script takes its own, with
# every argument it was given.
env -u DISPLAY STENCIL_MAKE_FIGURES="$tool" \
  "$(dirname "${BASH_SOURCE[0]}")/../scripts/figures" --without-browser "$made"
if compgen -G "$made/browser-*.png" >/dev/null; then
  echo "scripts/figures --without-browser made the browser's pictures" >&2
  exit 1
fi
"$tool" "$raw"
