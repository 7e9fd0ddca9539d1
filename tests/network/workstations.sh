#!/usr/bin/env bash
# Runs a test program on simulated workstations of one practice, inside a
# network namespace of its own where only loopback addresses exist.
#
#   workstations.sh <build dir> <count> <test program> [test arguments...]
#
# What it sets up (root only; exits 77, "skipped", when it cannot):
# - A network namespace (unshare -n). Its lo holds 127.0.0.1/32 and one
#   127.0.0.<10+k>/32 per workstation k: those answer a ping; any other
#   127.x address is a workstation that does not answer. Nothing sent from
#   inside can leave the machine.
# - <count> Wine prefixes <build dir>/workstations/ws<k>, clones of the
#   pristine prefix (Windows folder hard-linked, everything else copied), each
#   with its own wineserver started inside the namespace: Wine sends ICMP
#   echoes from its server side, so the server must live where the test's
#   addresses are.
# - Drives shared by every prefix: M: the practice (workstations/drive), W:
#   the agents' mailboxes (workstations/mailbox), T: scratch folders.
#   Each prefix keeps its own C: (profile, c:\tmp).
# - The agent workstation.exe in every prefix, serving W:\ws<k> (see
#   tests/network/Workstation.h), then the test program in prefix ws0 with
#   MIVORA_WORKSTATIONS=<count>. Everything is stopped afterwards.
#
# The program is a Windows test executable (GoogleTest); its arguments are
# passed on (--gtest_filter=...). DISPLAY must name an X display (scripts/
# test.sh gives each lane of tests one). Exits with the test program's code.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "workstations.sh: network namespaces need root; skipped" >&2
    exit 77
  fi
  unshare -n true 2>/dev/null || { echo "workstations.sh: unshare -n refused; skipped" >&2; exit 77; }
  exec unshare -n -- bash "$0" --inside "$@"
fi
shift

BUILD_DIR="$(cd "$1" && pwd)"
COUNT="$2"
PROGRAM="$3"
shift 3
export BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
ensure_pristine_prefix
ROOT="$BUILD_DIR/workstations"

# Loopback only: one /32 per workstation.
ip link set lo up
ip addr del 127.0.0.1/8 dev lo
ip addr add 127.0.0.1/32 dev lo
for ((k = 0; k < COUNT; k++)); do
  ip addr add "127.0.0.$((10 + k))/32" dev lo
done

prefix_of() { echo "$ROOT/ws$1"; }

# A prefix of its own for one workstation, a clone of the pristine prefix
# (scripts/wine-env.sh) with the shared drives.
workstation_prefix() {
  local to="$1"
  clone_prefix "$PRISTINE_PREFIX" "$to"
  ln -sfn "$ROOT/drive" "$to/dosdevices/m:"
  ln -sfn "$ROOT/mailbox" "$to/dosdevices/w:"
  ln -sfn "$ROOT/scratch" "$to/dosdevices/t:"
}

# Each prefix has a server of its own: they are stopped side by side, each
# kill taking most of a second.
stop_all() {
  local k
  for ((k = 0; k < COUNT; k++)); do
    (WINEPREFIX="$(prefix_of $k)" wine_run wineserver -k >/dev/null 2>&1 || true) &
  done
  wait
  for ((k = 0; k < COUNT; k++)); do
    (WINEPREFIX="$(prefix_of $k)" wine_run wineserver -w >/dev/null 2>&1 || true) &
  done
  wait
}
trap stop_all EXIT
trap "exit 130" INT TERM

rm -rf "$ROOT"
mkdir -p "$ROOT/drive" "$ROOT/mailbox" "$ROOT/scratch"
for ((k = 0; k < COUNT; k++)); do
  workstation_prefix "$(prefix_of $k)"
done

# Servers and agents, detached from every pipe (see scripts/wine-env.sh).
AGENT="$(windows_path "$BUILD_DIR/bin/workstation.exe")"
for ((k = 0; k < COUNT; k++)); do
  (
    export WINEPREFIX="$(prefix_of $k)"
    wine_run wineserver -p
    wine_run wine "$AGENT" "W:\\ws$k" &
  ) </dev/null >/dev/null 2>&1
done
for ((k = 0; k < COUNT; k++)); do
  for ((tries = 0; tries < 600; tries++)); do
    [ -f "$ROOT/mailbox/ws$k/ready" ] && break
    sleep 0.1
  done
  [ -f "$ROOT/mailbox/ws$k/ready" ] || { echo "workstations.sh: agent $k did not start" >&2; exit 1; }
done

set +e
WINEPREFIX="$(prefix_of 0)" MIVORA_WORKSTATIONS="$COUNT" wine_run wine "$(windows_path "$PROGRAM")" "$@" </dev/null
rc=$?
set -e
exit $rc
