#!/usr/bin/env python3
"""The balance table: every campaign level on every difficulty, played by the player's bot over
a range of seeds, several battles at once. Prints the table and writes it with the date and the
commit to docs/balance.md.

Usage: scripts/balance.py VELORIA_BINARY [--seeds 20] [--levels Level1,Level2] [--jobs 6]
                          [--cores 2-8] [--max-seconds 1200] [--out docs/balance.md]
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import statistics
import subprocess
import sys
import tempfile

DIFFICULTIES = ["Normal", "Hard", "Insane"]
SOLDIERS = ["MINER", "BLADEKIN", "ARCHER", "HOPLAN", "HEXMAR", "MINION", "GIANT"]
SHORT = {"MINER": "Mi", "BLADEKIN": "Bl", "ARCHER": "Ar", "HOPLAN": "Ho", "HEXMAR": "He", "MINION": "Mn", "GIANT": "Gi"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def campaign_levels():
    names = [f[:-5] for f in os.listdir(os.path.join(ROOT, "content", "levels")) if f.startswith("Level") and f.endswith(".json")]
    return sorted(names, key=lambda n: int(n[5:]) if n[5:].isdigit() else 99)


def usable_cores(wanted):
    """The cores of `wanted` ("2-14", "3,5") that this machine lets us use, as taskset's list;
    empty when there are none (a small machine), and the battles then run anywhere."""
    chosen = set()
    for part in filter(None, wanted.split(",")):
        first, _, last = part.partition("-")
        chosen.update(range(int(first), int(last or first) + 1))
    return ",".join(str(c) for c in sorted(chosen & os.sched_getaffinity(0)))


def play(binary, level, difficulty, seed, max_seconds, cores, work):
    """One battle; its report, or an error line when the runner failed."""
    folder = tempfile.mkdtemp(prefix=f"{level}-{difficulty}-{seed}-", dir=work)
    report = os.path.join(folder, "report.json")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    command = (["taskset", "-c", cores] if cores else []) + [binary, "battle", "--level", level, "--autoplay", "--seed", str(seed),
               "--difficulty", str(difficulty), "--max-seconds", str(max_seconds), "--data-dir",
               os.path.join(folder, "data"), "--report", report]
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 or not os.path.exists(report):
        return {"error": f"{level} {DIFFICULTIES[difficulty]} seed {seed}: exit {done.returncode}: {done.stderr.strip()[-300:]}"}
    with open(report) as f:
        return json.load(f)


def minutes(seconds):
    return f"{int(seconds // 60)}:{int(seconds % 60):02d}"


def counts(reports, field):
    total = {}
    for r in reports:
        for k, n in r["friendly"].get(field, {}).items():
            total[k] = total.get(k, 0) + n
    return " ".join(f"{SHORT[t]} {total[t]}" for t in SOLDIERS if t in total) or "-"


def row(level, difficulty, reports):
    wins = sum(r["winner"] == "friendly" for r in reports)
    losses = sum(r["winner"] == "enemy" for r in reports)
    undecided = len(reports) - wins - losses
    times = [r["gameSeconds"] for r in reports]
    return (f"| {level} | {DIFFICULTIES[difficulty]} | {wins} / {losses} / {undecided} | {minutes(min(times))} "
            f"| {minutes(statistics.median(times))} | {minutes(max(times))} | {counts(reports, 'boughtByType')} | {counts(reports, 'killsByType')} |")


def commit():
    try:
        head = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
        dirty = subprocess.run(["git", "-C", ROOT, "status", "--porcelain", "--", "content", "game", "engine", "app"],
                               capture_output=True, text=True).stdout.strip()
        return head + (" (with uncommitted changes)" if dirty else "")
    except OSError:
        return "unknown"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--levels", default="")
    parser.add_argument("--difficulties", default="0,1,2")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("BALANCE_JOBS", 6)))
    parser.add_argument("--cores", default=os.environ.get("BALANCE_CORES", "2-8"))
    parser.add_argument("--max-seconds", type=float, default=1200)
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    args = parser.parse_args()
    levels = [l for l in args.levels.split(",") if l] or campaign_levels()
    difficulties = [int(d) for d in args.difficulties.split(",")]

    battles = [(l, d, s) for l in levels for d in difficulties for s in range(1, args.seeds + 1)]
    cores = usable_cores(args.cores)
    results, errors = {}, []
    with tempfile.TemporaryDirectory(prefix="veloria-balance-") as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(play, args.binary, l, d, s, args.max_seconds, cores, work): (l, d) for l, d, s in battles}
            for future in concurrent.futures.as_completed(futures):
                report = future.result()
                if "error" in report:
                    errors.append(report["error"])
                else:
                    results.setdefault(futures[future], []).append(report)

    lines = [
        "| Level | Difficulty | won / lost / undecided | min time | median time | max time | bought (all seeds) | kills by the player's side (all seeds) |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for l in levels:
        for d in difficulties:
            if (l, d) in results:
                lines.append(row(l, d, sorted(results[(l, d)], key=lambda r: r["seed"])))
    table = "\n".join(lines)
    print(table)
    for e in errors:
        print("error:", e, file=sys.stderr)

    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    with open(args.out, "w") as f:
        f.write("# Balance\n\n")
        f.write(f"Made by `make balance` on {when} at commit {commit()}: the player's bot (docs/bot.md) against each "
                f"level's computer commander, seeds 1-{args.seeds}, at most {int(args.max_seconds)} s of game time a "
                "battle (undecided after that), a fresh store (no armory upgrades, no items). Times are game time "
                "(minutes:seconds) from the start of the fight to the fallen statue. Types: Mi miner, Bl Bladekin, "
                "Ar archer, Ho Hoplan, He Hexmar, Mn the Hexmar's minions, Gi giant.\n\n")
        f.write(table + "\n")
        if errors:
            f.write("\nBattles the runner could not play:\n\n" + "\n".join(f"- {e}" for e in errors) + "\n")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
