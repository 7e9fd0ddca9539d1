#!/usr/bin/env bash
# Installs what building and testing need on Debian bookworm (as root).
# Safe to run again: does nothing when everything is already there.
set -euo pipefail

# gcc builds the tests' clock shim, a library of the Linux side; make is
# CMake's generator (scripts/build.sh names it); zip and unzip make and check
# the release archive; nsis (makensis) builds the installer. iproute2's ip
# gives the workstations' namespace its addresses and takes a lost
# workstation's away (tests/network/workstations.sh, the station tests);
# util-linux's unshare makes the namespace. python3 writes the benchmark's
# station files, python3-pil draws the demo's pictures.
PACKAGES=(g++-mingw-w64-i686 wine wine32:i386 wine64 xvfb xauth imagemagick cmake make googletest python3 python3-pil
          gcc zip unzip locales iproute2 util-linux nsis)
# Wine runs in the French locale (scripts/wine-env.sh). Unless Linux knows it
# too, Wine's file names are plain ASCII and a name with "é" or "à" cannot
# be created.
FRENCH_LOCALE=fr_FR.UTF-8

french_locale_missing() {
  ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'
}

missing=()
for pkg in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ] && ! french_locale_missing; then
  exit 0
fi

echo "Installing: ${missing[*]:-} (the $FRENCH_LOCALE locale when missing)"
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
if [ ${#missing[@]} -gt 0 ]; then
  "${SUDO[@]}" apt-get update </dev/null
  "${SUDO[@]}" apt-get install -y --no-install-recommends "${PACKAGES[@]}" </dev/null
fi
if french_locale_missing; then
  "${SUDO[@]}" localedef -i fr_FR -f UTF-8 "$FRENCH_LOCALE"
fi
