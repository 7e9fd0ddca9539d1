#!/usr/bin/env bash
# Builds the release archive for a practice's technician:
#   $BUILD_DIR/Mivora.zip   (Mivora.exe, KemFrameRes.dll, MakeDemoPractice.exe
#                            with the stand-in and pictures it installs,
#                            INSTALL.md in French)
# Prints the archive's path.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/wine-env.sh"

bash "$HERE/setup.sh"
bash "$HERE/build.sh" Mivora KemFrameRes MakeDemoPractice standin >/dev/null

STAGE="$BUILD_DIR/package/Mivora"
ZIP="$BUILD_DIR/Mivora.zip"
rm -rf "$STAGE" "$ZIP"
mkdir -p "$STAGE/pictures"
cp "$BUILD_DIR/bin/Mivora.exe" "$BUILD_DIR/bin/KemFrameRes.dll" "$BUILD_DIR/bin/MakeDemoPractice.exe" \
   "$BUILD_DIR/bin/standin.exe" "$STAGE/"
cp "$BUILD_DIR/bin/pictures/"*.png "$STAGE/pictures/"
# Read on Windows: CRLF line ends.
sed 's/$/\r/' "$MIVORA_ROOT/tools/package/INSTALL.md" > "$STAGE/INSTALL.md"
(cd "$BUILD_DIR/package" && zip -qr -X "$ZIP" Mivora)
echo "$ZIP"
