#!/usr/bin/env bash
# The release as a technician installs it, each part in a fresh Wine prefix:
#  - the archive: unpacked, the demo practice built with the archive's own
#    builder, then InstalledRelease.* of package_tests.exe;
#  - the installer: M: is the practice's database drive, W: a drive that
#    refuses writes (Linux's /proc), Q: no drive; the installer sits in a
#    folder of its own, where it keeps its log; then InstalledSetup.*.
#   package_test.sh <build dir> <package_tests.exe>
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export BUILD_DIR="$1"
TESTS_EXE="$2"
source "$HERE/../../scripts/wine-env.sh"

# scripts/test.sh makes the release and the pristine prefix before the tests;
# run alone, the test makes what is missing.
ZIP="$BUILD_DIR/Mivora.zip"
SETUP="$BUILD_DIR/MivoraSetup.exe"
if [ ! -f "$ZIP" ] || [ ! -f "$SETUP" ]; then
  bash "$MIVORA_ROOT/scripts/package.sh" >/dev/null
fi
ensure_pristine_prefix
WORK="$BUILD_DIR/package-test"
rm -rf "$WORK"
mkdir -p "$WORK/setup"
unzip -q "$ZIP" -d "$WORK/unpacked"
[ -f "$WORK/unpacked/Mivora/INSTALL.md" ] || { echo "INSTALL.md missing from $ZIP" >&2; exit 1; }
cp "$SETUP" "$WORK/setup/"
# Shortcuts stay .lnk files: no Linux menu entries from the test's prefixes.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

# Runs package_tests.exe with these arguments in a new prefix under $WORK.
run_in_fresh_prefix() {
  local name="$1"
  shift
  export WINEPREFIX="$WORK/$name"
  # Never run in, set up as the tests' prefix: no window management, no
  # 2-second closes.
  cp -a "$PRISTINE_PREFIX" "$WINEPREFIX"
  map_drive m "$WORK/$name-drive-m"
  ln -sfn /proc "$WINEPREFIX/dosdevices/w:"
  rm -f "$WINEPREFIX/dosdevices/q:"
  start_wineserver
  trap stop_wineserver EXIT
  "$@"
  stop_wineserver
  trap - EXIT
}

archive_tests() {
  wine_run wine "$(windows_path "$WORK/unpacked/Mivora/MakeDemoPractice.exe")" --drive C: </dev/null
  wine_run wine "$(windows_path "$TESTS_EXE")" --gtest_filter='InstalledRelease.*' </dev/null
}

installer_tests() {
  MIVORA_SETUP="$(windows_path "$WORK/setup/MivoraSetup.exe")" \
    wine_run wine "$(windows_path "$TESTS_EXE")" --gtest_filter='InstalledSetup.*' </dev/null
}

run_in_fresh_prefix wineprefix archive_tests
run_in_fresh_prefix setup-wineprefix installer_tests
