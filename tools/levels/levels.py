"""The levels in play order. Units are world units; the view spans x -4.5..4.5 and y -8..8, and the
floor's top is at y = -6.

Each level: "idea" (one line naming what the player must see), "dogs" [(x, y)], "hives" [(x, y, count,
rate[, fast])], "blocks" [(x, y, w, h, angle)], "spikes" [(x, y, w, angle)], "water" [(x, y, w, h, kill)],
"props" [("crate", x, y, w, h, angle, mass[, "held"]) | ("plank", x, y, w, angle[, "held"]) |
("ball", x, y, r, mass[, "held"])], "hint" (a stroke that wins) and "par" (a stroke that wins with three
stars). Optional: "slack" (ink beyond three times the par path, default 0.4: the par path keeps two
thirds of the ink, so three stars, and a level with little slack wants a line close to the par path),
"ink" (the ink outright), "countdown" (seconds to survive; the game's tuning value otherwise).

Dogs are held still until the line is released, so a dog may start in the air and fall then; a "held"
prop waits the same way.
"""
import math

import elements

FLOOR_TOP = -6.0
DOG_R = 0.45
FLOOR = (0, -7.0, 12, 2, 0)
EDGE = 4.7  # blocks reach past the view's side walls at 4.5


# ---- geometry

def on(top):
    """Centre height of a dog resting on a surface whose top is at `top`."""
    return top + DOG_R + 0.02


def arc(cx, cy, r, a0, a1, step=0.3):
    """Points on a circle from angle a0 to a1 (degrees), about `step` apart."""
    n = max(2, int(abs(math.radians(a1 - a0)) * r / step) + 1)
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def ground(top, x0, x1):
    """A solid block from the floor up to `top`, between x0 and x1."""
    return ((x0 + x1) / 2, (top + FLOOR_TOP) / 2, x1 - x0, top - FLOOR_TOP, 0)


def shelf(top, x0, x1, h=0.5):
    """A floating block whose top is at `top`."""
    return ((x0 + x1) / 2, top - h / 2, x1 - x0, h, 0)


def roof(under, x0, x1, h=0.8):
    """A floating block whose underside is at `under`."""
    return shelf(under + h, x0, x1, h)


def slab(x0, y0, x1, y1, thick=1.0):
    """A block whose top face runs from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    return ((x0 + x1) / 2 - nx * thick / 2, (y0 + y1) / 2 - ny * thick / 2, length, thick,
            math.degrees(math.atan2(dy, dx)))


def top_of(face, x):
    """Height of a slab's top face (x0, y0, x1, y1) at x."""
    x0, y0, x1, y1 = face
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def on_face(face, x, lift=0.02):
    """Centre of a dog resting on a slab's top face near x."""
    x0, y0, x1, y1 = face
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    return (x + nx * (DOG_R + lift), top_of(face, x) + ny * (DOG_R + lift))


def dome(cx, base, half=1.05, legs=1.0):
    """A cap over a dog resting at `base` (the surface top): two legs and a half circle."""
    foot = base + 0.12
    knee = base + legs
    pts = [(cx - half, foot), (cx - half, knee - 0.5)]
    pts += arc(cx, knee, half, 180, 0)
    pts += [(cx + half, knee - 0.5), (cx + half, foot)]
    return pts


def bar(x0, x1, y):
    return [(x0, y), (x1, y)]


def poly(*pts):
    return list(pts)


def ring(cx, cy, r, a0=-90):
    return arc(cx, cy, r, a0, a0 + 370, 0.25)


def clamp_x(points, edge=4.35):
    return [(max(-edge, min(edge, x)), y) for x, y in points]


def mirror(level):
    """The level seen in a mirror: every x negated, every angle turned the other way."""
    m = dict(level)
    m["dogs"] = [(-x, y) for x, y in level["dogs"]]
    m["hives"] = [(-h[0],) + tuple(h[1:]) for h in level["hives"]]
    m["blocks"] = [(-b[0], b[1], b[2], b[3], -b[4]) for b in level.get("blocks", [])]
    m["spikes"] = [(-s[0], s[1], s[2], -s[3]) for s in level.get("spikes", [])]
    m["water"] = [(-w[0],) + tuple(w[1:]) for w in level.get("water", [])]
    props = []
    for p in level.get("props", []):
        p = list(p)
        p[1] = -p[1]
        if p[0] in ("crate", "plank"):
            p[5 if p[0] == "crate" else 4] = -p[5 if p[0] == "crate" else 4]
        props.append(tuple(p))
    m["props"] = props
    m["elements"] = [elements.mirror(e) for e in level.get("elements", [])]
    m["par"] = [(-x, y) for x, y in level["par"]]
    m["hint"] = [(-x, y) for x, y in level["hint"]]
    return m


def flooded(level, depth=1.4):
    """The level with killing water for every strip of spikes on the floor: a loop or a platform
    that carries the dog down keeps it off spikes, but water drowns it through the line."""
    m = dict(level)
    floor = [sp for sp in level.get("spikes", []) if abs(sp[1] - (FLOOR_TOP + 0.2)) < 1e-6 and sp[3] == 0]
    m["spikes"] = [sp for sp in level.get("spikes", []) if sp not in floor]
    m["water"] = list(level.get("water", [])) + [(sp[0], FLOOR_TOP + depth / 2, sp[2], depth, True) for sp in floor]
    return m


def tune(level, **values):
    """The level with some of its values set (idea, slack, countdown, ink)."""
    return dict(level, **values)


# ---- ideas: each builds a level of one kind from a few numbers

def idea(build):
    """An idea function: its levels carry its name as their "kind" (or the `kind` given, for a
    variant that asks something else of the player), and `tutorial` marks a level that teaches the
    idea and may be easier than the one before it."""
    def level(*args, kind=None, tutorial=False, **values):
        lvl = build(*args, **values)
        lvl["kind"] = kind or build.__name__
        if tutorial:
            lvl["tutorial"] = True
        return lvl
    level.__name__ = build.__name__
    level.__doc__ = build.__doc__
    return level


@idea
def open_dome(idea, dogs, hives, blocks=(), spikes=(), half=1.05):
    """Dogs on the floor under open sky: a dome answers it."""
    xs = [d[0] for d in dogs]
    base = dogs[0][1] - DOG_R - 0.02
    h = (max(xs) - min(xs)) / 2 + half
    cx = (max(xs) + min(xs)) / 2
    return {"idea": idea, "dogs": dogs, "hives": hives, "blocks": [FLOOR] + list(blocks), "spikes": list(spikes),
            "hint": dome(cx, base, h + 0.15, 1.1), "par": dome(cx, base, h, 0.9)}


