#!/usr/bin/env bash
# The test command's own wiring, against its one list of stages
# (scripts/stages.txt):
# - given a stage it has not, scripts/test names every stage and stops;
# - with-display, which the scripts CTest runs go through, gives its command
#   a display that answers, passes the command's status on, and ends its
#   server with it;
# - every test of this build carries exactly one label, a stage's (not
#   build's), and every such stage has a test; the test presets' label
#   filters name stages;
# - in a scratch project run by a copy of the test command and its presets,
#   a planted failing fixture fails the stage of the tests that need it,
#   even when it carries another stage's label, and the stage of the
#   fixture itself; a stage with no test fails; the same project with the
#   fixture passing passes.
# Usage: gate_wiring.sh BUILD-DIR WITH-DISPLAY
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
with_display=$2
mapfile -t stages < <(awk '!/^#/ && NF { print $1 }' "$root/scripts/stages.txt")
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $1" >&2
  [ $# -lt 2 ] || sed 's/^/  | /' "$2" >&2
  failures=$((failures + 1))
}
[ ${#stages[@]} -gt 1 ] || fail "no stages read from scripts/stages.txt"

# An unknown stage.
status=0
"$root/scripts/test" no-such-stage >"$work/out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "scripts/test no-such-stage: status $status, not 2" "$work/out"
for stage in "${stages[@]}"; do
  grep -qw -- "$stage" "$work/out" || fail "scripts/test no-such-stage does not name $stage" "$work/out"
done

# The command on a private display.
status=0
# The server is known by its process, which with-display names: other tests
# running beside this one may take the same display number as soon as it is
# free.
"$with_display" sh -c 'xdpyinfo >/dev/null && echo "$DISPLAY" &&
  echo "$STENCIL_PRIVATE_DISPLAY_SERVER" && exit 3' >"$work/out" 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "with-display: status $status, not its command's 3" "$work/out"
display=$(sed -n 1p "$work/out")
server=$(sed -n 2p "$work/out")
if [ -z "$display" ] || [ -z "$server" ] || kill -0 "$server" 2>/dev/null; then
  fail "with-display gave no display, or left its server ($display, process $server) running" "$work/out"
fi

# Every test's label.
if ! ctest --test-dir "$build" --show-only=json-v1 >"$work/tests.json" 2>"$work/err"; then
  fail "ctest --show-only failed in $build" "$work/err"
fi
python3 - "$work/tests.json" "$root/CMakePresets.json" "${stages[@]:1}" >"$work/labels" 2>&1 <<'PYTHON' ||
import json
import re
import sys

stages = sys.argv[3:]
tests = json.load(open(sys.argv[1]))["tests"]
presets = json.load(open(sys.argv[2]))["testPresets"]
problems = []
used = set()
for test in tests:
    labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
    if len(labels) != 1 or labels[0] not in stages:
        problems.append(f"{test['name']} carries {labels or 'no label'}, not one of {stages}")
    used.update(labels)
problems += [f"no test carries the label {stage}" for stage in stages if stage not in used]
if not tests:
    problems.append("no tests listed")
for preset in presets:
    for way, chosen in preset.get("filter", {}).items():
        named = re.sub(r"[\^$()]", "", chosen.get("label", "")).split("|")
        problems += [f"test preset {preset['name']}'s {way} label filter names {name}, not a stage"
                     for name in named if name and name not in stages]
print("\n".join(problems))
sys.exit(1 if problems else 0)
PYTHON
  fail "the tests' stage labels" "$work/labels"

# The scratch project: the test command and its presets, and tests of its own.
scratch=$work/scratch
mkdir -p "$scratch"
cp -R "$root/scripts" "$scratch/scripts"
cp "$root/CMakePresets.json" "$scratch/"
project() {
  cat >"$scratch/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.18)
project(gate-wiring NONE)
enable_testing()
add_test(NAME Planted.Setup COMMAND $1)
set_tests_properties(Planted.Setup PROPERTIES FIXTURES_SETUP planted LABELS figures)
add_test(NAME Planted.Test COMMAND true)
set_tests_properties(Planted.Test PROPERTIES FIXTURES_REQUIRED planted LABELS tests)
CMAKE
}
# run EXPECTED-STATUS STAGE...
run() {
  local expected=$1 got=0
  shift
  "$scratch/scripts/test" "$@" >"$work/out" 2>&1 || got=$?
  if [ "$got" -ne "$expected" ]; then
    fail "scripts/test $* in the scratch project: status $got, not $expected" "$work/out"
    return 1
  fi
}
project true
run 0 tests && { grep -q "All checks and tests passed" "$work/out" ||
  fail "a passing run does not say so" "$work/out"; }
project false
run 1 tests && { grep -q "Planted.Test .*Not Run" "$work/out" && grep -q "FAILED" "$work/out" ||
  fail "the test of a failed fixture is not reported as not run" "$work/out"; }
run 1 figures && { grep -q "Planted.Setup .*Failed" "$work/out" ||
  fail "the failed fixture is not reported as failed" "$work/out"; }
run 1 sanitize && { grep -q "No tests were found" "$work/out" ||
  fail "a stage with no tests is not reported as such" "$work/out"; }
[ "$failures" -eq 0 ] && echo "the gate's wiring holds"
