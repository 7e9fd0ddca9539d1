#!/usr/bin/env bash
# Configures (MinGW-w64 i686 cross build) and builds into ${BUILD_DIR:-build}.
# Arguments, if any, are the targets to build; without, everything.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

cmake -S "$MIVORA_ROOT" -B "$BUILD_DIR" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$MIVORA_ROOT/cmake/mingw-i686.cmake" </dev/null
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j2 --target "$@" </dev/null
else
  cmake --build "$BUILD_DIR" -j2 </dev/null
fi
