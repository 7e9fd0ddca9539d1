#!/usr/bin/env bash
# Start-up and close benchmark of Mivora against a bare Win32 window and
# against the floor, a program that does only the platform work of the home
# screen (bench/FloorHome.cpp): Mivora's ratio to the floor is the shell's
# own cost.
#
#   bash bench/run.sh [--runs N]        (default 15 runs)
#
# Builds what it needs optimised, as the release ships it (CMake's Release
# type, in $BUILD_DIR/bench-release), lays out the demo practice on C: of a
# Wine prefix of its own ($BUILD_DIR/bench/wineprefix, X11 driver not
# managed: closing a window does not wait for a window manager that is not
# there), then times, the three programs taking turns in one virtual display:
#   start: launch until the window is shown, painted and waiting for input;
#   close: F8 until the process has ended.
# Then times Mivora's start and close on a station file of 10,000 records
# (this workstation's the last) against one of its record alone.
# Prints the medians and ratios and keeps them in $BUILD_DIR/bench/latest.md.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../scripts/wine-env.sh"
export WINEPREFIX="$BUILD_DIR/bench/wineprefix"
RELEASE_DIR="$BUILD_DIR/bench-release"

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
  BENCH="$(windows_path "$RELEASE_DIR/bin/StartupBench.exe")"
  wine_run wine "$BENCH" --runs "$RUNS" --cwd 'C:\mivora' --against floor \
    'bare=C:\mivora\BareWindow.exe' 'floor=C:\mivora\FloorHome.exe' 'mivora=C:\mivora\Mivora.exe' </dev/null
  rc=$?
  if [ $rc -eq 0 ]; then
    echo
    echo "Station file of 1 record against 10,000:"
    wine_run wine "$BENCH" --runs "$RUNS" --cwd 'C:\mivora' \
      --before 'stations-1=C:\bench\stations-1.dat>C:\mivora\datacheck.dat' \
      --before 'stations-10000=C:\bench\stations-10000.dat>C:\mivora\datacheck.dat' \
      'stations-1=C:\mivora\Mivora.exe' 'stations-10000=C:\mivora\Mivora.exe' </dev/null
    rc=$?
  fi
  set -e
  stop_wineserver
  exit $rc
fi

bash "$HERE/../scripts/setup.sh"
BUILD_DIR="$RELEASE_DIR" bash "$HERE/../scripts/build.sh" --release \
  Mivora KemFrameRes standin MakeDemoPractice BareWindow FloorHome StartupBench
# Set up as the tests' prefix: no window management, no 2-second closes.
ensure_test_prefix

start_wineserver
# The practice tool installs the Mivora.exe of its own folder.
make_demo_practice "$RELEASE_DIR/bin/MakeDemoPractice.exe" --drive C: >/dev/null
stop_wineserver
cp "$RELEASE_DIR/bin/BareWindow.exe" "$RELEASE_DIR/bin/FloorHome.exe" "$WINEPREFIX/drive_c/mivora/"

# Station files: status 0, then released records of other workstations and,
# last, this one's (the demo workstation is 127.0.0.1). Released records are
# never pinged.
mkdir -p "$WINEPREFIX/drive_c/bench"
python3 - "$WINEPREFIX/drive_c/bench" <<'PY'
import struct, sys
def record(address, connected):
    r = bytearray(b' ' * 79)
    def put(offset, text):
        b = text.encode('cp1252') + b'\0'
        r[offset:offset + len(b)] = b
    put(0, address)
    r[25:29] = struct.pack('<i', connected)
    put(29, '01-12-2026 \xe0 08h00:00')
    put(54, '01-12-2026 \xe0 18h00:00')
    return bytes(r)
own = record('127.0.0.1', 0)
others = b''.join(record('127.1.%d.%d' % (i // 250, i % 250 + 1), 0) for i in range(9999))
with open(sys.argv[1] + '/stations-1.dat', 'wb') as f:
    f.write(struct.pack('<i', 0) + own)
with open(sys.argv[1] + '/stations-10000.dat', 'wb') as f:
    f.write(struct.pack('<i', 0) + others + own)
PY

OUT="$BUILD_DIR/bench/latest.md"
{
  echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$HERE/run.sh" --inside-display --runs "$RUNS" </dev/null
  echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$OUT"
echo "(saved in $OUT)"
