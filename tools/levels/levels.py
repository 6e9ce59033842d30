"""The levels in play order. Units are world units; the view spans x -4.5..4.5 and y -8..8, and the
floor's top is at y = -6.

Each level: "idea" (one line a player could say), "dogs" [(x, y)], "hives" [(x, y, count, rate[,
fast])], "blocks" [(x, y, w, h, angle)], "spikes" [(x, y, w, angle)], "water" [(x, y, w, h, kill)],
"props" [("crate", x, y, w, h[, angle]) | ("plank", x, y, w[, angle]) | ("ball", x, y, r)], "hint"
(a stroke that wins), "par" (a stroke that wins with three stars) and optionally "ink" (otherwise
three times the par path's length plus 0.4, so the par path keeps two thirds of it).

Dogs are held still until the line is released, so a dog may start in the air and fall then.
"""
import math

FLOOR_TOP = -6.0
DOG_R = 0.45
FLOOR = (0, -7.0, 12, 2, 0)


def on(top):
    """Centre height of a dog resting on a surface whose top is at `top`."""
    return top + DOG_R + 0.02


def arc(cx, cy, r, a0, a1, step=0.3):
    """Points on a circle from angle a0 to a1 (degrees), about `step` apart."""
    n = max(2, int(abs(math.radians(a1 - a0)) * r / step) + 1)
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def dome(cx, base, half=1.05, legs=1.0):
    """A cap over a dog resting at `base` (the surface top): two legs and a half circle."""
    foot = base + 0.12
    knee = base + legs
    pts = [(cx - half, foot), (cx - half, knee - 0.5)]
    pts += arc(cx, knee, half, 180, 0)
    pts += [(cx + half, knee - 0.5), (cx + half, foot)]
    return pts


def slope_top(block, x):
    """Height of the top surface of a (possibly turned) block at x."""
    cx, cy, w, h, angle = block
    a = math.radians(angle)
    return cy + (h / 2) / math.cos(a) + math.tan(a) * (x - cx)


def ground(top, x0, x1):
    """A solid block from the floor up to `top`, between x0 and x1."""
    return ((x0 + x1) / 2, (top + FLOOR_TOP) / 2, x1 - x0, top - FLOOR_TOP, 0)


def shelf(top, x0, x1, h=0.5):
    """A floating platform whose top is at `top`."""
    return ((x0 + x1) / 2, top - h / 2, x1 - x0, h, 0)


def bar(x0, x1, y):
    return [(x0, y), (x1, y)]


def poly(*pts):
    return list(pts)


def ring(cx, cy, r, a0=-90):
    return arc(cx, cy, r, a0, a0 + 370, 0.25)


def teach(idea, dogs, hives, blocks=(), spikes=(), water=(), half=1.05):
    """A dog (or a row of dogs) on the floor under open sky: a dome answers it."""
    xs = [d[0] for d in dogs]
    base = dogs[0][1] - DOG_R - 0.02
    h = (max(xs) - min(xs)) / 2 + half
    cx = (max(xs) + min(xs)) / 2
    return {"idea": idea, "dogs": dogs, "hives": hives, "blocks": [FLOOR] + list(blocks), "spikes": list(spikes),
            "water": list(water), "hint": dome(cx, base, h + 0.15, 1.1), "par": dome(cx, base, h, 0.9)}


def lid(idea, cx, w, top, hives, dog_dx=0.0, dog_h=1.0, spikes=(), water=(), props=(), par_pad=0.4, hint_pad=1.0):
    """A pit between two raised grounds, bees inside; the dog hangs above it."""
    x0, x1 = cx - w / 2, cx + w / 2
    y = top + 0.12
    return {"idea": idea, "dogs": [(cx + dog_dx, top + dog_h)], "hives": hives,
            "blocks": [FLOOR, ground(top, -5.5, x0), ground(top, x1, 5.5)], "spikes": list(spikes),
            "water": list(water), "props": list(props),
            "par": clamp_x(bar(x0 - par_pad, x1 + par_pad, y)), "hint": clamp_x(bar(x0 - hint_pad, x1 + hint_pad, y))}


def gap_ring(idea, cx, w, top, hives, r, rh, dog_h=1.0, kill="spikes", props=()):
    """A dog above a deadly gap, bees in the sky: a ring holds the dog and rests on both edges."""
    x0, x1 = cx - w / 2, cx + w / 2
    lvl = {"idea": idea, "dogs": [(cx, top + dog_h)], "hives": hives,
           "blocks": [FLOOR, ground(top, -5.5, x0), ground(top, x1, 5.5)], "props": list(props),
           "par": ring(cx, top + dog_h, r), "hint": ring(cx, top + dog_h, rh)}
    if kill == "spikes":
        lvl["spikes"] = [(cx, FLOOR_TOP + 0.2, w, 0)]
    else:
        lvl["water"] = [(cx, FLOOR_TOP + 0.6, w, 1.2, True)]
    return lvl


