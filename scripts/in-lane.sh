#!/usr/bin/env bash
# Runs one test command in its lane of the test run.
#
#   in-lane.sh <lane> <command> [arguments...]
#
# scripts/test.sh gives every lane an X display, a Wine prefix with its own
# server and drives, and a clock file, and names the lanes' folder in
# MIVORA_LANES; the lane's settings come from <folder>/<lane>/lane.env.
# Without MIVORA_LANES (CTest run by hand), the command runs as it is.
set -euo pipefail
lane="$1"
shift
if [ -n "${MIVORA_LANES:-}" ]; then
  source "$MIVORA_LANES/$lane/lane.env"
fi
exec "$@"
