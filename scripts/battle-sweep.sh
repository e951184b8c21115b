#!/bin/sh
# Balance sweep: plays seeds 1..N of one level headless (the player's bot against the commander),
# prints each battle's report and then how many each side won and how many stalled.
# Usage: scripts/battle-sweep.sh VELORIA_BINARY [SEEDS] [LEVEL] [MAX_SECONDS]
set -eu
binary=$1
seeds=${2:-16}
level=${3:-Level3}
max=${4:-1800}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
friendly=0 enemy=0 none=0
seed=1
while [ "$seed" -le "$seeds" ]; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" battle --level "$level" --autoplay --seed "$seed" \
    --max-seconds "$max" --data-dir "$work/data" --report "$work/report.json" > /dev/null
  report=$(cat "$work/report.json")
  echo "$report"
  case "$report" in
    *'"winner":"friendly"'*) friendly=$((friendly + 1)) ;;
    *'"winner":"enemy"'*) enemy=$((enemy + 1)) ;;
    *) none=$((none + 1)) ;;
  esac
  seed=$((seed + 1))
done
echo "$level, $seeds seeds: friendly won $friendly, enemy won $enemy, stalled $none"