def shelf_ring(idea, sx, stop, sw, hives, r, rh, spikes=True, props=()):
    """A dog on a narrow shelf, bees from below and the side: a ring round dog and shelf."""
    lvl = {"idea": idea, "dogs": [(sx, on(stop))], "hives": hives, "props": list(props),
           "blocks": [FLOOR, shelf(stop, sx - sw / 2, sx + sw / 2, 0.4)],
           "par": ring(sx, stop + 0.1, r), "hint": ring(sx, stop + 0.1, rh)}
    if spikes:
        lvl["spikes"] = [(0, FLOOR_TOP + 0.2, 9.0, 0)]
    return lvl


def clamp_x(points, edge=4.35):
    return [(max(-edge, min(edge, x)), y) for x, y in points]


def dive(idea, lx, top, hives, pool_w=3.0, pool_h=2.5):
    """A dog near the edge of a ledge above a harmless pool: tip it in, the bees drown there."""
    dog_x = lx - 0.7
    x = dog_x - 0.9
    return {"idea": idea, "dogs": [(dog_x, on(top))], "hives": hives,
            "blocks": [FLOOR, ground(top, -5.5, lx)],
            "water": [(lx + pool_w / 2, FLOOR_TOP + pool_h / 2, pool_w, pool_h, False)],
            "par": poly((x, top + 0.3), (x + 0.1, top + 1.2)),
            "hint": poly((x - 0.1, top + 0.3), (x, top + 1.2))}


