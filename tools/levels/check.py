#!/usr/bin/env python3
"""Plays the levels headless through the real game and sums up how each stroke fares.

    check.py [--pawlo PATH] [--seeds N] [--jobs N] [--levels A-B] [--need-cap N] [--need-bar N]
             [--shots DIR]

Runs `pawlo --headless --check-levels` once per level, --jobs processes at a time, and prints one
row per level: the hint (seeds won, stars, ink left), the par path, the short stroke and the two
generic strokes (cap, bar; "lost" means the level defeats that stroke). Each level gets a process
of its own because the physics only repeats itself bit for bit from the same start: so a level
comes out the same checked alone or with all the others. Exits non-zero when a judged play went
wrong or fewer levels than --need-cap / --need-bar defeat the generic strokes.
"""
import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
LINE = re.compile(r"level (\d+)\s+stroke (\S+)\s+result (\S+)\s+stars (\d)\s+ink left\s+([\d.]+) of\s+([\d.]+)(.*)")


def check_level(pawlo, level, seeds, shots):
    """The output lines and exit code of the check of one level."""
    cmd = [pawlo, "--headless", "--check-levels", "--first-level", str(level), "--levels", "1",
           "--seeds", str(seeds), "--paths", os.path.join(HERE, "paths.json")]
    if shots:
        cmd += ["--screenshot", os.path.join(shots, "check")]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.stdout.splitlines(), done.returncode


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pawlo", default=os.path.join(ROOT, "build", "test", "app", "pawlo"))
    ap.add_argument("--seeds", type=int, default=25)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--levels", default="")
    ap.add_argument("--need-cap", type=int, default=0)
    ap.add_argument("--need-bar", type=int, default=0)
    ap.add_argument("--shots", default="", help="write each play's last frame to this folder")
    args = ap.parse_args()

    ideas = {p["level"]: p["idea"] for p in json.load(open(os.path.join(HERE, "paths.json")))["levels"]}
    first, last = 1, len(ideas)
    if args.levels:
        a, _, b = args.levels.partition("-")
        first, last = int(a), int(b or a)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    levels = list(range(first, last + 1))
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda n: check_level(args.pawlo, n, args.seeds, args.shots), levels))

    rows, failed, cap_losses, bar_losses, codes_ok = {}, [], 0, 0, True
    for lines, code in results:
        codes_ok = codes_ok and code == 0
        for line in lines:
            m = LINE.match(line)
            if not m:
                if line.startswith("check:"):
                    cap_losses += int(re.search(r"cap (\d+)", line).group(1))
                    bar_losses += int(re.search(r"bar (\d+)", line).group(1))
                elif line.strip():
                    print(line)
                continue
            level, stroke, result, stars, left, ink, rest = m.groups()
            level = int(level)
            if "unexpected" in rest:
                failed.append(line)
            cell = "%s %s*" % (result, stars)
            if stroke in ("hint", "par"):
                cell += " %s/%s" % (left, ink)
            seeds = re.search(r"won on (\d+) of (\d+)", rest)
            if seeds:
                cell = "%s/%s %s* %s/%s" % (seeds.group(1), seeds.group(2), stars, left, ink)
            if stroke in ("cap", "bar"):
                cell = "lost" if "defeated" in rest else "WON"
            rows.setdefault(level, {})[stroke] = cell
    print("%-5s %-18s %-20s %-6s %-5s %-5s  %s" % ("level", "hint", "par", "short", "cap", "bar", "idea"))
    for level in sorted(rows):
        r = rows[level]
        print("%-5d %-18s %-20s %-6s %-5s %-5s  %s" % (level, r.get("hint", "?"), r.get("par", "?"),
              r.get("short", "?").split()[0], r.get("cap", "?"), r.get("bar", "?"), ideas.get(level, "")))
    print("levels %d; cap lost on %d, bar lost on %d; %d unexpected plays" % (len(rows), cap_losses, bar_losses,
                                                                            len(failed)))
    for line in failed:
        print("unexpected: " + line)
    ok = not failed and codes_ok and len(rows) == len(levels)
    if cap_losses < args.need_cap:
        print("the generic cap is lost on %d levels, fewer than %d" % (cap_losses, args.need_cap))
        ok = False
    if bar_losses < args.need_bar:
        print("the generic bar is lost on %d levels, fewer than %d" % (bar_losses, args.need_bar))
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
