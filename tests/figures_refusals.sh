#!/usr/bin/env bash
# scripts/figures pointed at a place it cannot write: a file, a read-only
# directory, a disk that fills up before the animation fits. Each must fail
# with one line naming what it could not write, and leave no file behind,
# whole or partial. (The last two need root: write bits do not stop root,
# the immutable attribute does; and a tmpfs mount.)
# Usage: figures_refusals.sh MAKE-FIGURES-PROGRAM
set -uo pipefail
export STENCIL_MAKE_FIGURES=$1
figures="$(dirname "${BASH_SOURCE[0]}")/../scripts/figures"
work=$(mktemp -d)
mounted=""
frozen=""
cleanup() {
  [ -z "$frozen" ] || chattr -i "$frozen" 2>/dev/null || chmod u+w "$frozen"
  [ -z "$mounted" ] || umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

failures=0
check() {
  local name=$1
  shift
  if "$@"; then
    echo "  ok    $name"
  else
    echo "  FAIL  $name"
    failures=$((failures + 1))
  fi
}
refused() {
  local target=$1
  local status=0
  "$figures" --without-browser "$target" >"$work/out" 2>"$work/err" || status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || ! grep -q '^scripts/figures: cannot write' "$work/err"; then
    echo "    status $status, $lines lines on stderr:" >&2
    sed 's/^/    | /' "$work/err" >&2
    return 1
  fi
  echo "    $(cat "$work/err")"
}
no_files_in() {
  local left
  left=$(find "$1" -type f)
  [ -z "$left" ] || { echo "    left behind: $left" >&2; return 1; }
}

echo "a file" >"$work/a-file"
check "a file where the directory should be" refused "$work/a-file"
check "  ... is left as it was" [ "$(cat "$work/a-file")" = "a file" ]

mkdir "$work/read-only"
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$work/read-only" 2>/dev/null && frozen="$work/read-only"
else
  chmod a-w "$work/read-only" && frozen="$work/read-only"
fi
if [ -n "$frozen" ]; then
  check "a read-only directory" refused "$work/read-only"
  check "  ... is left empty" no_files_in "$work/read-only"
else
  echo "  skip  a read-only directory: this file system cannot make one for root"
fi

# Writable at first, full before the animation fits: the failure comes at
# the very end, after every picture has been made.
mkdir "$work/full"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$work/full" 2>/dev/null; then
  mounted="$work/full"
  check "a disk that fills up" refused "$work/full"
  check "  ... holds no file, whole or partial" no_files_in "$work/full"
else
  echo "  skip  a disk that fills up: needs root and a tmpfs mount"
fi
[ "$failures" -eq 0 ]
