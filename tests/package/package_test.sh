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
# Set up as the tests' prefix: no window management, no 2-second closes.
ensure_test_prefix

start_wineserver
trap stop_wineserver EXIT
wine_run wine "$(windows_path "$WORK/unpacked/Mivora/MakeDemoPractice.exe")" --drive C: </dev/null
wine_run wine "$(windows_path "$TESTS_EXE")" </dev/null