@idea
def lid(idea, cx, w, top, hives, dog_dx=0.0, dog_h=1.0, spikes=(), water=(), props=(), par_pad=0.4, hint_pad=1.0):
    """A pit between two raised grounds, bees inside; the dog hangs above it: a lid on the pit."""
    x0, x1 = cx - w / 2, cx + w / 2
    y = top + 0.12
    return {"idea": idea, "dogs": [(cx + dog_dx, top + dog_h)], "hives": hives,
            "blocks": [FLOOR, ground(top, -EDGE, x0), ground(top, x1, EDGE)], "spikes": list(spikes),
            "water": list(water), "props": list(props),
            "par": clamp_x(bar(x0 - par_pad, x1 + par_pad, y)), "hint": clamp_x(bar(x0 - hint_pad, x1 + hint_pad, y))}


def clear_ring(cx, cy, r, w, top, clear):
    """A ring round (cx, cy), raised when it would dip into the ground beside a gap of width w
    centred on cx: drawn a little to either side it still clears both edges by `clear` (a ring
    drawn into the rock is cut there, and what is left of it is a hook)."""
    if clear is None:
        return ring(cx, cy, r)
    edge = w / 2 - 0.17  # the nearest a ring drawn 0.1 aside comes to an edge, less the line's radius
    dip = math.sqrt(max(0.0, r * r - edge * edge))
    return ring(cx, max(cy, top + clear + dip), r)


@idea
def gap_ring(idea, cx, w, top, hives, r, rh, dog_h=1.0, kill="spikes", props=(), clear=0.25):
    """A dog above a deadly gap, bees in the sky: a ring holds the dog and rests on both edges."""
    x0, x1 = cx - w / 2, cx + w / 2
    lvl = {"idea": idea, "dogs": [(cx, top + dog_h)], "hives": hives,
           "blocks": [FLOOR, ground(top, -EDGE, x0), ground(top, x1, EDGE)], "props": list(props),
           "par": ring(cx, top + dog_h, r), "hint": clear_ring(cx, top + dog_h, rh, w, top, clear)}
    if kill == "spikes":
        lvl["spikes"] = [(cx, FLOOR_TOP + 0.2, w, 0)]
    else:
        lvl["water"] = [(cx, FLOOR_TOP + 0.6, w, 1.2, True)]
    return lvl


@idea
def pair_ring(idea, cx, w, top, hives, spread, pad=0.75, kill="water"):
    """Two dogs side by side above one wide deadly gap: one ring round both, resting on both
    edges (a ring round each falls through)."""
    x0, x1 = cx - w / 2, cx + w / 2
    r = spread / 2 + pad
    dog_h = r + 0.25
    dogs = [(cx - spread / 2, top + dog_h), (cx + spread / 2, top + dog_h)]
    lvl = {"idea": idea, "dogs": dogs, "hives": hives,
           "blocks": [FLOOR, ground(top, -EDGE, x0), ground(top, x1, EDGE)],
           "par": ring(cx, top + dog_h, r), "hint": ring(cx, top + dog_h, r + 0.12)}
    if kill == "spikes":
        lvl["spikes"] = [(cx, FLOOR_TOP + 0.2, w, 0)]
    else:
        lvl["water"] = [(cx, FLOOR_TOP + 0.7, w, 1.4, True)]
    return lvl


@idea
def twin_rings(idea, w, top, hives, r, island=0.8):
    """Two dogs above two deadly gaps with an island between: one line, a ring round each dog,
    each ring resting on a ledge and on the island."""
    c = island / 2 + w / 2
    dog_h = r + 0.25
    blocks = [FLOOR, ground(top, -EDGE, -c - w / 2), ground(top, -island / 2, island / 2), ground(top, c + w / 2, EDGE)]
    a, b = (-c, top + dog_h), (c, top + dog_h)
    return {"idea": idea, "dogs": [a, b], "hives": hives, "blocks": blocks,
            "water": [(-c, FLOOR_TOP + 0.7, w, 1.4, True), (c, FLOOR_TOP + 0.7, w, 1.4, True)],
            "par": ring(a[0], a[1], r) + ring(b[0], b[1], r), "hint": ring(a[0], a[1], r + 0.1) + ring(b[0], b[1], r + 0.1)}


@idea
def shelf_ring(idea, sx, stop, sw, hives, r, rh, spikes=True, props=()):
    """A dog on a floating shelf, bees from below and the side: a ring round dog and shelf."""
    lvl = {"idea": idea, "dogs": [(sx, on(stop))], "hives": hives, "props": list(props),
           "blocks": [FLOOR, shelf(stop, sx - sw / 2, sx + sw / 2, 0.4)],
           "par": ring(sx, stop + 0.1, r), "hint": ring(sx, stop + 0.1, rh)}
    if spikes:
        lvl["spikes"] = [(0, FLOOR_TOP + 0.2, 9.0, 0)]
    return lvl


@idea
def dive(idea, lx, top, hives, pool_w=3.0, pool_h=2.5):
    """A dog near the edge of a ledge above a harmless pool: tip it in, the bees drown there."""
    dog_x = lx - 0.7
    x = dog_x - 0.9
    return {"idea": idea, "dogs": [(dog_x, on(top))], "hives": hives,
            "blocks": [FLOOR, ground(top, -EDGE, lx)],
            "water": [(lx + pool_w / 2, FLOOR_TOP + pool_h / 2, pool_w, pool_h, False)],
            "par": poly((x, top + 0.3), (x + 0.1, top + 1.2)),
            "hint": poly((x - 0.1, top + 0.3), (x, top + 1.2))}


