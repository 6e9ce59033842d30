#!/usr/bin/env python3
"""Writes content/templates/levels/levelNN.json from the descriptions in levels.py, the level list of
content/scenes/Game.json, and tools/levels/paths.json (each level's idea, hint and par path). A level's
"elements" (nodes written by elements.py) join its objects as they are."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
PATHS = os.path.join(HERE, "paths.json")
sys.path.insert(0, HERE)
import levels  # noqa: E402
from elements import rounded  # noqa: E402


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


def hive(x, y, count=3, rate=1.0, fast=False):
    bee = "elements/bee_fast" if fast else "elements/bee"
    return {
        "template": "elements/hive",
        "transform": {"position": rounded([x, y])},
        "overrides": [{"type": "Game.Hive", "_count": count, "_spawnRate": rate, "_beeTemplate": {"template": bee}}],
    }


def held(node, is_held):
    """A prop that waits like the dog until the line is released (Game.HeldProp)."""
    if is_held:
        node["components"] = [{"type": "Game.HeldProp"}]
    return node


def crate(x, y, w=0.8, h=0.8, angle=0, mass=2.0, is_held=False):
    return held({
        "template": "elements/crate",
        "transform": {"position": rounded([x, y]), "rotation": angle},
        "overrides": [
            {"type": "Engine.Rigidbody2D", "mass": mass},
            {"type": "Engine.BoxCollider2D", "size": rounded([w, h])},
            {"path": "Visual", "type": "Engine.Transform", "scale": rounded([w, h, 1])},
        ],
    }, is_held)


def plank(x, y, w=3.0, angle=0, is_held=False):
    return held({
        "template": "elements/plank",
        "transform": {"position": rounded([x, y]), "rotation": angle},
        "overrides": [
            {"type": "Engine.BoxCollider2D", "size": rounded([w, 0.25])},
            {"path": "Visual", "type": "Engine.Transform", "scale": rounded([w, 1, 1])},
        ],
    }, is_held)


def ball(x, y, r=0.5, mass=1.0, is_held=False):
    return held({
        "template": "elements/ball",
        "transform": {"position": rounded([x, y])},
        "overrides": [
            {"type": "Engine.Rigidbody2D", "mass": mass},
            {"type": "Engine.CircleCollider2D", "radius": round(r, 3)},
            {"path": "Visual", "type": "Engine.Transform", "scale": rounded([2 * r, 2 * r, 1])},
        ],
    }, is_held)


PROPS = {"crate": crate, "plank": plank, "ball": ball}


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


def ink_of(description):
    """The level's ink: as authored, or three times the par path (so that it keeps two thirds of the
    ink, three stars) plus the level's slack, rounded up to a tenth."""
    if description.get("ink"):
        return description["ink"]
    return round(math.ceil((path_length(description["par"]) * 3.0 + description.get("slack", 0.4)) * 10) / 10, 1)


def level_json(index, description):
    children = []
    for b in description.get("blocks", []):
        children.append(block(*b))
    for s in description.get("spikes", []):
        children.append(spikes(*s))
    for w in description.get("water", []):
        children.append(water(*w))
    for p in description.get("props", []):
        kind, *args = p
        is_held = bool(args) and args[-1] == "held"  # ("crate", x, y, ..., "held")
        children.append(PROPS[kind](*(args[:-1] if is_held else args), is_held=is_held))
    for h in description.get("hives", []):
        children.append(hive(*h))
    children.extend(description.get("elements", []))  # nodes written by elements.py
    for d in description.get("dogs", []):
        children.append(dog(*d))
    hint = [rounded([p[0], p[1], 0]) for p in description["hint"]]
    ink = ink_of(description)
    level = {"type": "Game.Level", "_inkAmount": ink, "_hintPoints": hint}
    if description.get("countdown"):
        level["_countdownDuration"] = description["countdown"]
    return {"name": "Level%02d" % index, "components": [level], "children": children}


def write_level_list(names):
    """Replaces the level list in the game scene, leaving the rest of the file as it is."""
    scene = os.path.join(CONTENT, "scenes", "Game.json")
    text = open(scene).read()
    start = text.index('"_levelTemplates": [') + len('"_levelTemplates": [')
    end = text.index("]", start)
    rows = []
    for i in range(0, len(names), 3):
        rows.append(", ".join('{ "template": "%s" }' % n for n in names[i:i + 3]))
    body = "\n            " + ",\n            ".join(rows) + " "
    with open(scene, "w") as f:
        f.write(text[:start] + body + text[end:])


def main():
    out = os.path.join(CONTENT, "templates", "levels")
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.startswith("level") and old.endswith(".json"):
            os.remove(os.path.join(out, old))
    names, paths = [], []
    for i, description in enumerate(levels.LEVELS, start=1):
        name = "level%02d" % i
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(level_json(i, description), f, indent=1)
            f.write("\n")
        names.append("levels/" + name)
        paths.append({"level": i, "idea": description["idea"], "ink": ink_of(description),
                      "hint": [rounded(p) for p in description["hint"]],
                      "par": [rounded(p) for p in description["par"]]})
    write_level_list(names)
    with open(PATHS, "w") as f:
        f.write('{"levels": [\n')
        f.write(",\n".join(json.dumps(p) for p in paths))
        f.write("\n]}\n")
    print("%d levels written" % len(names))


if __name__ == "__main__":
    main()
