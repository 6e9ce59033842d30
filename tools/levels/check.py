#!/usr/bin/env python3
"""Plays the levels headless through the real game and sums up how each stroke fares.

    check.py [--pawlo PATH] [--seeds N] [--lazy-seeds N] [--jobs N] [--levels A-B] [--aims]
             [--shots DIR] [--wins]

Runs `pawlo --headless --check-levels` over the levels, split into parts played --jobs processes
at a time (every play starts fresh, so a level comes out the same in any part), and prints one row
per level: the hint (seeds won, stars, ink left), the hint drawn imperfectly (shifted each way,
drawn slowly: the plays it loses), the par path, the short dashes far from the dogs, and the share of the lazy plays that won (a refused lazy stroke stored no line, so it is
counted apart, never as a defeat), with the lazy strokes that won. --wins lists every winning
lazy play. Exits non-zero when a judged play went wrong, and with --aims also when the levels miss
the aims of the README (levels and ideas, lazy-win shares, stars, the difficulty curve).
"""
import argparse
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, HERE)
import levels as level_list  # noqa: E402

PLAY = re.compile(r"level (\d+)\s+stroke (\S+)\s+result (\S+)\s+stars (\d)\s+ink left\s+([\d.]+) of\s+([\d.]+)"
                  r"\s+coins\s+\d+(.*)")
LAZY = re.compile(r"level (\d+)\s+lazy won (\d+) of (\d+) played \([\d.]+ %\), (\d+) refused")

# The aims (README, "Aims").
NEED_LEVELS = 100
NEED_IDEAS = 30
PUZZLE_SHARE = 0.10      # a puzzle: at most this share of the lazy plays wins...
PUZZLE_LEVELS = 0.80     # ...on at least this share of the levels
EASIER_BY_AT_MOST = 0.10  # a level's lazy-win share exceeds the one before it by at most this
PARTS_PER_JOB = 4         # levels are handed out in parts, so a slow part does not hold a job up


def run_part(pawlo, first, count, args):
    cmd = [pawlo, "--headless", "--check-levels", "--first-level", str(first), "--levels", str(count),
           "--seeds", str(args.seeds), "--lazy-seeds", str(args.lazy_seeds),
           "--paths", os.path.join(HERE, "paths.json")]
    if args.shots:
        cmd += ["--screenshot", os.path.join(args.shots, "check")]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.stdout.splitlines(), done.returncode


