#!/usr/bin/env bash
# Builds everything and runs every test under Wine in a virtual X display.
#
#   bash scripts/test.sh [ctest arguments...]     e.g. -R MessageBox
#
# BUILD_DIR picks the build tree (default build/); the tests run in the Wine
# prefix $BUILD_DIR/wineprefix-tests. Drives of the test runs:
#   T:  $BUILD_DIR/scratch     scratch folders of the unit tests
#   M:  $BUILD_DIR/e2e-drive   practice of the end-to-end tests, emptied here
#   C:  the tests' workstation: its profile and temporary folders removed here
# Every Wine process of the run has the clock shim preloaded, so that a test
# can start programs on a day of its choice (see use_clock_shim).
# Exits with CTest's code.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/wine-env.sh"
use_test_prefix

# Second stage, inside the display: one persistent wineserver for the whole
# run, started before CTest so that no test process owns it.
if [ "${1:-}" = "--inside-display" ]; then
  shift
  use_clock_shim
  start_wineserver
  set +e
  # A filter that matches nothing, or a build without tests, is a failure.
  wine_run ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error "$@" </dev/null
  rc=$?
  set -e
  stop_wineserver
  exit $rc
fi

bash "$HERE/setup.sh"
bash "$HERE/build.sh"
# What InstalledRelease.FreshPrefix installs (the release: optimised build,
# archive, installer) and the pristine prefix it copies: made here, not
# within the test's time.
bash "$HERE/package.sh" >/dev/null
ensure_pristine_prefix
ensure_test_prefix

rm -rf "$BUILD_DIR/scratch" "$BUILD_DIR/e2e-drive"
# The tests' workstation starts without a profile or temporary files, as M:
# starts without a practice: the demo builder replaces only what it made.
rm -rf "$WINEPREFIX/drive_c/kprofile" "$WINEPREFIX/drive_c/tmp" "$WINEPREFIX/drive_c/reports"
map_drive t "$BUILD_DIR/scratch"
map_drive m "$BUILD_DIR/e2e-drive"

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$HERE/test.sh" --inside-display "$@" </dev/null
