#!/usr/bin/env bash
# The set-up steps of the test command's stages that build something, run by
# CTest as the fixtures of the tests that need them (tests/CMakeLists.txt),
# quiet unless they fail. They install nothing: the test command installs
# what each stage needs first (scripts/stages.txt).
#   build PRESET [BUILD-ARGS...]
#                   configures and builds a CMake preset (sanitize), the
#                   arguments going to the build (--target NAME...)
#   web             the web build, its warnings as errors
#   release         scripts/release twice: the first run's files are kept
#                   beside dist/, for the release tests to compare
# Usage: tests/gate_setup.sh STEP [ARGUMENT...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
cd "$project_root"

case "${1:-}" in
build) build_preset "$2" "build-$2" "${@:3}" ;;
web) build_web -DSTENCIL_WERROR=ON ;;
release)
  scripts/release >/dev/null
  first=build-debug/release-first-run
  rm -rf "$first"
  cp -a dist "$first"
  scripts/release --reuse >/dev/null
  ;;
*)
  echo "usage: tests/gate_setup.sh build PRESET [BUILD-ARGS...]|web|release" >&2
  exit 2
  ;;
esac