def three_pits(idea, top, pits, hives, par_pad=0.25):
    y = top + 0.12
    edges = [-5.5] + [e for p in pits for e in p] + [5.5]
    blocks = [FLOOR] + [ground(top, edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]
    return {"idea": idea, "dogs": [((a + b) / 2, top + 1.0) for a, b in pits], "hives": hives, "blocks": blocks,
            "par": bar(pits[0][0] - par_pad, pits[-1][1] + par_pad, y),
            "hint": clamp_x(bar(pits[0][0] - 0.7, pits[-1][1] + 0.7, y))}


def two_pits(idea, top, pits, hives, par_pad=0.3, hint_pad=0.8):
    """Dogs above two pits with bees inside: one line lids both."""
    (a0, a1), (b0, b1) = pits
    y = top + 0.12
    return {"idea": idea, "dogs": [((a0 + a1) / 2, top + 1.0), ((b0 + b1) / 2, top + 1.0)], "hives": hives,
            "blocks": [FLOOR, ground(top, -5.5, a0), ground(top, a1, b0), ground(top, b1, 5.5)],
            "par": bar(a0 - par_pad, b1 + par_pad, y), "hint": clamp_x(bar(a0 - hint_pad, b1 + hint_pad, y))}


LEVELS = [
    teach("Draw a dome over the dog before the bees come", [(0, on(FLOOR_TOP))], [(2.6, 4.5, 3, 1.0)]),
    teach("The bees come from the left this time", [(-1.5, on(FLOOR_TOP))], [(-2.8, 4.0, 3, 1.0)]),
    teach("Two hives, one dome", [(1.2, on(FLOOR_TOP))], [(-3.0, 3.5, 2, 1.2), (3.0, 4.5, 2, 1.2)]),
    teach("Spikes on both sides: keep the dome between them", [(0, on(FLOOR_TOP))], [(3.0, 4.0, 3, 0.9)],
          spikes=[(-2.9, FLOOR_TOP + 0.2, 1.6, 0), (2.9, FLOOR_TOP + 0.2, 1.6, 0)]),
    teach("Two dogs side by side share one dome", [(-0.55, on(FLOOR_TOP)), (0.55, on(FLOOR_TOP))],
          [(0, 5.0, 3, 1.0)]),
    lid("The bees live in the pit: put a lid on it", 0, 2.4, -3.0, [(0, -5.3, 3, 1.0)]),
    shelf_ring("Bees from below: draw a ring round the dog and its ledge", 0, -2.0, 1.2, [(-3.6, -4.0, 3, 1.0)], 1.0, 1.2),
    gap_ring("The dog will fall: catch it in a ring wide enough to rest on both edges", 0, 1.8, -3.0,
             [(2.8, 4.0, 3, 1.0)], 1.1, 1.3),
    lid("A wider pit, a longer lid", 0, 4.0, -3.0, [(-1.2, -5.2, 4, 0.8)], dog_dx=0.8, par_pad=0.3),
    shelf_ring("Bees from the side, level with the ledge", 0, -2.0, 1.2, [(-3.6, -1.0, 3, 1.0)], 1.0, 1.2),
    lid("Spikes in the pit: the dog must not fall in", 1.0, 2.6, -2.5, [(0.2, -5.2, 3, 1.0)],
        spikes=[(1.6, FLOOR_TOP + 0.2, 1.2, 0)]),
    gap_ring("Killing water under the dog: ring and bridge in one", 0, 1.8, -2.5, [(-3.0, 4.0, 3, 1.0)], 1.1, 1.3,
             kill="water"),
    shelf_ring("Two hives, left and right", 1.0, -1.0, 1.0, [(-3.5, -3.0, 3, 1.0), (3.5, -3.5, 2, 1.0)], 0.9, 1.2),
    two_pits("Two pits, two dogs, one line", -3.0, [(-3.4, -1.4), (1.4, 3.4)],
             [(-2.4, -5.3, 2, 1.0), (2.4, -5.3, 2, 1.0)]),
    lid("A deep pit full of bees", -0.5, 2.4, -1.5, [(-0.5, -5.0, 5, 0.7)]),
    gap_ring("Two hives above a spiked gap", 0.5, 1.7, -3.0, [(-3.0, 4.0, 2, 1.0), (3.2, 3.0, 2, 1.0)], 1.1, 1.3),
    shelf_ring("A high ledge and bees climbing from far below", -1.0, 0.0, 1.2, [(3.0, -3.0, 4, 0.8)], 1.0, 1.2),
    lid("Faster bees in the pit", 0.5, 2.6, -3.0, [(0.5, -5.3, 3, 0.8, True)]),
    gap_ring("The gap is off to the right", 1.8, 1.6, -2.0, [(-3.0, 3.5, 4, 0.8)], 1.0, 1.2),
    shelf_ring("The ledge hangs over the right", 2.6, -1.5, 1.2, [(-3.4, -3.0, 3, 1.0)], 1.0, 1.2),
    two_pits("Two pits far apart", -2.5, [(-4.0, -2.4), (1.6, 3.6)], [(-3.2, -5.2, 3, 1.0), (2.6, -5.2, 3, 1.0)]),
    lid("The pit by the left wall", -2.6, 2.4, -3.0, [(-2.6, -5.3, 4, 0.8)], hint_pad=0.8),
    gap_ring("Fast bees over killing water", -1.0, 1.8, -3.0, [(3.0, 3.5, 3, 1.0, True)], 1.1, 1.3, kill="water"),
    shelf_ring("Fast bees from below", 0, -1.0, 1.2, [(-3.5, -4.0, 3, 1.0, True)], 1.0, 1.2),
    dive("Push the dog into the pool: bees drown in water", 0.5, -3.0, [(3.0, 3.0, 3, 1.0), (-3.5, 2.0, 3, 1.0)]),
    three_pits("Three pits, three dogs, one long lid", -3.0, [(-3.6, -2.2), (-0.7, 0.7), (2.2, 3.6)],
               [(-2.9, -5.3, 2, 1.0), (0, -5.3, 2, 1.0), (2.9, -5.3, 2, 1.0)]),
    dict(lid("A crate stands by the pit: draw the lid up to it", 0, 2.4, -3.0, [(0, -5.3, 4, 0.8)],
             props=[("crate", 1.7, -2.55, 0.9, 0.9)], par_pad=0.3), hint=bar(-2.0, 1.2, -2.88)),
    shelf_ring("A ball rests beside the dog's ledge", -0.5, -1.5, 1.4, [(3.4, -3.5, 3, 0.9)], 1.1, 1.3,
               props=[("ball", -0.5, -5.4, 0.5)]),
    gap_ring("A plank lies across the gap: it will not hold the dog", 0, 1.8, -3.0, [(3.0, 4.0, 3, 1.0)], 1.1, 1.2,
             props=[("plank", -1.6, -2.85, 1.6)]),
    lid("A pit under the right cliff, bees from above too", 1.6, 2.2, -2.0, [(1.6, -5.2, 4, 0.8)]),
    lid("A narrow pit with fast bees", -1.0, 1.8, -2.5, [(-1.0, -5.2, 4, 0.7, True)]),
    two_pits("Two pits, fast bees in both", -3.0, [(-3.2, -1.4), (1.0, 2.8)],
             [(-2.3, -5.3, 3, 0.8, True), (1.9, -5.3, 3, 0.8, True)]),
    shelf_ring("A tiny ledge, fast bees from the side", 1.5, -0.5, 0.9, [(-3.5, -0.5, 4, 0.7, True)], 0.9, 1.1),
    gap_ring("The gap between two high cliffs", -0.5, 1.6, -1.0, [(3.2, 5.0, 4, 0.7)], 1.0, 1.2),
    three_pits("Three pits with fast bees", -2.5, [(-3.7, -2.3), (-0.6, 0.8), (2.0, 3.4)],
               [(-3.0, -5.0, 2, 0.9, True), (0.1, -5.0, 2, 0.9, True), (2.7, -5.0, 2, 0.9, True)]),
    lid("A wide pit crowded with bees", 0.0, 3.6, -2.5, [(-1.0, -5.2, 4, 0.6), (1.0, -5.2, 4, 0.6)], dog_dx=-0.6),
    shelf_ring("Hives below on both sides", 0.0, -1.0, 1.2, [(-3.5, -3.0, 3, 0.8), (3.5, -3.5, 3, 0.8)], 1.0, 1.2),
    gap_ring("Killing water, fast bees from the left", 1.0, 1.7, -2.0, [(-3.4, 3.0, 4, 0.8, True)], 1.05, 1.25,
             kill="water"),
    dive("A small pool far below", 1.5, -1.0, [(-3.5, 4.0, 4, 0.8)], pool_w=2.8, pool_h=1.6),
    lid("Spikes and bees share the pit", -0.5, 3.0, -2.5, [(-1.2, -5.2, 4, 0.7)],
        spikes=[(0.4, FLOOR_TOP + 0.2, 1.0, 0)], dog_dx=0.4),
    two_pits("Two dogs, two pits, little ink", -3.0, [(-3.0, -1.2), (0.6, 2.4)],
             [(-2.1, -5.3, 3, 0.7), (1.5, -5.3, 3, 0.7, True)], par_pad=0.2),
    shelf_ring("Three hives round a high ledge", 0.5, 0.5, 1.2,
               [(-3.5, -3.0, 2, 0.9), (3.5, -3.0, 2, 0.9), (-3.0, -5.0, 2, 0.9, True)], 1.0, 1.2),
    gap_ring("Spiked gap, hives in every corner of the sky", 0.0, 1.8, -3.0,
             [(-3.4, 5.0, 2, 0.9), (3.4, 5.0, 2, 0.9), (3.4, 1.0, 2, 0.9, True)], 1.1, 1.3),
    lid("The deepest pit, the fastest bees", 0.5, 2.4, -1.0, [(0.5, -5.0, 6, 0.5, True)]),
    three_pits("Three pits, crowded and fast", -3.0, [(-3.6, -2.2), (-0.7, 0.7), (2.2, 3.6)],
               [(-2.9, -5.3, 3, 0.7, True), (0, -5.3, 3, 0.7, True), (2.9, -5.3, 3, 0.7, True)]),
    lid("A ball rolls about in the pit", 0.5, 2.8, -3.0, [(0.0, -5.3, 4, 0.8)], props=[("ball", 1.2, -5.4, 0.45)]),
    gap_ring("A crate on the far edge", -0.5, 1.7, -3.0, [(-3.2, 4.5, 4, 0.8)], 1.05, 1.25,
             props=[("crate", 1.4, -2.55, 0.9, 0.9)]),
    dict(two_pits("One pit holds spikes, the other bees", -3.0, [(-3.2, -1.4), (1.0, 2.8)],
                  [(1.9, -5.3, 4, 0.7)]), spikes=[(-2.3, FLOOR_TOP + 0.2, 1.8, 0)]),
    {"idea": "A wall keeps the low bees from one side", "dogs": [(1.5, on(FLOOR_TOP))],
     "hives": [(-3.5, -5.0, 3, 1.0)], "blocks": [FLOOR],
     "par": poly((0.6, -5.88), (0.6, -4.6), (1.2, -4.3), (2.0, -4.4)),
     "hint": poly((0.5, -5.88), (0.5, -4.4), (1.5, -4.2), (2.5, -4.5), (2.6, -5.8))},
    shelf_ring("The last ledge: fast bees from below and beside", -1.0, -0.5, 1.0,
               [(3.5, -0.5, 3, 0.7, True), (3.0, -4.5, 3, 0.7, True)], 0.9, 1.15),
]
