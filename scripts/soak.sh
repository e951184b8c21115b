#!/usr/bin/env bash
# Runs the soak program with the sanitizer settings CI uses and keeps its log and summary.
#   scripts/soak.sh PATH/TO/veloria-soak [MINUTES=60] [extra veloria-soak options]
# The log goes to soak-<date>.log beside the program; the summary (JSON) to soak-<date>.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
soak=${1:?usage: scripts/soak.sh PATH/TO/veloria-soak [MINUTES] [options]}
minutes=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
stamp=$(date -u +%Y%m%d-%H%M%S)
out=$(dirname "$soak")/soak-$stamp
echo "soak: $minutes minutes; log $out.log"
status=0
"$soak" --minutes "$minutes" --report "$out.json" "$@" > "$out.log" 2>&1 || status=$?
tail -n 3 "$out.log"
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED (exit $status); see $out.log" >&2
  grep -E "ERROR|error:|runtime error|AddressSanitizer|LeakSanitizer" "$out.log" | head -20 >&2 || true
  exit 1
fi
