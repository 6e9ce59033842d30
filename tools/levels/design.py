#!/usr/bin/env python3
"""Tries candidate levels before they go into levels.py: plays each one through the real game as
check.py does (hint, the hint drawn imperfectly, par, short dashes, the lazy strokes) in a scratch copy of the content, and
prints per candidate its lazy-win share and whether it passes.

    design.py CANDIDATES.py [--seeds N] [--lazy-seeds N] [--jobs N] [--keep SHARE] [--shots DIR]

CANDIDATES.py defines CANDIDATES, a list of level descriptions built with the idea functions of
levels.py (and a "tag" each, to find them again). The shipped content is left alone.
"""
import argparse
import json
import os
import runpy
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
CONTENT = os.path.join(ROOT, "content")
sys.path.insert(0, HERE)
import check  # noqa: E402
import generate  # noqa: E402


def scratch_content(candidates):
    """A content folder that shares everything with the shipped one but the levels."""
    tmp = tempfile.mkdtemp(prefix="pawlo-design-")
    for entry in os.listdir(CONTENT):
        if entry not in ("templates", "scenes"):
            os.symlink(os.path.abspath(os.path.join(CONTENT, entry)), os.path.join(tmp, entry))
    os.makedirs(os.path.join(tmp, "templates", "levels"))
    for entry in os.listdir(os.path.join(CONTENT, "templates")):
        if entry != "levels":
            os.symlink(os.path.abspath(os.path.join(CONTENT, "templates", entry)), os.path.join(tmp, "templates", entry))
    shutil.copytree(os.path.join(CONTENT, "scenes"), os.path.join(tmp, "scenes"))
    names, paths = [], []
    for i, desc in enumerate(candidates, start=1):
        with open(os.path.join(tmp, "templates", "levels", "level%02d.json" % i), "w") as f:
            json.dump(generate.level_json(i, desc), f)
        names.append("levels/level%02d" % i)
        paths.append({"level": i, "par": [generate.rounded(p) for p in desc["par"]]})
    scene = os.path.join(tmp, "scenes", "Game.json")
    text = open(scene).read()
    start = text.index('"_levelTemplates": [') + len('"_levelTemplates": [')
    end = text.index("]", start)
    with open(scene, "w") as f:
        f.write(text[:start] + ", ".join('{ "template": "%s" }' % n for n in names) + text[end:])
    with open(os.path.join(tmp, "paths.json"), "w") as f:
        json.dump({"levels": paths}, f)
    return tmp


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("candidates")
    ap.add_argument("--pawlo", default=os.path.join(ROOT, "build", "test", "app", "pawlo"))
    ap.add_argument("--seeds", type=int, default=5)
    ap.add_argument("--lazy-seeds", type=int, default=2)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--keep", type=float, default=0.10, help="a candidate passes at or below this lazy-win share")
    ap.add_argument("--shots", default="", help="write each reported play's last frame to this folder")
    args = ap.parse_args()

    candidates = [dict(c) for c in runpy.run_path(args.candidates)["CANDIDATES"]]
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    tmp = scratch_content(candidates)
    try:
        def run(i):
            cmd = [args.pawlo, "--headless", "--content-dir", tmp, "--check-levels", "--first-level", str(i),
                   "--levels", "1", "--seeds", str(args.seeds), "--lazy-seeds", str(args.lazy_seeds),
                   "--paths", os.path.join(tmp, "paths.json")]
            if args.shots:
                cmd += ["--screenshot", os.path.join(args.shots, "design")]
            return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout.splitlines()
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            outputs = list(pool.map(run, range(1, len(candidates) + 1)))
    finally:
        shutil.rmtree(tmp)
    rows, unexpected, other = {}, [], []
    for lines in outputs:
        check.parse(lines, rows, unexpected, other)
    bad = {int(line.split()[1]) for line in unexpected}
    for i, c in enumerate(candidates, start=1):
        r = rows.get(i)
        if not r or not r.lazy:
            print("%-3d %-40s did not run" % (i, c.get("tag", "")))
            continue
        ok = i not in bad and r.share() <= args.keep and r.hint and r.hint[1] >= 2
        print("%-3d %-40s %s lazy %5.1f%%  hint %s %d*  off %s  par %s  %s  wins: %s" % (
            i, c.get("tag", ""), "PASS" if ok else "    ", 100 * r.share(),
            "%d/%d" % r.hint[5] if r.hint else "?", r.hint[1] if r.hint else 0, check.imperfect_cell(r.imperfect),
            check.cell(r.par, False),
            "unexpected" if i in bad else "", " ".join(check.kinds(r.lazy_wins))[:80]))


if __name__ == "__main__":
    main()
