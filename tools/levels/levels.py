"""The levels in play order. Units are world units; the view spans x -4.5..4.5 and y -8..8.

Each level: "dogs" [(x, y)], "hives" [(x, y, count, rate)], "blocks" [(x, y, w, h, angle)],
"spikes" [(x, y, w, angle)], "water" [(x, y, w, h, kill)], "hint" (the stroke that solves it) and
optionally "ink" (otherwise 1.8 x the hint length + 0.5: the hint earns two stars, and a snug
stroke about 60 % of its length earns three).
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


def wide_dome(x0, x1, base, legs=1.0):
    """A cap over everything between x0 and x1."""
    cx, half = (x0 + x1) / 2, (x1 - x0) / 2
    return dome(cx, base, half, legs)


def slope_top(block, x):
    """Height of the top surface of a (possibly turned) block at x."""
    cx, cy, w, h, angle = block
    a = math.radians(angle)
    return cy + (h / 2) / math.cos(a) + math.tan(a) * (x - cx)


def dome_on_slope(cx, block, half=1.05, legs=1.0):
    """A cap over a dog on a slope: the feet follow the surface under each leg."""
    left, right = cx - half, cx + half
    yl, yr = slope_top(block, left), slope_top(block, right)
    top = max(yl, yr) + legs
    pts = [(left, yl + 0.12), (left, top - 0.5)]
    pts += arc(cx, top, half, 180, 0)
    pts += [(right, top - 0.5), (right, yr + 0.12)]
    return pts


SLOPE_R = (-0.5, -4.6, 8.0, 1.0, -12)   # falls toward the right
SLOPE_L = (0.5, -4.6, 8.0, 1.0, 12)     # falls toward the left
PILLAR_L = (-2.6, -4.0, 1.6, 4.0, 0)
PILLAR_R = (2.6, -4.0, 1.6, 4.0, 0)
STEP_LOW = (-1.6, -5.6, 3.0, 0.8, 0)
STEP_HIGH = (1.6, -5.0, 3.0, 2.0, 0)


LEVELS = [
    # 1: the first dog, one hive.
    {"dogs": [(0, on(FLOOR_TOP))], "hives": [(2.6, 4.5, 3, 1.0)], "blocks": [FLOOR],
     "hint": dome(0, FLOOR_TOP)},
    # 2: the hive on the other side.
    {"dogs": [(-1.5, on(FLOOR_TOP))], "hives": [(-2.8, 4.0, 3, 1.0)], "blocks": [FLOOR],
     "hint": dome(-1.5, FLOOR_TOP)},
    # 3: two hives.
    {"dogs": [(1.2, on(FLOOR_TOP))], "hives": [(-3.0, 3.5, 2, 1.2), (3.0, 4.5, 2, 1.2)], "blocks": [FLOOR],
     "hint": dome(1.2, FLOOR_TOP)},
    # 4: the dog on a platform.
    {"dogs": [(0, on(-1.7))], "hives": [(-2.8, 5.0, 3, 1.0)], "blocks": [FLOOR, (0, -2.0, 3.2, 0.6, 0)],
     "hint": dome(0, -1.7)},
    # 5: spikes on both sides of the dog.
    {"dogs": [(0, on(FLOOR_TOP))], "hives": [(3.0, 4.0, 3, 0.9)],
     "blocks": [FLOOR], "spikes": [(-2.9, FLOOR_TOP + 0.2, 1.6, 0), (2.9, FLOOR_TOP + 0.2, 1.6, 0)],
     "hint": dome(0, FLOOR_TOP)},
    # 6: harmless water next to the dog.
    {"dogs": [(1.4, on(FLOOR_TOP))], "hives": [(-3.0, 4.5, 3, 1.0)],
     "blocks": [FLOOR], "water": [(-2.4, FLOOR_TOP + 0.4, 3.0, 0.8, False)],
     "hint": dome(1.4, FLOOR_TOP)},
    # 7: a ledge over killing water.
    {"dogs": [(-2.2, on(-3.0))], "hives": [(3.0, 4.5, 3, 1.0)],
     "blocks": [FLOOR, (-2.75, -3.5, 3.5, 1.0, 0)], "water": [(1.75, -5.5, 5.5, 1.0, True)],
     "hint": dome(-2.2, -3.0, 0.95)},
    # 8: two dogs side by side.
    {"dogs": [(-0.55, on(FLOOR_TOP)), (0.55, on(FLOOR_TOP))], "hives": [(0, 5.0, 3, 1.0)], "blocks": [FLOOR],
     "hint": wide_dome(-1.6, 1.6, FLOOR_TOP)},
    # 9: three hives.
    {"dogs": [(0, on(FLOOR_TOP))], "hives": [(-3.2, 3.0, 2, 1.0), (0, 5.5, 2, 1.3), (3.2, 3.0, 2, 1.0)],
     "blocks": [FLOOR], "hint": dome(0, FLOOR_TOP)},
    # 10: a high platform and a deep floor.
    {"dogs": [(2.0, on(0.0))], "hives": [(-3.0, 2.0, 3, 1.0)], "blocks": [FLOOR, (2.0, -0.3, 3.0, 0.6, 0)],
     "hint": dome(2.0, 0.0, 1.0)},
    # 11: spikes under a platform's edge.
    {"dogs": [(-1.0, on(-2.5))], "hives": [(3.2, 3.5, 3, 0.9)],
     "blocks": [FLOOR, (-1.5, -2.8, 4.0, 0.6, 0)], "spikes": [(1.5, FLOOR_TOP + 0.2, 4.0, 0)],
     "hint": dome(-1.0, -2.5)},
    # 12: two dogs apart, two hives.
    {"dogs": [(-2.0, on(FLOOR_TOP)), (1.6, on(FLOOR_TOP))], "hives": [(-3.2, 4.5, 2, 1.0), (3.2, 4.5, 2, 1.0)],
     "blocks": [FLOOR], "hint": wide_dome(-3.1, 2.7, FLOOR_TOP, 1.2)},
    # 13: a slope toward spikes: the line must hold the dog back as well as cover it.
    {"dogs": [(-2.0, slope_top(SLOPE_R, -2.0) + DOG_R + 0.05)], "hives": [(2.8, 4.5, 3, 1.0)],
     "blocks": [FLOOR, SLOPE_R], "spikes": [(3.6, FLOOR_TOP + 0.2, 1.6, 0)],
     "hint": dome_on_slope(-2.0, SLOPE_R)},
    # 14: three dogs in a row.
    {"dogs": [(-1.0, on(FLOOR_TOP)), (0, on(FLOOR_TOP)), (1.0, on(FLOOR_TOP))], "hives": [(-3.0, 4.5, 3, 1.0)],
     "blocks": [FLOOR], "hint": wide_dome(-2.1, 2.1, FLOOR_TOP)},
    # 15: a dog over a spiked gap between two pillars: one stroke must both bridge the gap to catch
    # it and close over it against the bees climbing from below.
    {"dogs": [(0, -1.0)], "hives": [(-3.6, -5.0, 3, 1.0)],
     "blocks": [FLOOR, PILLAR_L, PILLAR_R], "spikes": [(0, FLOOR_TOP + 0.2, 3.6, 0)],
     "hint": [(-2.3, -1.85), (-1.7, -1.85), (-1.2, -2.4), (-0.5, -2.7), (0.5, -2.7), (1.2, -2.4),
              (1.7, -1.85), (2.3, -1.85)] + arc(0, -1.5, 1.9, 0, 180) + [(-1.6, -1.75)]},
    # 16: a floating platform over killing water.
    {"dogs": [(0.5, on(-2.2))], "hives": [(3.2, 4.0, 3, 1.0)],
     "blocks": [FLOOR, (0.5, -2.5, 3.0, 0.6, 0)], "water": [(0, FLOOR_TOP + 0.5, 9.0, 1.0, True)],
     "hint": dome(0.5, -2.2)},
    # 17: a dog in a pit.
    {"dogs": [(0, on(-6.0))], "hives": [(0, 5.0, 3, 0.9)],
     "blocks": [FLOOR, (-2.75, -5.4, 3.5, 1.2, 0), (2.75, -5.4, 3.5, 1.2, 0)],
     "hint": dome(0, -6.0, 0.85, 1.4)},
    # 18: two dogs on two steps.
    {"dogs": [(-1.6, on(-5.2)), (1.6, on(-4.0))], "hives": [(-3.2, 4.5, 2, 1.0), (3.2, 4.5, 2, 1.0)],
     "blocks": [FLOOR, STEP_LOW, STEP_HIGH],
     "hint": [(-2.9, -5.08), (-2.9, -3.6)] + arc(-0.2, -3.0, 2.7, 167, 13) + [(2.7, -3.6), (2.7, -3.88)]},
    # 19: a slope toward killing water.
    {"dogs": [(2.0, slope_top(SLOPE_L, 2.0) + DOG_R + 0.05)], "hives": [(-3.0, 4.0, 3, 1.0)],
     "blocks": [FLOOR, SLOPE_L], "water": [(-3.6, FLOOR_TOP + 0.4, 1.6, 0.8, True)],
     "hint": dome_on_slope(2.0, SLOPE_L)},
    # 20: two dogs, three hives.
    {"dogs": [(-0.55, on(FLOOR_TOP)), (0.55, on(FLOOR_TOP))],
     "hives": [(-3.2, 2.0, 2, 1.0), (0, 5.5, 2, 1.0), (3.2, 2.0, 2, 1.0)],
     "blocks": [FLOOR], "hint": wide_dome(-1.6, 1.6, FLOOR_TOP)},
    # 21: a narrow platform above spikes, bees from the side.
    {"dogs": [(1.5, on(-1.0))], "hives": [(-3.4, -0.2, 3, 1.0)],
     "blocks": [FLOOR, (1.5, -1.3, 2.6, 0.6, 0)], "spikes": [(1.5, FLOOR_TOP + 0.2, 4.0, 0)],
     "hint": dome(1.5, -1.0, 1.0)},
    # 22: between harmless and killing water.
    {"dogs": [(0, on(FLOOR_TOP))], "hives": [(-2.8, 4.5, 2, 1.0), (2.8, 4.5, 2, 1.0)],
     "blocks": [FLOOR], "water": [(-3.2, FLOOR_TOP + 0.3, 2.2, 0.6, False), (3.2, FLOOR_TOP + 0.3, 2.2, 0.6, True)],
     "hint": dome(0, FLOOR_TOP)},
    # 23: three dogs, three hives.
    {"dogs": [(-1.0, on(FLOOR_TOP)), (0, on(FLOOR_TOP)), (1.0, on(FLOOR_TOP))],
     "hives": [(-3.3, 3.0, 2, 1.1), (0, 5.5, 2, 1.1), (3.3, 3.0, 2, 1.1)],
     "blocks": [FLOOR], "hint": wide_dome(-2.1, 2.1, FLOOR_TOP)},
    # 24: two dogs on a slope toward spikes.
    {"dogs": [(-2.4, slope_top(SLOPE_R, -2.4) + DOG_R + 0.05), (-1.4, slope_top(SLOPE_R, -1.4) + DOG_R + 0.05)],
     "hives": [(3.0, 4.5, 3, 0.9)], "blocks": [FLOOR, SLOPE_R], "spikes": [(3.6, FLOOR_TOP + 0.2, 1.6, 0)],
     "hint": dome_on_slope(-1.9, SLOPE_R, 1.55)},
]
