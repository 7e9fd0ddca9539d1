#!/usr/bin/env bash
# Configures (MinGW-w64 i686 cross build) and builds into ${BUILD_DIR:-build}.
# Arguments, if any, are the targets to build; without, everything.
# BUILD_TYPE, when set, is CMake's build type of that tree (e.g. Release, the
# optimised build that ships); unset, the tree keeps the type it has.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

BUILD_TYPE_ARGS=()
[ -z "${BUILD_TYPE:-}" ] || BUILD_TYPE_ARGS=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
cmake -S "$MIVORA_ROOT" -B "$BUILD_DIR" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$MIVORA_ROOT/cmake/mingw-i686.cmake" "${BUILD_TYPE_ARGS[@]}" </dev/null
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j2 --target "$@" </dev/null
else
  cmake --build "$BUILD_DIR" -j2 </dev/null
fi
