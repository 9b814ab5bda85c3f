#!/usr/bin/env bash
# The run command with no display and an argument that opens no window: the
# program's own answer and status within two seconds, with nothing of the run
# command's about a window that never came.
# Usage: run_answers_without_display.sh PROGRAM VERSION
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$1
version=$2
failed=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# expect STATUS FIRST-LINE-OF-STDOUT STDERR ARGUMENT...
expect() {
  local status=$1 first=$2 errors=$3
  shift 3
  local got=0
  # The answer needs no window, so nothing should be waited for: the run is
  # cut short (with what it started) after two seconds.
  timeout -k 1 2 env -u DISPLAY STENCIL_RUN_BINARY="$program" "$root/scripts/run" "$@" \
    >"$out" 2>"$err" || got=$?
  if [ "$got" -eq 124 ] || [ "$got" -eq 137 ]; then
    echo "scripts/run $*: no answer within 2 s" >&2
    failed=1
  elif [ "$got" -ne "$status" ] || [ "$(head -n 1 "$out")" != "$first" ] ||
    [ "$(cat "$err")" != "$errors" ]; then
    echo "scripts/run $*: status $got (expected $status)" >&2
    echo "standard output:" >&2
    cat "$out" >&2
    echo "standard error:" >&2
    cat "$err" >&2
    failed=1
  fi
}

expect 0 "Usage: stencil-demo [--explore] [TOOLKIT-OPTION]..." "" --help
expect 0 "stencil-demo $version" "" --version
expect 2 "" "stencil-demo: unknown option '--bogus'
Try 'stencil-demo --help'." --bogus
expect 2 "" "stencil-demo: unknown option '-h'
Try 'stencil-demo --help'." -h
exit $failed
