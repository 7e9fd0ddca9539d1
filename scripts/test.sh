#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in lanes side by side.
#
#   bash scripts/test.sh [ctest arguments...]     e.g. -R MessageBox
#
# BUILD_DIR picks the build tree (default build/). tests/CMakeLists.txt puts
# each test in a lane and lists the lanes in $BUILD_DIR/test-lanes.txt; the
# tests of one lane run one after the other, the lanes side by side. Each
# lane has, under $BUILD_DIR/lanes/<lane>:
#   - a virtual X display of its own, so that no window of another lane takes
#     the focus or the foreground from its programs;
#   - a Wine prefix cloned from the pristine one, with a persistent wineserver
#     started before CTest, so that no test process owns it, and its drives:
#       T:  scratch      scratch folders of the unit tests
#       M:  drive-m      practice of the end-to-end tests
#       C:  the lane's workstation, new at every run
#   - a clock file: every Wine process of the lane has the clock shim
#     preloaded, so that a test can start programs on a day of its choice
#     (see use_clock_shim), and a day chosen in one lane is that lane's only.
# Exits with CTest's code.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/wine-env.sh"

LANES_DIR="$BUILD_DIR/lanes"

# open_lane <lane>: its display, prefix, drives, clock file and server; what
# its tests need is written to lane.env (scripts/in-lane.sh reads it).
open_lane() {
  local dir="$LANES_DIR/$1"
  mkdir -p "$dir"
  open_display "$dir"
  export WINEPREFIX="$dir/wineprefix"
  clone_prefix "$PRISTINE_PREFIX" "$WINEPREFIX"
  map_drive t "$dir/scratch"
  map_drive m "$dir/drive-m"
  use_clock_shim "$dir/today"
  cat >"$dir/lane.env" <<EOF
export DISPLAY='$DISPLAY'
export WINEPREFIX='$WINEPREFIX'
export MIVORA_CLOCK_FILE='$MIVORA_CLOCK_FILE'
export LD_PRELOAD='$LD_PRELOAD'
EOF
  start_wineserver
}

# close_lane <lane>: its server, then its display. Also ends what an earlier,
# interrupted run left behind.
close_lane() {
  local dir="$LANES_DIR/$1"
  if [ -d "$dir/wineprefix" ]; then
    (export WINEPREFIX="$dir/wineprefix"; stop_wineserver)
  fi
  close_display "$dir"
}

# Runs <function> <lane> for every lane at once and waits for them all.
for_each_lane() {
  local lane pids=() rc=0
  for lane in "${LANES[@]}"; do
    "$1" "$lane" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
  return $rc
}

bash "$HERE/setup.sh"
bash "$HERE/build.sh"
# What InstalledRelease.FreshPrefix installs (the release: optimised build,
# archive, installer) and the pristine prefix every lane copies: made here,
# not within the tests' time.
bash "$HERE/package.sh" >/dev/null
ensure_pristine_prefix

if [ -d "$LANES_DIR" ]; then
  for lane in "$LANES_DIR"/*/; do close_lane "$(basename "$lane")"; done
fi
rm -rf "$LANES_DIR"
mapfile -t LANES <"$BUILD_DIR/test-lanes.txt"
trap 'for_each_lane close_lane' EXIT
for_each_lane open_lane

export MIVORA_LANES="$LANES_DIR"
set +e
# A filter that matches nothing, or a build without tests, is a failure.
wine_run ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error --parallel "${#LANES[@]}" "$@" </dev/null
rc=$?
set -e
exit $rc
