#!/usr/bin/env python3
"""Writes content/templates/levels/levelNN.json from the descriptions in levels.py."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "templates", "levels")
sys.path.insert(0, HERE)
import levels  # noqa: E402


def rounded(v):
    return [round(float(c), 3) for c in v]


def block(x, y, w, h, angle=0):
    return {
        "template": "elements/block",
        "transform": {"position": rounded([x, y]), "rotation": angle},
        "overrides": [
            {"type": "Engine.BoxCollider2D", "size": rounded([w, h])},
            {"path": "Visual", "type": "Engine.Transform", "scale": rounded([w, h, 1])},
        ],
    }


def dog(x, y):
    return {"template": "elements/dog", "transform": {"position": rounded([x, y])}}


def hive(x, y, count=3, rate=1.0):
    return {
        "template": "elements/hive",
        "transform": {"position": rounded([x, y])},
        "overrides": [{"type": "Game.Hive", "_count": count, "_spawnRate": rate}],
    }


def spikes(x, y, w, angle=0):
    return {
        "template": "elements/spikes",
        "transform": {"position": rounded([x, y]), "rotation": angle},
        "overrides": [
            {"type": "Engine.BoxCollider2D", "size": rounded([w, 0.4])},
            {"path": "Visual", "type": "Engine.Transform", "scale": rounded([w, 0.8, 1])},
        ],
    }


def water(x, y, w, h, kill=True):
    sprite = "sprites/water" if kill else "sprites/water_harmless"
    return {
        "template": "elements/water",
        "transform": {"position": rounded([x, y])},
        "overrides": [
            {"type": "Engine.BoxCollider2D", "size": rounded([w, h])},
            {"type": "Game.Water", "_isKill": kill},
            {"path": "Solid", "type": "Engine.BoxCollider2D", "size": rounded([w, h])},
            {"path": "Solid", "type": "Game.Water", "_isKill": kill},
            {"path": "Visual", "type": "Engine.Transform", "scale": rounded([w, h, 1])},
            {"path": "Visual", "type": "Engine.SpriteRenderer", "sprite": {"asset": sprite}},
        ],
    }


def path_length(points):
    return sum(math.dist(points[i - 1], points[i]) for i in range(1, len(points)))


def level_json(index, description):
    children = []
    for b in description.get("blocks", []):
        children.append(block(*b))
    for s in description.get("spikes", []):
        children.append(spikes(*s))
    for w in description.get("water", []):
        children.append(water(*w))
    for h in description.get("hives", []):
        children.append(hive(*h))
    for d in description.get("dogs", []):
        children.append(dog(*d))
    hint = [rounded([p[0], p[1], 0]) for p in description["hint"]]
    ink = description.get("ink") or round(path_length(description["hint"]) * 1.8 + 0.5, 1)
    return {
        "name": "Level%02d" % index,
        "components": [{"type": "Game.Level", "_inkAmount": ink, "_hintPoints": hint}],
        "children": children,
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    names = []
    for i, description in enumerate(levels.LEVELS, start=1):
        name = "level%02d" % i
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(level_json(i, description), f, indent=1)
            f.write("\n")
        names.append("levels/" + name)
    print("\n".join('{"template": "%s"}' % n for n in names))


if __name__ == "__main__":
    main()