def parts(first, last, jobs):
    n = last - first + 1
    size = max(1, -(-n // (jobs * PARTS_PER_JOB)))
    return [(a, min(size, last - a + 1)) for a in range(first, last + 1, size)]


class Level:
    def __init__(self):
        self.hint = self.par = None
        self.imperfect = []  # (name, result): the hint shifted each way and drawn slowly
        self.dashes, self.lazy_wins, self.refused = [], [], []
        self.lazy = None  # (won, played, refused)

    def share(self):
        won, played, _ = self.lazy or (0, 0, 0)
        return won / played if played else 0.0


def parse(lines, rows, unexpected, other):
    for line in lines:
        m = PLAY.match(line)
        if m:
            level, stroke, result, stars, left, ink, rest = m.groups()
            row = rows.setdefault(int(level), Level())
            if "unexpected" in rest:
                unexpected.append(line)
            play = (result, int(stars), float(left), float(ink), rest)
            if stroke.startswith("hint_"):
                row.imperfect.append((stroke[len("hint_"):], result))
            elif stroke == "hint":
                seeds = re.search(r"won on (\d+) of (\d+)", rest)
                row.hint = play + ((int(seeds.group(1)), int(seeds.group(2))) if seeds else (0, 0),)
            elif stroke == "par":
                row.par = play
            elif stroke.startswith("short"):
                row.dashes.append(play)
            elif "lazy win" in rest:
                row.lazy_wins.append(stroke)
            elif "refused" in rest:
                row.refused.append(stroke)
            continue
        m = LAZY.match(line)
        if m:
            level, won, played, refused = map(int, m.groups())
            rows.setdefault(level, Level()).lazy = (won, played, refused)
        elif line.strip() and not line.startswith("check:"):
            other.append(line)


def kinds(strokes):
    """The lazy strokes that won, each named once (without its seed, "_s2"), in order."""
    seen = []
    for s in strokes:
        name = s.rsplit("_s", 1)[0]
        if name not in seen:
            seen.append(name)
    return seen


def judge_aims(rows, levels):
    """The aims the levels miss, one line each."""
    missed = []
    if len(rows) < NEED_LEVELS:
        missed.append("%d levels checked, the game needs %d" % (len(rows), NEED_LEVELS))
    ideas = {lvl["kind"] for lvl in level_list.LEVELS}
    if len(ideas) < NEED_IDEAS:
        missed.append("%d distinct ideas, the game needs %d" % (len(ideas), NEED_IDEAS))
    puzzles = sum(1 for n in levels if rows[n].share() <= PUZZLE_SHARE)
    if puzzles < PUZZLE_LEVELS * len(levels):
        missed.append("%d of %d levels defeat at least %d %% of the lazy plays, fewer than %d %% of them"
                      % (puzzles, len(levels), 100 - 100 * PUZZLE_SHARE, 100 * PUZZLE_LEVELS))
    for n in levels:
        r = rows[n]
        lost = [name for name, result in r.imperfect if result != "win"]
        if lost:
            missed.append("level %d: the hint drawn imperfectly loses (%s)" % (n, " ".join(lost)))
        if r.hint and r.hint[1] < 2:
            missed.append("level %d: the hint earns %d star" % (n, r.hint[1]))
        if r.lazy is None or r.lazy[1] == 0:
            missed.append("level %d: no lazy play ran" % n)
        before = rows.get(n - 1)
        tutorial = level_list.LEVELS[n - 1].get("tutorial") if n - 1 < len(level_list.LEVELS) else False
        if before and before.lazy and not tutorial and r.share() > before.share() + EASIER_BY_AT_MOST:
            missed.append("level %d is much easier than level %d: %.0f %% of the lazy plays win, against %.0f %%"
                          % (n, n - 1, 100 * r.share(), 100 * before.share()))
    return missed


def cell(play, with_ink=True):
    if not play:
        return "?"
    result, stars, left, ink = play[:4]
    return "%s %d*%s" % (result, stars, " %.1f/%.1f" % (left, ink) if with_ink else "")


def imperfect_cell(plays):
    """The imperfect hints: "5/5" when all won, else the ones lost ("x+ slow")."""
    lost = [name for name, result in plays if result != "win"]
    if not plays:
        return "?"
    return " ".join(lost) if lost else "%d/%d" % (len(plays), len(plays))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pawlo", default=os.path.join(ROOT, "build", "test", "app", "pawlo"))
    ap.add_argument("--seeds", type=int, default=25)
    ap.add_argument("--lazy-seeds", type=int, default=3)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--levels", default="")
    ap.add_argument("--aims", action="store_true", help="fail when the levels miss the aims")
    ap.add_argument("--wins", action="store_true", help="list every lazy play that won")
    ap.add_argument("--shots", default="", help="write each reported play's last frame to this folder")
    args = ap.parse_args()

    first, last = 1, len(level_list.LEVELS)
    if args.levels:
        a, _, b = args.levels.partition("-")
        first, last = int(a), int(b or a)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    jobs = max(1, args.jobs)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda p: run_part(args.pawlo, p[0], p[1], args), parts(first, last, jobs)))

    rows, unexpected, other, codes_ok = {}, [], [], True
    for lines, code in results:
        codes_ok = codes_ok and code == 0
        parse(lines, rows, unexpected, other)
    for line in other:
        print(line)

    print("%-5s %-20s %-9s %-16s %-6s %-6s %-4s  %-34s %s" % ("level", "hint", "off", "par", "short", "lazy", "ref",
                                                              "lazy wins by", "idea"))
    for n in sorted(rows):
        r = rows[n]
        hint = "?"
        if r.hint:
            hint = "%d/%d %d* %.1f/%.1f" % (r.hint[5][0], r.hint[5][1], r.hint[1], r.hint[2], r.hint[3])
        off = imperfect_cell(r.imperfect)
        short = "%d/%d" % (sum(1 for d in r.dashes if d[0] == "lose"), len(r.dashes))
        lazy = "%4.1f%%" % (100 * r.share()) if r.lazy else "?"
        ref = str(r.lazy[2]) if r.lazy else "?"
        wins = " ".join(kinds(r.lazy_wins))
        if len(wins) > 34:
            wins = wins[:31] + "..."
        idea = level_list.LEVELS[n - 1]["idea"] if n - 1 < len(level_list.LEVELS) else ""
        mark = "T" if n - 1 < len(level_list.LEVELS) and level_list.LEVELS[n - 1].get("tutorial") else " "
        print("%-4d%s %-20s %-9s %-16s %-6s %-6s %-4s  %-34s %s" % (n, mark, hint, off, cell(r.par, False), short, lazy,
                                                                  ref, wins, idea))
        if args.wins and r.lazy_wins:
            print("      lazy wins: " + " ".join(r.lazy_wins))

    levels = sorted(rows)
    won = sum(r.lazy[0] for r in rows.values() if r.lazy)
    played = sum(r.lazy[1] for r in rows.values() if r.lazy)
    refused = sum(r.lazy[2] for r in rows.values() if r.lazy)
    puzzles = sum(1 for n in levels if rows[n].share() <= PUZZLE_SHARE)
    never = sum(1 for n in levels if rows[n].lazy and rows[n].lazy[0] == 0)
    off = [result for r in rows.values() for _, result in r.imperfect]
    print("levels %d (T: tutorial); lazy plays won %d of %d played (%.1f %%), %d refused; at most %d %% of the lazy "
          "plays win on %d levels (%.0f %%), none on %d; imperfect hints won %d of %d; %d unexpected plays"
          % (len(rows), won, played, 100.0 * won / played if played else 0, refused, 100 * PUZZLE_SHARE, puzzles,
             100.0 * puzzles / len(levels) if levels else 0, never, off.count("win"), len(off), len(unexpected)))
    for line in unexpected:
        print("unexpected: " + line)
    ok = not unexpected and codes_ok and len(rows) == last - first + 1
    if args.aims:
        missed = judge_aims(rows, levels)
        for line in missed:
            print("aim missed: " + line)
        ok = ok and not missed
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
