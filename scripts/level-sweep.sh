#!/usr/bin/env bash
# The campaign's end-to-end check: every campaign level played headless for seeds FIRST..LAST
# with `battle --autoplay`, and a table of who won each battle (F friendly, E enemy, - none:
# the time ran out). Exits 1 when any battle ended without a winner.
# Usage: scripts/level-sweep.sh [BINARY] [FIRST] [LAST] [MAX_SECONDS] [LEVELS...]
#        (defaults: build/app/veloria 1 10 1800 Level1 .. Level12). Four battles at a time.
set -euo pipefail

bin="${1:-build/app/veloria}"
first="${2:-1}"
last="${3:-10}"
max="${4:-1800}"
shift $(( $# > 4 ? 4 : $# ))
levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || levels=(Level1 Level2 Level3 Level4 Level5 Level6 Level7 Level8 Level9 Level10 Level11 Level12)
[[ -x "$bin" ]] || { echo "level-sweep: no program at '$bin' (build first)" >&2; exit 2; }
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$max" =~ ^[0-9]+$ ]] ||
  { echo "level-sweep: seeds and seconds are whole numbers" >&2; exit 2; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# One job per battle; each has a data folder of its own, so no run touches the player's progress.
for level in "${levels[@]}"; do
  for seed in $(seq "$first" "$last"); do echo "$level $seed"; done
done | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy xargs -P 4 -L 1 sh -c \
  '"$0" --data-dir "$1/data-$3-$4" battle --level "$3" --autoplay --seed "$4" --max-seconds "$2" \
     --report "$1/$3-$4.json" > /dev/null 2>&1 || echo "level-sweep: $3 seed $4 failed" >&2' \
  "$bin" "$out" "$max"

undecided=0
printf '%-8s' "seed"
for seed in $(seq "$first" "$last"); do printf '%4d' "$seed"; done
printf '   friendly enemy none   mean seconds\n'
for level in "${levels[@]}"; do
  printf '%-8s' "$level"
  f=0; e=0; n=0; total=0
  for seed in $(seq "$first" "$last"); do
    report="$out/$level-$seed.json"
    winner="$( [[ -f "$report" ]] && jq -r '.winner' "$report" || echo missing)"
    seconds="$( [[ -f "$report" ]] && jq -r '.gameSeconds | floor' "$report" || echo 0)"
    total=$(( total + seconds ))
    case "$winner" in
      friendly) printf '%4s' F; f=$((f + 1)) ;;
      enemy) printf '%4s' E; e=$((e + 1)) ;;
      *) printf '%4s' -; n=$((n + 1)) ;;
    esac
  done
  count=$(( last - first + 1 ))
  printf '   %8d %5d %4d   %6d\n' "$f" "$e" "$n" $(( total / count ))
  undecided=$(( undecided + n ))
done
[[ "$undecided" -eq 0 ]] || { echo "level-sweep: $undecided battles ended without a winner" >&2; exit 1; }
