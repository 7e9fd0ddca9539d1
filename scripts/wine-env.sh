# Wine environment of one build tree; sourced by the other scripts.
#
#   BUILD_DIR   build tree (default build/), relative to the repository root
#               unless absolute. The Wine prefix is $BUILD_DIR/wineprefix
#               (the tests run in lanes of their own, see scripts/test.sh).
#   MIVORA_WINEDEBUG   Wine's debug channels for every Wine process of the
#               run (default -all: none), e.g. warn+heap (scripts/heapcheck.sh).
#
# After sourcing: MIVORA_ROOT, BUILD_DIR (absolute), WINEPREFIX, WINEDEBUG,
# WINEDLLOVERRIDES and the functions below.

MIVORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-build}"
case "$BUILD_DIR" in
  /*) ;;
  *) BUILD_DIR="$MIVORA_ROOT/$BUILD_DIR" ;;
esac
export BUILD_DIR
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG="${MIVORA_WINEDEBUG:--all}"
# Without Mono and Gecko a fresh prefix never stops on their install dialogs.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Every Wine process runs in the French Windows locale (code page 1252,
# "&Oui"/"&Non" buttons). Given per command so that bash itself does not warn
# about a locale the Linux side has not generated.
MIVORA_LOCALE="fr_FR.UTF-8"

# Runs a command with the Wine locale.
wine_run() {
  LC_ALL="$MIVORA_LOCALE" "$@"
}

# Creates the prefix when it is missing (10 to 15 s).
ensure_wine_prefix() {
  if [ -f "$WINEPREFIX/system.reg" ] && [ -d "$WINEPREFIX/dosdevices" ]; then
    return 0
  fi
  echo "Creating the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wine_run wineboot -i </dev/null >/dev/null 2>&1
  wine_run wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot failed for $WINEPREFIX" >&2; return 1; }
}

# Creates the prefix when it is missing and sets it up for tests and timings.
# Without a window manager, Wine waits about 2 s for one at each close of a
# visible window unless its X11 driver manages no window itself; that setting
# stays out of the demo's prefix, which a person may use on a real desktop.
ensure_test_prefix() {
  ensure_wine_prefix
  if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg"; then
    wine_run wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wine_run wineserver -w
    grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" ||
      { echo "could not turn off window management in $WINEPREFIX" >&2; return 1; }
  fi
}

# A prefix set up for tests in which nothing has ever run: every prefix of a
# test run is a copy of it (a copy takes a fifth of the time of a new one, a
# clone a few hundredths of a second). Made once per build tree.
PRISTINE_PREFIX="$BUILD_DIR/pristine-wineprefix"
ensure_pristine_prefix() {
  (export WINEPREFIX="$PRISTINE_PREFIX"; ensure_test_prefix)
}

# clone_prefix <from> <to>: a prefix of its own, made in a fraction of a
# second: the Windows folder hard-linked, everything else copied. Files Wine
# may rewrite in place are copied too, so that they are not shared with
# <from>.
clone_prefix() {
  local from="$1" to="$2" item
  rm -rf "$to"
  mkdir -p "$to/drive_c"
  cp -a "$from"/*.reg "$from/.update-timestamp" "$from/dosdevices" "$to/"
  for item in "$from"/drive_c/*; do
    if [ "$(basename "$item")" = windows ]; then
      cp -al "$item" "$to/drive_c/"
    else
      cp -a "$item" "$to/drive_c/"
    fi
  done
  for item in "$to"/drive_c/windows/*.ini; do
    [ -f "$item" ] && cp "$item" "$item.copy" && mv -f "$item.copy" "$item"
  done
  return 0
}

# open_display <folder>: starts a virtual X display (1280x1024x24) of its
# own, on the first free number, and exports DISPLAY. The folder keeps its
# number and its process (close_display).
open_display() {
  local dir="$1" tries
  mkdir -p "$dir"
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" </dev/null >/dev/null 2>&1 &
  echo $! >"$dir/xvfb.pid"
  for ((tries = 0; tries < 200; tries++)); do
    [ -s "$dir/display" ] && break
    sleep 0.05
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start for $dir" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$dir/display")"
}

# close_display <folder>: ends the display that open_display started there,
# if it still runs (the number of a display left by an earlier, interrupted
# run may belong to another process by now).
close_display() {
  local pid
  pid="$(cat "$1/xvfb.pid" 2>/dev/null)" || return 0
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -f "$1/xvfb.pid"
}

# map_drive <letter> <unix folder>: the folder becomes <letter>:\ at once.
map_drive() {
  local letter dir
  letter="$(echo "$1" | tr 'A-Z' 'a-z')"
  dir="$2"
  mkdir -p "$dir"
  ln -sfn "$dir" "$WINEPREFIX/dosdevices/$letter:"
}

# Starts the persistent wineserver and Wine's service processes detached from
# every pipe, so that a test runner reading a test's output never waits for
# them. Needs DISPLAY when windows are to be shown. A server left from an
# earlier, interrupted run would still use that run's display: it goes first.
start_wineserver() {
  stop_wineserver
  (wine_run wineserver -p; wine_run wine cmd /c exit) </dev/null >/dev/null 2>&1
}

stop_wineserver() {
  wine_run wineserver -k >/dev/null 2>&1 || true
  wine_run wineserver -w >/dev/null 2>&1 || true
}

# use_clock_shim <clock file>: preloads the clock shim (built into
# $BUILD_DIR/clockshim) into every process started from here on. A Wine
# process started while the clock file names a day (YYYYMMDD, written by a
# test's CSystemDate) runs on that day; the others keep the real clock. $LIB
# lets the loader pick the 32-bit shim or the empty 64-bit one.
use_clock_shim() {
  export MIVORA_CLOCK_FILE="$1"
  rm -f "$MIVORA_CLOCK_FILE"
  export LD_PRELOAD="$BUILD_DIR/clockshim/\$LIB/libmivoraclock.so"
}

# The Windows form (drive Z:) of a Unix path.
windows_path() {
  local p="$1"
  echo "Z:${p//\//\\}"
}

# make_demo_practice <MakeDemoPractice.exe> <arguments...>: runs the demo
# builder under Wine. Its refusals (exit codes 3 to 5: a practice, settings or
# temporary files it did not make) are most often a prefix set up by an
# earlier builder that left no marks: the prefix is named so that it can go.
make_demo_practice() {
  local rc=0
  wine_run wine "$(windows_path "$1")" "${@:2}" </dev/null || rc=$?
  if [ "$rc" -ge 3 ] && [ "$rc" -le 5 ]; then
    echo "The demo builder left $WINEPREFIX as it was; remove that prefix to start afresh." >&2
  fi
  return "$rc"
}

