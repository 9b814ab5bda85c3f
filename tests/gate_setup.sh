#!/usr/bin/env bash
# The set-up steps of the test command's stages, run by CTest as the fixtures
# of the tests that need them (tests/CMakeLists.txt), quiet unless they fail:
#   packages GROUP  installs the group's Debian packages that are missing
#                   (check, web, windows or release: scripts/common.sh)
#   npm             the npm packages of the browser tests and the linters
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
packages)
  case "${2:-}" in
  check) ensure_packages "${check_packages[@]}" ;;
  web) ensure_packages "${web_packages[@]}" && ensure_web_tools chromium npm ;;
  windows) ensure_packages "${windows_packages[@]}" xvfb xauth ;;
  release)
    ensure_packages "${windows_packages[@]}" "${web_packages[@]}" "${release_packages[@]}" \
      "${release_test_packages[@]}"
    ;;
  *)
    echo "usage: tests/gate_setup.sh packages check|web|windows|release" >&2
    exit 2
    ;;
  esac
  ;;
npm)
  for tool in node npm; do
    command -v "$tool" >/dev/null 2>&1 || ensure_packages "${tool/node/nodejs}"
  done
  install_web_test_packages
  ;;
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
  echo "usage: tests/gate_setup.sh packages GROUP|npm|build PRESET [BUILD-ARGS...]|web|release" >&2
  exit 2
  ;;
esac
