#!/usr/bin/env bash
# Installs the release archive into a fresh Wine prefix, builds the demo
# practice with the archive's own builder and runs InstalledReleaseTest there.
#   package_test.sh <build dir> <package_tests.exe>
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export BUILD_DIR="$1"
TESTS_EXE="$2"
source "$HERE/../../scripts/wine-env.sh"

ZIP="$(bash "$MIVORA_ROOT/scripts/package.sh" | tail -1)"
WORK="$BUILD_DIR/package-test"
rm -rf "$WORK"
mkdir -p "$WORK"
unzip -q "$ZIP" -d "$WORK/unpacked"
[ -f "$WORK/unpacked/Mivora/INSTALL.md" ] || { echo "INSTALL.md missing from $ZIP" >&2; exit 1; }

export WINEPREFIX="$WORK/wineprefix"
ensure_wine_prefix
wine_run wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
wine_run wineserver -w

start_wineserver
trap stop_wineserver EXIT
wine_run wine "$(windows_path "$WORK/unpacked/Mivora/MakeDemoPractice.exe")" --drive C: </dev/null
wine_run wine "$(windows_path "$TESTS_EXE")" </dev/null
