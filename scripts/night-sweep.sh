#!/usr/bin/env bash
# Balance check of night survival: plays one run of up to MAX nights for each seed FIRST..LAST
# with the autoplaying commander, and prints the night each run ended on and the range over all.
# Usage: scripts/night-sweep.sh [BINARY] [FIRST] [LAST] [MAX]   (defaults: build/app/veloria 1 20 20)
# A run that survives all MAX nights counts as MAX. Four runs at a time, no more.
set -euo pipefail

bin="${1:-build/app/veloria}"
first="${2:-1}"
last="${3:-20}"
max="${4:-20}"
[[ -x "$bin" ]] || { echo "night-sweep: no program at '$bin' (build first)" >&2; exit 2; }
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$max" =~ ^[0-9]+$ ]] ||
  { echo "night-sweep: seeds and nights are whole numbers" >&2; exit 2; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Each run has a data folder of its own: the runs neither wait on each other's lock nor touch the
# player's saved progress.
seq "$first" "$last" | xargs -P 4 -I{} "$bin" --data-dir "$out/data-{}" battle \
  --level "Endless Rotlings/EndlessRotlings" --nights "$max" --autoplay --seed {} --report "$out/{}.json" >/dev/null

lo=""; hi=""
for seed in $(seq "$first" "$last"); do
  n="$(jq -r '.nightsSurvived' "$out/$seed.json")"
  # Survived n nights: the run ended on night n+1, or reached the cap.
  ended=$(( n >= max ? max : n + 1 ))
  printf 'seed %3d: survived %2d nights, ended on night %2d\n' "$seed" "$n" "$ended"
  [[ -z "$lo" || "$ended" -lt "$lo" ]] && lo="$ended"
  [[ -z "$hi" || "$ended" -gt "$hi" ]] && hi="$ended"
done
echo "seeds $first..$last (cap $max nights): runs ended between nights $lo and $hi"
