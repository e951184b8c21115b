#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build (-DVELORIA_FUZZ=ON), a bounded time each, several at
# once, from the seeds in fuzz/corpus/<target>/. New inputs a run finds go to <dir>/work/<target>
# (the repository's corpus is only read); a crashing input is kept as <dir>/work/crashes/<target>-*.
# Prints one line per target (runs, seconds, runs per second, result) and fails when any target
# failed.
#
#   scripts/fuzz.sh BUILD-FUZZ/fuzz [SECONDS-EACH=300] [AT-ONCE=nproc]
#   FUZZ_RUNS=10000000 scripts/fuzz.sh BUILD-FUZZ/fuzz 3600  # a number of runs each, at most an hour
#   FUZZ_TARGETS="items replay" ...                       # only these targets
#   FUZZ_CPUS=9-14 ...                                    # the fuzzers run on these cores only
#
# AddressSanitizer records no allocation stacks here (malloc_context_size=0): unwinding at every
# allocation was a tenth of the slow targets' time, and it adds to a report only where a block
# came from. Every check stays; replay a crash file by hand for the full stacks. ASAN_OPTIONS set
# by the caller wins.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:?usage: scripts/fuzz.sh BUILD-FUZZ/fuzz [SECONDS-EACH] [AT-ONCE]}" && pwd)
export FUZZ_SECONDS=${2:-300} FUZZ_ROOT=$root FUZZ_DIR=$dir
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
pin=()
[ -z "${FUZZ_CPUS:-}" ] || pin=(taskset -c "$FUZZ_CPUS")
jobs=${3:-$(nproc)}
mkdir -p "$dir/work/crashes"

if [ -n "${FUZZ_TARGETS:-}" ]; then
  targets=$FUZZ_TARGETS
else
  targets=$(cd "$dir" && ls fuzz_* | sed 's/^fuzz_//' | sort)
fi

run_one() {
  local name=$1 limit
  mkdir -p "$FUZZ_DIR/work/$name"
  limit="-max_total_time=$FUZZ_SECONDS"
  [ -z "${FUZZ_RUNS:-}" ] || limit="-runs=$FUZZ_RUNS $limit"
  local start=$(date +%s) status=0
  # -reload=0: each target has its own work folder, which no other process fills.
  "$FUZZ_DIR/fuzz_$name" $limit -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -reload=0 \
    -artifact_prefix="$FUZZ_DIR/work/crashes/$name-" "$FUZZ_DIR/work/$name" "$FUZZ_ROOT/fuzz/corpus/$name" \
    > "$FUZZ_DIR/work/$name.log" 2>&1 || status=$?
  local runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$FUZZ_DIR/work/$name.log" | tail -1 | awk '{print $2}')
  local result=ok seconds=$(( $(date +%s) - start ))
  [ "$status" -eq 0 ] || result="FAILED (exit $status, see $FUZZ_DIR/work/$name.log)"
  printf '%-20s %10s runs %6s s %7s runs/s  %s\n' "$name" "${runs:-?}" "$seconds" \
    "$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))" "$result"
  [ "$status" -eq 0 ]
}
export -f run_one

echo "fuzz: $(echo $targets | wc -w) targets, ${FUZZ_RUNS:+$FUZZ_RUNS runs or }$FUZZ_SECONDS s each, $jobs at once"
if printf '%s\n' $targets | "${pin[@]}" xargs -P "$jobs" -I{} bash -c 'run_one {}'; then
  echo "fuzz: no crash"
else
  echo "fuzz: a target failed; its input is in $dir/work/crashes/" >&2
  exit 1
fi
