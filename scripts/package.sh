#!/usr/bin/env bash
# Builds the release for a practice's technician, from an optimised build of
# its own ($BUILD_DIR/release; the tests' build is left as it is):
#   $BUILD_DIR/Mivora.zip        Mivora.exe, KemFrameRes.dll, StationView.exe,
#                                MakeDemoPractice.exe
#                                with the stand-in and pictures it installs,
#                                INSTALL.md in French
#   $BUILD_DIR/MivoraSetup.exe   the installer (tools/package/installer)
# Prints the archive's path, then the installer's.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/wine-env.sh"

# The programs of <drive>\mivora, in the archive and in the installer; each
# is built by the target of its name.
DRIVE_PROGRAMS=(Mivora.exe KemFrameRes.dll StationView.exe)
# Only in the archive: the demo practice's builder and its stand-in.
DEMO_PROGRAMS=(MakeDemoPractice.exe standin.exe)

RELEASE_DIR="$BUILD_DIR/release"
bash "$HERE/setup.sh"
TARGETS=()
for program in "${DRIVE_PROGRAMS[@]}" "${DEMO_PROGRAMS[@]}"; do TARGETS+=("${program%.*}"); done
BUILD_DIR="$RELEASE_DIR" bash "$HERE/build.sh" --release "${TARGETS[@]}" >/dev/null

STAGE="$BUILD_DIR/package/Mivora"
DRIVE_FILES="$BUILD_DIR/package/drive"
ZIP="$BUILD_DIR/Mivora.zip"
SETUP="$BUILD_DIR/MivoraSetup.exe"
rm -rf "$BUILD_DIR/package" "$ZIP" "$SETUP"
mkdir -p "$STAGE/pictures" "$DRIVE_FILES/bmp"
for program in "${DRIVE_PROGRAMS[@]}" "${DEMO_PROGRAMS[@]}"; do cp "$RELEASE_DIR/bin/$program" "$STAGE/"; done
cp "$RELEASE_DIR/bin/pictures/"*.png "$STAGE/pictures/"
# Read on Windows: CRLF line ends.
sed 's/$/\r/' "$MIVORA_ROOT/tools/package/INSTALL.md" > "$STAGE/INSTALL.md"
(cd "$BUILD_DIR/package" && zip -qr -X "$ZIP" Mivora)

for program in "${DRIVE_PROGRAMS[@]}"; do cp "$RELEASE_DIR/bin/$program" "$DRIVE_FILES/"; done
cp "$RELEASE_DIR/bin/pictures/"*.png "$DRIVE_FILES/bmp/"
# The frame draws the menu picture only at the size its settings give: the
# width and height of the PNG's header.
read -r MENU_WIDTH MENU_HEIGHT < <(python3 -c '
import struct, sys
with open(sys.argv[1], "rb") as f:
    print(*struct.unpack(">II", f.read(24)[16:24]))' "$DRIVE_FILES/bmp/menu.png")
makensis -V2 -INPUTCHARSET UTF8 \
  "-DOUTFILE=$SETUP" "-DDRIVE_FILES=$DRIVE_FILES" "-DVERSION_NSH=$RELEASE_DIR/generated/MivoraVersion.nsh" \
  "-DMENU_WIDTH=$MENU_WIDTH" "-DMENU_HEIGHT=$MENU_HEIGHT" \
  "$MIVORA_ROOT/tools/package/installer/MivoraSetup.nsi" >&2
echo "$ZIP"
echo "$SETUP"
