#!/usr/bin/env bash
# Runs the end-to-end tests with Wine's heap checking and reports every heap
# warning of the tests and of the programs they start.
#
#   bash scripts/heapcheck.sh [ctest arguments...]
#
# Without arguments: every end-to-end test (label e2e); with arguments, the
# tests they select instead (e.g. -R Startup). WINEDEBUG=warn+heap makes
# Wine validate the heap on each call and report any block found damaged or
# freed twice. Every Wine process of the run writes its reports to the
# standard error it inherits, which CTest keeps in
# $BUILD_DIR/Testing/Temporary/LastTest.log; the heap reports found there are
# listed, by test, in $BUILD_DIR/heapcheck.log.
#
# Exits with 0 when every test passed and no heap warning came; 1 otherwise.
set -uo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/wine-env.sh"

[ $# -gt 0 ] || set -- -L e2e
LOG="$BUILD_DIR/Testing/Temporary/LastTest.log"
REPORT="$BUILD_DIR/heapcheck.log"

# A log of an earlier run must never stand for this one: when the build or
# the set-up fails before CTest starts, there is no log at all.
rm -f "$LOG" "$REPORT"
MIVORA_WINEDEBUG=warn+heap bash "$HERE/test.sh" "$@"
tests_rc=$?
if [ ! -f "$LOG" ]; then
  echo "heapcheck: no test ran (CTest left no log; exit code $tests_rc)"
  exit 1
fi

# "<thread>:warn:heap:..." or "<thread>:err:heap:...", each under the name of
# the test whose output holds it.
awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
     /:(warn|err):heap:/ { print test ": " $0 }' "$LOG" >"$REPORT" 2>/dev/null || : >"$REPORT"
warnings=$(wc -l <"$REPORT")

if [ "$warnings" -gt 0 ]; then
  echo "heapcheck: $warnings heap warning(s), see $REPORT:"
  head -n 20 "$REPORT"
else
  echo "heapcheck: no heap warning"
fi
[ "$tests_rc" -eq 0 ] || echo "heapcheck: some tests failed (CTest exit code $tests_rc)"
[ "$tests_rc" -eq 0 ] && [ "$warnings" -eq 0 ]