@idea
def pits(idea, top, holes, hives, par_pad=0.3, hint_pad=0.8, dog_h=1.0):
    """Dogs above pits with bees inside, ground between the pits: one line lids them all."""
    y = top + 0.12
    edges = [-EDGE] + [e for p in holes for e in p] + [EDGE]
    blocks = [FLOOR] + [ground(top, edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]
    return {"idea": idea, "dogs": [((a + b) / 2, top + dog_h) for a, b in holes], "hives": hives, "blocks": blocks,
            "par": bar(holes[0][0] - par_pad, holes[-1][1] + par_pad, y),
            "hint": clamp_x(bar(holes[0][0] - hint_pad, holes[-1][1] + hint_pad, y))}


@idea
def ridge(idea, apex, foot, back, hives, spike_x, dx=0.05, r=0.7, lift=0.2, hint_grow=0.1, icy=False, reach=0.0,
          uphill=0.0, sink=0.0):
    """A dog just past the top of a ridge will roll down into the spikes on the slope below it: the
    line chocks it on the downhill side and roofs it, resting on both slopes. `icy`: the downhill
    slope is ice, on which a line slides as the dog does, so only one that rests on both holds."""
    down = (apex[0], apex[1], foot[0], foot[1])
    up = (back[0], back[1], apex[0], apex[1])
    d = on_face(down, apex[0] + dx)
    angle = math.degrees(math.atan2(foot[1] - apex[1], foot[0] - apex[0]))
    sx = (spike_x + foot[0]) / 2
    length = math.hypot(foot[0] - spike_x, top_of(down, foot[0]) - top_of(down, spike_x))
    n = (-math.sin(math.radians(angle)), math.cos(math.radians(angle)))
    spikes = [(sx + n[0] * 0.2, top_of(down, sx) + n[1] * 0.2, length, angle),
              ((foot[0] + EDGE) / 2, FLOOR_TOP + 0.2, EDGE - foot[0], 0)]

    def hook(rr, ll, back_by=0.0, sink=0.0):
        # `reach` slants the uphill leg out onto the upper slope, well clear of the ridge's top;
        # `back_by` moves the whole hook uphill, for a hint whose downhill leg fits loosely;
        # `sink` starts and ends the stroke inside the slopes: the line starts where the finger
        # comes out of the rock and stops where it goes back in, so both feet stand on the slopes
        # however high the finger goes
        cx = d[0] - back_by
        xr, xl = cx + rr, cx - rr - reach
        return (poly((xr, top_of(down, xr) + 0.1 - sink), (xr, d[1] + ll)) + arc(cx, d[1] + ll, rr, 0, 180)[1:]
                + [(xl, (top_of(up, xl) if xl < apex[0] else top_of(down, xl)) + 0.1 - sink)])
    lvl = {"idea": idea, "dogs": [d], "hives": hives, "spikes": spikes,
           "blocks": [FLOOR, slab(*up, 2.5), slab(*down, 2.5)],
           "par": hook(r, lift), "hint": hook(r + hint_grow, lift + hint_grow, uphill, sink)}
    if icy:
        lvl["blocks"] = [FLOOR, slab(*up, 2.5)]
        lvl["elements"] = [elements.ice(*slab(*down, 2.5))]
    return lvl


@idea
def cave_wall(idea, under, mouth, dog_x, hives, wall_x, arm=0.8):
    """A low cave open on its right (from `mouth`), the dog inside; the bees come from the right: a
    wall with a foot on the floor shuts them out. With the mouth at the edge of the view the cave is
    closed, and a hive inside it shares the cave with the dog."""
    y_top = under - 0.12

    def wall(xw, a):  # a bracket open to the bees: wider than the cave is high, it cannot tip over
        return poly((xw + a, y_top), (xw, y_top), (xw, FLOOR_TOP + 0.12), (xw + a, FLOOR_TOP + 0.12))
    return {"idea": idea, "dogs": [(dog_x, on(FLOOR_TOP))], "hives": hives,
            "blocks": [FLOOR, roof(under, -EDGE, mouth)],
            "par": wall(wall_x, arm), "hint": wall(wall_x - 0.1, arm + 0.1)}


@idea
def tunnel(idea, under, dog_x, hives, half=0.7):
    """A low tunnel across the view, bees at both ends: a cup under the dog closes both sides, its
    arms reaching up to just under the roof."""
    y_top = under - 0.08
    y_low = FLOOR_TOP + 0.12

    def cup(h):
        return poly((dog_x - h, y_top), (dog_x - h, y_low), (dog_x + h, y_low), (dog_x + h, y_top))
    return {"idea": idea, "dogs": [(dog_x, FLOOR_TOP + 0.7)], "hives": hives,
            "blocks": [FLOOR, roof(under, -EDGE, EDGE)],
            "par": cup(half), "hint": cup(half + 0.1)}


@idea
def pillar(idea, x, top, left, right, hives, peak=0.6, reach=0.5, drop=None):
    """A dog on a thin pillar over spikes: no ground for a dome, and a line resting on the dog pushes
    it off. A tent from the far ledges (left and right: (top, inner edge)) over the dog. With a prop
    waiting above (("crate" or "plank", dx, mass)) the tent must bear it when it drops."""
    (ltop, lx), (rtop, rx) = left, right
    d = (x, on(top))
    apex = d[1] + DOG_R + peak
    props = []
    if drop and drop[0] == "crate":
        props = [("crate", x + drop[1], apex + 0.75, 0.8, 0.8, 0, drop[2], "held")]
    elif drop:
        props = [("plank", x + drop[1], apex + 0.5, 2.4, 0, "held")]
    spikes = [((lx + x - 0.35) / 2, FLOOR_TOP + 0.2, x - 0.35 - lx, 0), ((x + 0.35 + rx) / 2, FLOOR_TOP + 0.2, rx - x - 0.35, 0)]

    def tent(extra):
        return poly((lx - reach - extra, ltop + 0.12), (x, apex + extra), (rx + reach + extra, rtop + 0.12))
    return {"idea": idea, "dogs": [d], "hives": hives,
            "blocks": [FLOOR, ground(top, x - 0.35, x + 0.35), ground(ltop, -EDGE, lx), ground(rtop, rx, EDGE)],
            "props": props, "spikes": spikes, "par": tent(0), "hint": tent(0.15)}


@idea
def lean_to(idea, crate_x, crate_w, crate_h, dog_x, hives, crate_mass=4.0):
    """A tall crate beside the dog: hook the line over the crate and lean it down past the dog."""
    top = FLOOR_TOP + crate_h
    left, right = crate_x - crate_w / 2, crate_x + crate_w / 2
    foot = dog_x + (dog_x - right) + 0.4

    def lean(g):
        return poly((left - 0.12 - g, top - 0.4), (left - 0.12 - g, top + 0.1 + g / 2), (right, top + 0.1 + g / 2),
                    (foot + g, FLOOR_TOP + 0.12))
    return {"idea": idea, "dogs": [(dog_x, on(FLOOR_TOP))], "hives": hives, "blocks": [FLOOR],
            "props": [("crate", crate_x, FLOOR_TOP + crate_h / 2, crate_w, crate_h, 0, crate_mass)],
            "par": lean(0), "hint": lean(0.1)}


@idea
def rolling_ball(idea, slope, ledge_top, ledge_x1, dog_x, hives, prop=("ball", 0.4, 0.7), r=0.6):
    """A ball (or a crate on a steep slope) waits at the top of a slope and comes down at the dog on
    the ledge below, with spikes beyond it: a dome with a stop on the uphill side keeps both."""
    x0, y0, x1, y1 = slope
    kind, size, mass = prop
    px = x0 + 0.7
    if kind == "ball":
        props = [("ball", px, top_of(slope, px) + size + 0.3, size, mass, "held")]
    else:
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        n = (-math.sin(math.radians(angle)), math.cos(math.radians(angle)))
        props = [("crate", px + n[0] * (size / 2 + 0.05), top_of(slope, px) + n[1] * (size / 2 + 0.05), size, size,
                  angle, mass, "held")]

    def guard(g):
        stop = x1 + 0.3
        return (poly((stop - g, ledge_top + 0.12), (stop - g, ledge_top + 0.7 + g), (dog_x - r - 0.1, ledge_top + 0.95 + g))
                + arc(dog_x, ledge_top + 0.5, r + g, 160, 0)[1:] + [(dog_x + r + g, ledge_top + 0.12)])
    return {"idea": idea, "dogs": [(dog_x, on(ledge_top))], "hives": hives,
            "blocks": [FLOOR, slab(*slope, 1.0), ground(ledge_top, x1 - 0.05, ledge_x1)],
            "spikes": [((ledge_x1 + EDGE) / 2, FLOOR_TOP + 0.2, EDGE - ledge_x1, 0)],
            "props": props, "par": guard(0), "hint": guard(0.03)}


@idea
def patch(idea, under, thick, hole_x, hole_w, dog_x, hives, pad=0.35):
    """A rock roof across the view with a hole above the dog, bees above: patch the hole."""
    top = under + thick
    x0, x1 = hole_x - hole_w / 2, hole_x + hole_w / 2
    return {"idea": idea, "dogs": [(dog_x, on(FLOOR_TOP))], "hives": hives,
            "blocks": [FLOOR, roof(under, -EDGE, x0, thick), roof(under, x1, EDGE, thick)],
            "par": bar(x0 - pad, x1 + pad, top + 0.12), "hint": bar(x0 - pad - 0.3, x1 + pad + 0.3, top + 0.12)}


# A line laid on a crate is drawn this much higher in the hint than the par path, so that drawn a
# little low it still starts above the crate rather than inside it (where nothing is drawn).
HINT_ABOVE_CRATE = 0.12


def bee_pit(x0, x1, top, water=0.9, side=1, reach=1.3):
    """A pit from x0 to x1 under ground at `top`, killing water at its bottom, and a pocket under the
    ground on `side` (+1: right) where the hive hangs out of the way of whatever falls in. Answers
    the blocks on that side and the pit's own (the outer ground on the other side is the caller's),
    the water and the hive's place."""
    under = top - 0.6
    if side > 0:
        blocks = [roof(under, x1, EDGE, 0.6), ground(under, x1 + reach, EDGE)]
        pool = ((x0 + x1 + reach) / 2, FLOOR_TOP + water / 2, x1 + reach - x0, water, True)
        hive = (x1 + 0.65, FLOOR_TOP + water + 0.75)
    else:
        blocks = [roof(under, -EDGE, x0, 0.6), ground(under, -EDGE, x0 - reach)]
        pool = ((x0 - reach + x1) / 2, FLOOR_TOP + water / 2, x1 - x0 + reach, water, True)
        hive = (x0 - 0.65, FLOOR_TOP + water + 0.75)
    return blocks, pool, hive


@idea
def trap_floor(idea, cx, w, top, hives, step=0.8, ledge=0.3, gap=0.35, sky=(), pad=0.05, water=0.0):
    """The dog stands on a trapdoor over a pit whose walls step in lower down, bees below: the
    trapdoor drops when the line is released, so the floor must go under it, from step to step."""
    x0, x1 = cx - w / 2, cx + w / 2
    low = top - step
    hinge = x0 + 0.13
    length = w - 0.13 - gap
    blocks = [FLOOR, ground(top, -EDGE, x0), ground(top, x1, EDGE), ground(low, x0, x0 + ledge),
              ground(low, x1 - ledge, x1)]
    y = low + 0.12
    # The water lies where the dog slides off the trapdoor (toward its free end), the hive beside it.
    inner = x1 - ledge
    pool = [((inner + cx - 0.1) / 2, FLOOR_TOP + water / 2, inner - cx + 0.1, water, True)] if water else []
    return {"idea": idea, "dogs": [(cx, on(top))], "hives": list(hives) + list(sky), "blocks": blocks, "water": pool,
            "elements": [elements.hinged_plank(hinge, top - 0.125, length)],
            "par": bar(x0 + pad + 0.1, x1 - pad - 0.1, y), "hint": bar(x0 + pad, x1 - pad, y)}


@idea
def spin_lid(idea, cx, w, top, bees, arm=None, dog_h=None, speed=120.0, clear=0.3, sky=(), water=0.9, side=1):
    """A spinner lies across a pit of bees over killing water and starts turning when the line is
    released: a lid on the pit is swept away, so the lid arches from edge to edge over its reach."""
    x0, x1 = cx - w / 2, cx + w / 2
    arm = arm or (w - 0.3)
    r = arm / 2
    dog_h = dog_h or (r + clear + 1.0)

    def arch(extra):
        rr = r + clear + extra
        half = max(w / 2 + 0.35 + extra, rr)
        pts = [(cx - half, top + 0.12)]
        pts += [(cx + rr * math.cos(math.radians(a)), top + rr * math.sin(math.radians(a)))
                for a in range(170, 9, -20)]
        pts += [(cx + half, top + 0.12)]
        return pts
    blocks, pool, hive = bee_pit(x0, x1, top, water, side)
    outer = ground(top, -EDGE, x0) if side > 0 else ground(top, x1, EDGE)
    return {"idea": idea, "dogs": [(cx, top + dog_h)], "hives": [hive + tuple(bees)] + list(sky),
            "blocks": [FLOOR, outer] + blocks, "water": [pool],
            "elements": [elements.spinner(cx, top - 0.1, arm, speed)],
            "par": arch(0), "hint": arch(0.1)}


@idea
def crate_lid(idea, cx, w, top, bees, drop=3.0, strength=4.0, sky=(), pad=0.2, water=0.9, side=1):
    """A breakable crate lids a pit of bees over killing water, and the dog will drop onto it from
    high enough to break it: lay the line on the crate first, so the dog lands on the line."""
    x0, x1 = cx - w / 2, cx + w / 2
    cw = w + 0.5
    crate_top = top + 0.4
    y = crate_top + 0.1
    blocks, pool, hive = bee_pit(x0, x1, top, water, side)
    outer = ground(top, -EDGE, x0) if side > 0 else ground(top, x1, EDGE)
    return {"idea": idea, "dogs": [(cx, crate_top + drop)], "hives": [hive + tuple(bees)] + list(sky),
            "blocks": [FLOOR, outer] + blocks, "water": [pool],
            "elements": [elements.breakable_crate(cx, top + 0.2, cw, 0.4, strength=strength)],
            "par": bar(cx - cw / 2 + pad, cx + cw / 2 - pad, y),
            "hint": bar(cx - cw / 2 + pad - 0.1, cx + cw / 2 - pad + 0.1, y + HINT_ABOVE_CRATE)}


@idea
def portal_gap(idea, cx, w, top, hives, r, rh, dog_h=1.0, exit_at=(-3.2, 3.0), clear=0.25):
    """A dog above a gap whose depths hold a portal; the other portal hangs over spikes: a ring
    that rests on both edges keeps the dog out of the portal."""
    x0, x1 = cx - w / 2, cx + w / 2
    ex, ey = exit_at
    shelf_top = ey - 2.2
    return {"idea": idea, "dogs": [(cx, top + dog_h)], "hives": hives,
            "blocks": [FLOOR, ground(top, -EDGE, x0), ground(top, x1, EDGE), shelf(shelf_top, ex - 0.8, ex + 0.8, 0.4)],
            "spikes": [(ex, shelf_top + 0.2, 1.6, 0)],
            "elements": [elements.portals((cx, FLOOR_TOP + 0.9), (ex, ey), 0, 180)],
            "par": ring(cx, top + dog_h, r), "hint": clear_ring(cx, top + dog_h, rh, w, top, clear)}


@idea
def crate_pits(idea, top, holes, hives, drop=3.0, strength=4.0, water=1.2, pad=0.2):
    """Two pits of bees over water, each lidded by a breakable crate, and a dog high above each:
    one line laid along both crates takes both falls."""
    edges = [-EDGE] + [e for p in holes for e in p] + [EDGE]
    blocks = [FLOOR] + [ground(top, edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]
    crate_top = top + 0.4
    crates = [elements.breakable_crate((a + b) / 2, top + 0.2, b - a + 0.5, 0.4, strength=strength) for a, b in holes]
    pools = [((a + b) / 2, FLOOR_TOP + water / 2, b - a, water, True) for a, b in holes]
    y = crate_top + 0.1
    x0, x1 = holes[0][0] - 0.25 + pad, holes[-1][1] + 0.25 - pad
    return {"idea": idea, "dogs": [((a + b) / 2, crate_top + drop) for a, b in holes], "hives": hives,
            "blocks": blocks, "water": pools, "elements": crates,
            "par": bar(x0, x1, y), "hint": bar(x0 - 0.1, x1 + 0.1, y + HINT_ABOVE_CRATE)}


@idea
def spin_pits(idea, top, spun, plain, swarm_of, speed=90.0, clear=0.3, dog_h=1.0, water=0.9):
    """Two pits of bees over killing water, a dog above each, the spun pit on the left; a spinner
    turns in it: one line arches over the spinner's reach and lies flat across the other pit.
    Each hive hangs in a pocket on the pit's outer side; `swarm_of` gives the hives from their
    places."""
    (a0, a1), (b0, b1) = spun, plain
    arm = (a1 - a0) - 0.3
    r = arm / 2
    cx = (a0 + a1) / 2
    left, left_pool, left_hive = bee_pit(a0, a1, top, water, -1)
    right, right_pool, right_hive = bee_pit(b0, b1, top, water, 1)
    blocks = [FLOOR, ground(top, a1, b0)] + left + right

    def path(extra):
        rr = r + clear + extra
        arch = [(cx + rr * math.cos(math.radians(t)), top + rr * math.sin(math.radians(t))) for t in range(170, 9, -20)]
        y = top + 0.12
        return [(a0 - 0.35 - extra, y)] + arch + [(a1 + 0.35, y), (b1 + 0.3 + extra, y)]
    dogs = [(cx, top + r + clear + dog_h), ((b0 + b1) / 2, top + dog_h)]
    return {"idea": idea, "dogs": dogs, "hives": swarm_of([left_hive, right_hive]), "blocks": blocks,
            "water": [left_pool, right_pool], "elements": [elements.spinner(cx, top - 0.1, arm, speed)],
            "par": path(0), "hint": path(0.1)}


@idea
def fan_box(idea, top, dog_x, lx, hives, stream=2.0, reach=5.5, wind=6.0, roof_h=3.4, right=0.3, water=1.4):
    """A fan in the cliff blows along the ledge at the dog and on into killing water: a line in the
    stream is blown with it, so the box over the dog stands with its weight above the stream, its
    near side in front of the fan's mouth."""
    mouth = -4.0
    y_mouth = top + stream / 2

    def box(g):
        return poly((mouth + 0.2, top + 0.12), (mouth + 0.2, top + roof_h + g), (dog_x + right + 1.2 + g, top + roof_h + g),
                    (dog_x + right + 1.2 + g, top + 0.12))
    return {"idea": idea, "dogs": [(dog_x, on(top))], "hives": hives,
            "blocks": [FLOOR, ground(top, -EDGE, lx), roof(top + stream + 0.05, -EDGE, mouth, 2.0)],
            "water": [((lx + EDGE) / 2, FLOOR_TOP + water / 2, EDGE - lx, water, True)],
            "elements": [elements.fan(mouth, y_mouth, -90, reach, stream, wind)],
            "par": box(0), "hint": box(0.1)}



@idea
def pad_mat(idea, px, top, hives, tilt=-20.0, pad_w=1.6, drop=2.6, edge=0.2, speed=9.0, room=1.1, water=1.2):
    """A bouncy pad on a ledge under the falling dog, tilted to throw it into killing water below
    the ledge; whatever lands on the pad goes too, a loop round the dog with it: the line laid on
    the pad deadens it (a body set down on it rests), and the same stroke boxes the dog in above."""
    r = math.radians(tilt)
    up = (-math.sin(r), math.cos(r))
    along = (math.cos(r), math.sin(r))
    py = top + 0.2 + abs(math.sin(r)) * pad_w / 2 - 0.05
    face = (px + up[0] * 0.2, py + up[1] * 0.2)
    dog = (px, face[1] + drop)

    def box(g):
        # Along the pad from its high end to its low one, down onto the ledge, up, over the dog and
        # down behind the pad's high end.
        half = pad_w / 2 - 0.05
        a = (face[0] - along[0] * half + up[0] * 0.14, face[1] - along[1] * half + up[1] * 0.14)
        b = (face[0] + along[0] * half + up[0] * 0.14, face[1] + along[1] * half + up[1] * 0.14)
        wall = px + pad_w / 2 + room + g
        back = px - pad_w / 2 - 0.2 - g
        roof = dog[1] + 0.75 + g
        return poly(a, b, (wall, top + 0.12), (wall, roof), (back, roof), (back, top + 0.12))
    return {"idea": idea, "dogs": [dog], "hives": hives,
            "blocks": [FLOOR, ground(top, -EDGE, edge)],
            "water": [((edge + EDGE) / 2, FLOOR_TOP + water / 2, EDGE - edge, water, True)],
            "elements": [elements.bounce_pad(px, py, pad_w, speed, tilt)],
            "par": box(0), "hint": box(0.1)}



@idea
def ride_cap(idea, x, y, run, hives, w=1.4, speed=1.5, pause=0.5, water=1.2, half=0.58, legs=0.9, ledges=(), ramp=0.6, post=0.3):
    """The dog rides a narrow platform to and fro over killing water; round, it rolls back as the
    platform sets off and drops in: a cap with its feet on the platform holds it and shields it,
    where a loop rolls off as the dog does and a wider arch finds no footing."""
    top = y + 0.15
    # A post under the middle of the run knocks off what hangs below the platform.
    blocks = [FLOOR, ground(y - 0.15 - post, x + run / 2 - 0.25, x + run / 2 + 0.25)] + [ground(t, a, b) for t, a, b in ledges]
    return {"idea": idea, "dogs": [(x, on(top))], "hives": hives, "blocks": blocks,
            "water": [(0, FLOOR_TOP + water / 2, 2 * EDGE, water, True)],
            "elements": [elements.moving_platform(x, y, [(run, 0)], w, 0.3, speed, pause, ramp=ramp)],
            "par": dome(x, top, half, legs), "hint": dome(x, top, half + 0.04, legs + 0.1)}



@idea
def seesaw_table(idea, hives, island=2.0, top=-4.5, dog_x=-1.1, crate=(1.2, -1.0, 3.0), roof=-2.2, w=3.0, tilt=25.0,
                 water=1.3):
    """A seesaw on an island in killing water, the dog on one arm and a crate waiting above the
    other: the crate slams its arm down and the dog's arm flings the dog, or a loop or an arch
    round it, into the water. A table over the whole seesaw, standing on the island, takes the
    crate and roofs the dog; one that stands on the plank is flung with it."""
    pivot = top + 0.93
    cx, cy, mass = crate

    def table(g):
        return poly((-island + 0.2 - g, top + 0.12), (-island + 0.2 - g, roof + g), (island - 0.2 + g, roof + g),
                    (island - 0.2 + g, top + 0.12))
    return {"idea": idea, "dogs": [(dog_x, pivot + 0.625)], "hives": hives,
            "blocks": [FLOOR, ground(top, -island, island)],
            "water": [((-EDGE - island) / 2, FLOOR_TOP + water / 2, EDGE - island, water, True),
                      ((EDGE + island) / 2, FLOOR_TOP + water / 2, EDGE - island, water, True)],
            "props": [("crate", cx, cy, 0.7, 0.7, 0, mass, "held")],
            "elements": [elements.seesaw(0, pivot, w, tilt)],
            "par": table(0), "hint": table(0.08)}


# ---- the levels
# The first twelve teach one idea each (marked tutorial: a new player may win them with a rough
# stroke, they are there to show the idea). From level 13 on, the ideas a rough stroke cannot
# answer come round again and again, harder each time (see `swarm` and `rising_tightness`): more
# bees per hive, sooner after each other, fast ones, longer countdowns and less ink to spare.

RIDGE = ((-0.4, -3.4), (2.0, -5.0), (-4.7, -4.4))
SLOPE = (-4.7, -1.6, -1.2, -3.6)
SKY = [(2.8, 4.0), (-3.0, 3.0), (0.0, 5.5)]

TUTORIALS = [
    open_dome("Draw a dome over the dog before the bees come", [(0, on(FLOOR_TOP))], [(2.6, 4.5, 3, 1.0)]),
    lid("The bees live in the pit: put a lid on it", 0, 2.4, -3.0, [(0, -5.3, 3, 1.0)]),
    lid("Bridge the spiked gap: the dog lands on it and the bees stay under it", 0.3, 2.8, -2.5,
        [(0.3, -4.3, 3, 1.0)], spikes=[(0.3, FLOOR_TOP + 0.2, 2.8, 0)], kind="bridge"),
    shelf_ring("Bees from below: a ring round the dog and its ledge", 0, -2.0, 1.2, [(-3.6, -4.0, 3, 1.0)], 1.0, 1.2),
    gap_ring("The dog will fall: catch it in a ring that rests on both edges", 0, 1.8, -3.0,
             [(2.8, 4.0, 3, 1.0)], 1.1, 1.3),
    pillar("The dog is on a pillar: a dome knocks it off, so pitch a tent from ledge to ledge", 0.3, -2.0,
           (-4.0, -3.1), (-4.0, 3.7), [(-4.1, -1.0, 3, 1.0), (4.1, -1.4, 3, 1.0)]),
    cave_wall("A low cave: the bees come in from the side, so wall them out", -5.02, 1.5, -0.5,
              [(3.8, -5.35, 3, 1.0)], 0.5),
    cave_wall("The hive is in the cave with the dog: a wall between them", -5.02, EDGE, -2.5,
              [(3.9, -5.45, 3, 1.0)], 0.8, kind="cave_hive"),
    tunnel("A low tunnel with bees at both ends: a cup under the dog", -4.7, 0.0,
           [(-3.8, -5.35, 3, 1.0), (2.2, -5.35, 3, 1.0)]),
    rolling_ball("A ball will roll down at the dog: a dome with a stop in front", SLOPE, -3.6, 1.1, 0.4,
                 [(2.6, -4.5, 3, 1.0), (2.0, 4.0, 2, 1.0)]),
    lean_to("Lean the roof on the crate", -0.8, 1.0, 1.8, 0.3, [(2.8, -5.0, 3, 1.0), (1.0, 4.0, 2, 1.0)]),
    patch("A hole in the rock roof: patch it", -5.02, 0.6, 0.0, 1.0, 0.0, [(0.0, 3.0, 3, 1.0), (-3.0, 4.0, 2, 1.0)]),
]
TUTORIALS = [dict(t, tutorial=True) for t in TUTORIALS]


def swarm(places, d):
    """Hives at `places` for a level of difficulty d (0 to 1): 3 bees each at first, 5 at the end,
    released every 1.0 s down to 0.7 s; from d 0.4 every other hive sends fast bees, from 0.75
    all of them."""
    n = 3 + round(2 * d)
    rate = round(1.0 - 0.35 * d, 2)
    return [(x, y, n, rate, (d > 0.4 and i % 2 == 0) or d > 0.75) for i, (x, y) in enumerate(places)]


def flip(level, v):
    return mirror(level) if v % 2 else level


# Each builds the level of its idea for difficulty d and variant v (placement, hives, mirror).
def ring_water(d, v):
    w = (2.2, 2.6, 2.4)[v % 3]
    return flip(gap_ring("Killing water under the dog: a ring that rests on both edges", 0.3 - 0.3 * (v % 3), w,
                         -3.0, swarm(SKY[:1 + v % 2], d), w / 2 + 0.3, w / 2 + 0.45, kill="water",
                         kind="ring_water"), v)


def ring_low(d, v):
    return flip(gap_ring("Bees come in below the edges: the ring closes under the dog too", 0.3, 2.4, -3.0,
                         swarm([(-3.6, -1.8 + 0.4 * (v % 2))], d), 1.5, 1.65, kill="water", kind="ring_low"), v)


def ring_crate(d, v):
    return flip(gap_ring("A crate drops when you let go: the ring must bear it too", 0.3, 2.4, -3.0,
                         swarm(SKY[v % 2:1 + v % 2], d), 1.5, 1.65, kill="water",
                         props=[("crate", 0.4 - 0.2 * (v % 2), 1.2, 0.8, 0.8, 0, 2.0, "held")], kind="ring_crate"), v)


def ring_ball(d, v):
    return flip(gap_ring("A ball drops on the dog: the ring must bear it", 0.0, 2.4, -3.0,
                         swarm(SKY[1 - v % 2:2 - v % 2], d), 1.5, 1.65, kill="water",
                         props=[("ball", 0.3, 1.4, 0.35, 0.6, "held")], kind="ring_ball"), v)


def ring_high(d, v):
    return flip(gap_ring("The dog is high above the water: a big ring", 0.3, 3.0, -3.0,
                         swarm(SKY[:2], d), 1.8, 1.95, dog_h=1.9, kill="water", kind="ring_high"), v)


def ring_spikes(d, v):
    return flip(gap_ring("Spikes below, bees from both sides: a ring with no gap", 0.3, 2.6, -3.0,
                         swarm([(-3.0, 4.0), (3.2, 3.0)], d), 1.6, 1.75, kind="ring_spikes"), v)


def ring_pair(d, v):
    return flip(pair_ring("Two dogs above the water: one ring round both", 0.0, 2.9, -3.0,
                          swarm(SKY[:1 + v % 2], d), 1.6, pad=0.9, kind="ring_pair"), v)


def bridge_water(d, v):
    w = 3.8
    return flip(lid("Bees below the bridge, water below them: bridge from edge to edge", 0.0, w, -2.5,
                    swarm([(1.0 - 0.3 * (v % 2), -4.0)], d), water=[(0.0, FLOOR_TOP + 0.9, w, 1.8, True)],
                    par_pad=0.35, hint_pad=0.7, kind="bridge_water"), v)


def pits_two(d, v):
    holes = ([(-3.0, -1.0), (1.0, 3.0)], [(-4.0, -2.4), (1.6, 3.6)])[v % 2]
    top = (-3.0, -2.5)[v % 2]
    return flip(pits("Two dogs, two pits, one lid", top, holes,
                     swarm([((a + b) / 2, -5.3) for a, b in holes], d), par_pad=0.25, kind="pits_two"), v)


def pits_three(d, v):
    return pits("Three dogs, three pits, one long lid", -3.0, [(-3.6, -2.2), (-0.7, 0.7), (2.2, 3.6)],
                swarm([(-2.9, -5.3), (0, -5.3), (2.9, -5.3)], d), par_pad=0.25, hint_pad=0.7, kind="pits_three")


def shelf_water(d, v):
    sx, st = ((0.0, -1.5), (1.5, -0.5))[v % 2]
    return flip(flooded(shelf_ring("A ledge over water, bees from both sides: a ring round dog and ledge", sx, st, 1.0,
                                   swarm([(-3.5, -3.0), (3.5, -3.5)], d), 0.9, 1.2, kind="shelf_water")), v)


def shelf_sides(d, v):
    return flip(shelf_ring("Two hives low on either side of the ledge", 1.0, -1.0, 1.0,
                           swarm([(-3.5, -3.0), (3.5, -3.5)], d), 0.9, 1.2, kind="shelf_sides"), v)


def ridge_steep(d, v):
    return ridge("The dog will roll down into the spikes: chock it, and roof it", (-0.2, -3.0), (1.8, -5.0),
                 (-4.7, -4.6), swarm([(-3.5, 1.0 + 0.5 * (v % 2)), (3.8, -3.5)], d), 0.8, kind="ridge")


def ridge_water(d, v):
    # A gentle slope, and a hint whose feet start and end in the rock: the chock must stand within
    # a few tenths of the dog, so the hint stands a little uphill of the snuggest place.
    return flip(flooded(ridge("The ridge runs down into water: chock the dog and roof it", (0.0, -3.2), (3.0, -5.0),
                              (-4.7, -4.6), swarm([(-3.5, 1.0), (3.8, -3.5)], min(d, 0.45)), 0.8,
                              hint_grow=0.05, reach=0.3, uphill=0.125, sink=0.3, kind="ridge_water")), v)


def ridge_ice(d, v):
    return flip(ridge("The slope is ice: the chock must rest on both sides of the ridge", (-0.2, -3.0), (1.8, -5.0),
                      (-4.7, -4.6), swarm([(-3.5, 1.0), (3.8, -3.5)], d), 0.8, r=0.7, lift=0.3, icy=True,
                      reach=0.6, uphill=0.1, kind="ridge_ice"), v)


def ring_wide(d, v):
    return flip(gap_ring("A wide gap, bees from below and above: a wide ring", 0.2, 3.4, -3.0,
                         swarm([(-3.8, -2.0), (2.8, 4.0)], d), 2.0, 2.15, dog_h=2.2, kill="water", kind="ring_wide"), v)


def twin_gaps(d, v):
    return flip(twin_rings("Two dogs above two gaps: one line, a ring round each", 2.9, -3.0, swarm(SKY[:1 + v % 2], d),
                           1.7, kind="twin_gaps"), v)


def ridge_crate(d, v):
    lvl = ridge("A crate drops on the ridge: the roof must bear it", (-0.2, -3.0), (1.8, -5.0), (-4.7, -4.6),
                swarm([(-3.5, 1.0), (3.8, -3.5)], d), 0.8, kind="ridge_crate")
    x, y = lvl["dogs"][0]
    lvl["props"] = [("crate", x - 0.1, y + 2.0, 0.7, 0.7, 0, 1.5, "held")]
    return flip(lvl, v)


def bees(d):
    """(count, rate, fast) of one hive at difficulty d, as `swarm` gives them (a first hive)."""
    return swarm([(0, 0)], d)[0][2:]


def portal_drop(d, v):
    exits = [(-3.2, 3.0), (-3.4, 1.0), (3.3, 2.0)]
    sky = [SKY[:1], SKY[:2], [(-3.0, 4.0), (3.0, 3.0)]][v % 3]
    return flip(portal_gap("The pit holds a portal, and its other end hangs over spikes: a ring on both edges",
                           0.3, 2.4 + 0.1 * (v % 3), -3.0, swarm(sky, d), 1.5 + 0.05 * (v % 3), 1.65 + 0.05 * (v % 3),
                           exit_at=exits[v % 3], kind="portal_drop"), v)


def crate_cushion(d, v):
    return crate_lid("The crate breaks if the dog lands on it: lay the line on the crate first", -0.6 + 1.2 * (v % 2),
                     2.6, -3.0, bees(d), side=1 - 2 * (v % 2), kind="crate_cushion")


def crate_pair(d, v):
    holes = ([(-3.0, -1.2), (1.0, 2.8)], [(-3.6, -1.8), (1.4, 3.4)])[v % 2]
    return flip(crate_pits("Two breakable lids and a dog above each: one line along both crates", (-3.0, -2.6)[v % 2],
                           holes, swarm([(-2.1, -4.4), (1.9, -4.4)] if v % 2 == 0 else [(-2.7, -4.2), (2.4, -4.2)], d),
                           kind="crate_pair"), v)


def trapdoor(d, v):
    w, step, hive = ((3.2, 1.4, -0.45), (3.1, 1.3, -0.4), (3.1, 1.2, -0.45))[v % 3]
    return flip(trap_floor("The dog stands on a trapdoor: the floor goes under it, from step to step", 0.3, w, -2.6,
                           swarm([(hive, -5.4)], d), step=step, water=1.3, kind="trapdoor"), v)


def spinner_arch(d, v, speed=60):
    return flip(spin_lid("A spinner turns over the pit when you let go: arch the lid over its reach", -0.6, 2.8, -3.0,
                         bees(d), speed=speed, kind="spinner_arch"), v)


def spinner_pair(d, v, speed=60):
    return flip(spin_pits("Two pits, a spinner in one: one line arches over it and lies across the other", -3.0,
                          (-3.0, -0.4), (1.2, 3.0), lambda places: swarm(places, d), speed=speed,
                          kind="spinner_pair"), v)


def fan_ledge(d, v):
    dog_x, lx, places = ((-1.2, 1.2, [(3.0, 3.0)]), (-1.4, 1.0, [(3.0, 3.0), (-1.8, 3.8)]),
                         (-1.0, 1.4, [(3.2, 2.0), (-1.6, 3.6)]))[v % 3]
    return flip(fan_box("A fan blows the dog off the ledge: a box over it that stands out of the wind", -3.0, dog_x, lx,
                        swarm(places, d), kind="fan_ledge"), v)



def pad_box(d, v):
    places = ([(-3.0, 3.0), (2.8, 2.0)], [(-3.2, 3.4), (2.8, 2.2), (3.4, -2.4)])[v % 2]
    return flip(pad_mat("A bouncy pad would throw the dog into the water: lay the line on the pad and box the dog in",
                        -2.3, -4.4, swarm(places, d), tilt=-25, speed=11, pad_w=3.6, room=0.5, kind="pad_box"), v)


def platform_cap(d, v):
    places = ([(-3.0, 3.0), (2.8, 2.0)], [(-3.2, 3.4), (3.0, 2.6), (-3.6, -2.2)])[v % 2]
    lvl = ride_cap("The platform sets off and the dog rolls off it: a cap with its feet on the platform", -1.8, -3.0,
                   3.6, swarm(places, d), w=1.6, post=0.4, kind="platform_cap")
    if v % 2:
        x, y = lvl["dogs"][0]
        lvl = dict(lvl, idea="A crate drops on the dog as the platform sets off: a cap that takes the blow and rides on",
                   props=[("crate", x + 0.1, y + 2.4, 0.6, 0.6, 0, 1.0, "held")])
    return flip(lvl, v)


def seesaw_fling(d, v):
    places = ([(-3.0, 3.0), (2.8, 2.0)], [(-3.2, 3.4), (3.0, 2.6), (-3.6, -1.6)])[v % 2]
    crate = ((1.2, -1.0, 3.0), (1.25, -0.6, 4.0))[v % 2]
    return flip(seesaw_table("A crate will slam the seesaw and fling the dog: a table over it, on the island", swarm(places, d),
                             crate=crate, kind="seesaw_fling"), v)

# Levels where an idea of the cycle gives way to one of the later elements: the first of each
# teaches it, the next ones combine it with the others, harder each time. (level number: build)
ELEMENT_LEVELS = {31: portal_drop, 36: crate_cushion, 41: trapdoor, 42: spinner_arch, 54: crate_pair,
                  59: trapdoor, 60: spinner_pair, 67: portal_drop, 72: crate_pair, 77: trapdoor,
                  78: spinner_pair, 85: portal_drop, 90: crate_cushion, 95: trapdoor, 96: spinner_pair,
                  49: fan_ledge, 64: fan_ledge, 82: fan_ledge, 43: pad_box, 79: pad_box, 47: platform_cap, 83: platform_cap,
                  62: seesaw_fling, 98: seesaw_fling}

IDEAS = [ring_water, pits_two, ridge_steep, shelf_water, bridge_water, ring_low, shelf_sides, ring_crate,
         ridge_water, pits_three, ring_high, ring_spikes, ring_pair, ring_ball, ridge_ice, ring_wide,
         twin_gaps, ridge_crate]
HARDEST = 0.9  # the last level's difficulty


def rising(count):
    """`count` levels cycling through the ideas, each time a variant further on and harder."""
    out = []
    for i in range(count):
        d = HARDEST * i / (count - 1)
        build = IDEAS[i % len(IDEAS)]
        variant = i // len(IDEAS)
        number = len(TUTORIALS) + i + 1
        if number in ELEMENT_LEVELS:
            build = ELEMENT_LEVELS[number]
            variant = sorted(n for n, b in ELEMENT_LEVELS.items() if b is build).index(number)
        lvl = build(d, variant)
        lvl["countdown"] = 10 + round(5 * d)
        out.append(lvl)
    return out


LEVELS = TUTORIALS + rising(100 - len(TUTORIALS))


def rising_tightness(levels, first=2.0, last=0.1):
    """Ink to spare beyond three times the par path, from `first` on the first level down to `last` on
    the last, unless a level sets its own."""
    n = len(levels)
    return [dict(lvl, slack=lvl.get("slack", round(first + (last - first) * i / (n - 1), 2)))
            for i, lvl in enumerate(levels)]


LEVELS = rising_tightness(LEVELS)
