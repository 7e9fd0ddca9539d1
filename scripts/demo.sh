#!/usr/bin/env bash
# Builds Mivora, lays out the demo practice on drive C: of the Wine prefix and
# starts Mivora.exe on it.
#
# With DISPLAY set, Mivora runs on that display until it is closed. Without,
# it runs on a virtual display for about 8 s and a screenshot of that display
# is saved to $BUILD_DIR/demo-screenshot.png.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/wine-env.sh"

SCREENSHOT="$BUILD_DIR/demo-screenshot.png"

# Mivora takes its drive from the current directory: start it in C:\mivora.
run_mivora() {
  cd "$WINEPREFIX/drive_c/mivora"
  wine_run wine 'C:\mivora\Mivora.exe' </dev/null
}

if [ "${1:-}" = "--inside-display" ]; then
  start_wineserver
  run_mivora >/dev/null 2>&1 &
  sleep 8
  rm -f "$SCREENSHOT"
  import -window root "$SCREENSHOT"
  stop_wineserver
  wait || true
  [ -f "$SCREENSHOT" ] || { echo "no screenshot taken" >&2; exit 1; }
  echo "$SCREENSHOT"
  exit 0
fi

bash "$HERE/setup.sh"
bash "$HERE/build.sh"
ensure_wine_prefix

# The practice tool copies Mivora.exe, the stand-ins and the pictures from its
# own folder.
start_wineserver
make_demo_practice "$BUILD_DIR/bin/MakeDemoPractice.exe" --drive C:
stop_wineserver

if [ -n "${DISPLAY:-}" ]; then
  start_wineserver
  set +e
  run_mivora
  rc=$?
  set -e
  stop_wineserver
  exit $rc
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$HERE/demo.sh" --inside-display </dev/null
