#!/usr/bin/env bash
# Start-up and close benchmark of Mivora against a bare Win32 window.
#
#   bash bench/run.sh [--runs N]        (default 15 runs)
#
# Builds what it needs, lays out the demo practice on C: of a Wine prefix of
# its own ($BUILD_DIR/bench/wineprefix, X11 driver not managed: closing a
# window does not wait for a window manager that is not there), then times,
# the two programs taking turns in one virtual display:
#   start: launch until the window is shown, painted and waiting for input;
#   close: F8 until the process has ended.
# Prints the medians and ratios and keeps them in $BUILD_DIR/bench/latest.md.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../scripts/wine-env.sh"
export WINEPREFIX="$BUILD_DIR/bench/wineprefix"

RUNS=15
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    --inside-display) shift; INSIDE=1 ;;
    *) echo "usage: bench/run.sh [--runs N]" >&2; exit 2 ;;
  esac
done

if [ -n "${INSIDE:-}" ]; then
  start_wineserver
  set +e
  wine_run wine "$(windows_path "$BUILD_DIR/bin/StartupBench.exe")" --runs "$RUNS" --cwd 'C:\mivora' \
    'bare=C:\mivora\BareWindow.exe' 'mivora=C:\mivora\Mivora.exe' </dev/null
  rc=$?
  set -e
  stop_wineserver
  exit $rc
fi

bash "$HERE/../scripts/setup.sh"
bash "$HERE/../scripts/build.sh" Mivora KemFrameRes standin MakeDemoPractice BareWindow StartupBench
ensure_wine_prefix
wine_run wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
wine_run wineserver -w

start_wineserver
wine_run wine "$(windows_path "$BUILD_DIR/bin/MakeDemoPractice.exe")" --drive C: </dev/null >/dev/null
stop_wineserver
cp "$BUILD_DIR/bin/BareWindow.exe" "$WINEPREFIX/drive_c/mivora/"

OUT="$BUILD_DIR/bench/latest.md"
{
  echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$HERE/run.sh" --inside-display --runs "$RUNS" </dev/null
  echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$OUT"
echo "(saved in $OUT)"
