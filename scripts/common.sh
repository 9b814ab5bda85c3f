# Shared by the project's scripts: package installs, builds and a private X
# server. Sourced, not run.

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running need, and what the tests and the checks
# (scripts/check) add. The stages of the test command name the lists they
# need beyond the first two (scripts/stages.txt).
run_packages=(cmake g++ make pkg-config python3 freeglut3-dev libglu1-mesa-dev libgl-dev libx11-dev
  libgl1-mesa-dri)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick libpng-dev
  desktop-file-utils python3)
check_packages=(clang-format clang-tidy cppcheck gettext po4a appstream)
# The cross build for Windows and its run under Wine; the browser build and
# the browsers it is tested in.
windows_packages=(g++-mingw-w64-x86-64 wine wine64 dpkg-dev googletest)
web_packages=(emscripten chromium firefox-esr)
# The release (scripts/release) and what its checks use.
# python3-debian reads the copyright files for the notices (scripts/notices).
release_packages=(help2man gettext locales appstream dpkg-dev file zip libpng-dev xvfb xauth
  python3-debian)
release_test_packages=(lintian appstream man-db unzip desktop-file-utils)

# Installs whichever of the named Debian packages are missing; on a system
# without apt-get, or under the tests (STENCIL_INSTALL=no, which the test
# presets set: the test command installs before any test runs), it names them
# and fails.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "${STENCIL_INSTALL:-}" = no ]; then
    echo "Missing packages (scripts/test installs them): ${missing[*]}" >&2
    return 1
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Please install these packages (Debian names): ${missing[*]}" >&2
    return 1
  fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing ${missing[*]}"
  quiet "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq || return 1
  quiet "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
    install -y -qq --no-install-recommends "${missing[@]}"
}

# Runs a command with its output held back, and shows that output on stderr
# only if the command fails; its status is the command's. With --errors
# first, only the lines that mention an error are shown, when there are any.
quiet() {
  local filter=""
  if [ "$1" = --errors ]; then
    filter='error|Error'
    shift
  fi
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    { [ -n "$filter" ] && grep -E "$filter" "$log"; } >&2 || cat "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

# Configures and builds a preset quietly; shows the output on failure.
# Configuring every time lets a changed preset reach a build directory that
# exists already. Usage: build_preset PRESET DIRECTORY [BUILD-ARGS...], the
# directory being the preset's own (named for the reader); further arguments
# go to the build (e.g. --target NAME).
build_preset() {
  local preset=$1
  shift 2
  (cd "$project_root" && quiet cmake --preset "$preset" &&
    quiet cmake --build --preset "$preset" -j "$(nproc)" "$@")
}

# Mesa on the CPU, with a fixed number of rasteriser threads, so that every
# run draws the same pixels.
pin_mesa() {
  export LIBGL_ALWAYS_SOFTWARE=1
  export GALLIUM_DRIVER=llvmpipe
  export LP_NUM_THREADS=2
}

# Runs the calling script again on an X server of its own, unless it is on
# one already (STENCIL_PRIVATE_DISPLAY is DISPLAY): through with-display
# (support/with_display.cpp), the one helper that starts a private server,
# as the test suite built it (STENCIL_WITH_DISPLAY, which the tests give) or
# built here into build/. Returns only when already on one.
# Usage: on_private_display "$0" "$@"   (a script of scripts/, and its arguments)
on_private_display() {
  [ -n "${STENCIL_PRIVATE_DISPLAY:-}" ] && [ "$STENCIL_PRIVATE_DISPLAY" = "${DISPLAY:-}" ] &&
    return 0
  local program=${STENCIL_WITH_DISPLAY:-}
  if [ -z "$program" ]; then
    ensure_packages "${run_packages[@]}" xvfb xauth || return 1
    build_preset release build --target with-display || return 1
    program="$project_root/build/support/with-display"
  fi
  exec "$program" "$project_root/scripts/${1##*/}" "${@:2}"
}

# Prints the id of the first window whose name matches, waiting up to ten
# seconds for it to appear; prints nothing if it never does, or if the
# process PID (when given) ends first.
wait_for_window() {
  local title=$1 pid=${2:-}
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$window"
}

# The browser build: Emscripten and the build tools, and node (Debian's
# nodejs where there is none). Extra arguments are commands that must be
# there too, each from the Debian package of its name (chromium, npm).
# Installs whatever is missing; one line and a failure if something still is.
ensure_web_tools() {
  ensure_packages emscripten cmake make || return 1
  local tool
  for tool in node "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      ensure_packages "${tool/node/nodejs}" || return 1
    fi
  done
  for tool in emcc emcmake node "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is not on PATH; the web build needs it" >&2
      return 1
    fi
  done
}

# Configures and builds the browser version into build-web/ (the web preset,
# Emscripten's toolchain), the page alone in build-web/site/; extra arguments
# go to CMake. Quiet unless it fails.
build_web() {
  # Debian's emscripten runs its JavaScript optimiser under node, which must
  # find Debian's acorn there.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  if ! (cd "$project_root" && quiet --errors cmake --preset web "$@" &&
    quiet --errors cmake --build --preset web -j "$(nproc)"); then
    echo "The web build failed (build-web/)" >&2
    return 1
  fi
}

# Installs the npm packages of the browser tests and benchmark (puppeteer-core,
# which drives the system's Chromium and Firefox and downloads neither) from
# their lock file.
# Once per lock file: npm ci empties node_modules first, which must not
# happen under the feet of a script that is using it.
install_web_test_packages() {
  local web="$project_root/support/web"
  cmp -s "$web/package-lock.json" "$web/node_modules/.installed-from-lock" && return 0
  if [ "${STENCIL_INSTALL:-}" = no ]; then
    echo "The npm packages of support/web are not installed (scripts/test installs them)" >&2
    return 1
  fi
  (cd "$web" && quiet npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.installed-from-lock) || {
    echo "npm ci failed in support/web" >&2
    return 1
  }
}

# Installs what the named groups of the stages need (scripts/stages.txt): a
# list of Debian packages above, GROUP_packages, each; npm, the npm packages
# of support/web/ (after node and npm). The Debian packages go in one apt
# run.
install_groups() {
  local packages=() group list npm=false
  for group in "$@"; do
    if [ "$group" = npm ]; then
      npm=true
      continue
    fi
    declare -p "${group}_packages" >/dev/null 2>&1 || {
      echo "scripts/common.sh has no list ${group}_packages" >&2
      return 1
    }
    list="${group}_packages[@]"
    packages+=("${!list}")
  done
  ensure_packages "${packages[@]}" || return 1
  if $npm; then
    for group in node npm; do
      command -v "$group" >/dev/null 2>&1 || ensure_packages "${group/node/nodejs}" || return 1
    done
    install_web_test_packages
  fi
}
