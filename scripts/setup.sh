#!/usr/bin/env bash
# Installs what building and testing need on Debian bookworm (as root).
# Safe to run again: does nothing when everything is already there.
set -euo pipefail

# gcc builds the tests' clock shim, a library of the Linux side; make is
# CMake's generator (scripts/build.sh names it); zip and unzip make and check
# the release archive.
PACKAGES=(g++-mingw-w64-i686 wine wine32:i386 wine64 xvfb xauth imagemagick cmake make googletest python3-pil gcc zip unzip)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup.sh must run as root (or with sudo available)" >&2; exit 1; }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# wine32 is an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${SUDO[@]}" dpkg --add-architecture i386
fi
"${SUDO[@]}" apt-get update </dev/null
"${SUDO[@]}" apt-get install -y --no-install-recommends "${PACKAGES[@]}" </dev/null
