#!/usr/bin/env bash
# Configures (MinGW-w64 i686 cross build) and builds into ${BUILD_DIR:-build}.
#
#   bash scripts/build.sh [--release] [targets...]
#
# --release: an optimised build (CMAKE_BUILD_TYPE=Release) without the
# tests, as shipped; give it a build folder of its own (scripts/package.sh
# uses $BUILD_DIR/release). Without it, the build type stays unset, as the
# tests' build has always been configured.
# Other arguments, if any, are the targets to build; without, everything.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

CONFIGURE=()
if [ "${1:-}" = "--release" ]; then
  shift
  CONFIGURE=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
fi

cmake -S "$MIVORA_ROOT" -B "$BUILD_DIR" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$MIVORA_ROOT/cmake/mingw-i686.cmake" "${CONFIGURE[@]}" </dev/null
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j2 --target "$@" </dev/null
else
  cmake --build "$BUILD_DIR" -j2 </dev/null
fi
