"""Writers for the level elements beyond ground, hazards and plain props: each returns one level node
(a template from content/templates/elements/ with its overrides) for a level's "elements" list.
Units are world units and degrees; an angle turns the element counter-clockwise. `mirror(node)` gives
any node seen in a mirror (x negated, angles and turns reversed)."""
import math


def rounded(v):
    return [round(float(c), 3) for c in v]


def _node(template, x, y, angle=0, overrides=(), components=()):
    node = {"template": "elements/" + template,
            "transform": {"position": rounded([x, y]), "rotation": round(float(angle), 3)}}
    if overrides:
        node["overrides"] = list(overrides)
    if components:
        node["components"] = list(components)
    return node


def _visual(w, h):
    return {"path": "Visual", "type": "Engine.Transform", "scale": rounded([w, h, 1])}


def ice(x, y, w, h, angle=0):
    """A block of ice centred at (x, y): almost no friction, so crates, the line and sliding dogs
    glide on it and a gentle slope of it holds nothing."""
    return _node("ice", x, y, angle, [{"type": "Engine.BoxCollider2D", "size": rounded([w, h])}, _visual(w, h)])


def bounce_pad(x, y, w=1.0, speed=9.0, angle=0):
    """A pad 0.4 high centred at (x, y) (its top face at y + 0.2): a dog, prop or line landing on its
    top is thrown back along the pad's up axis at `speed`, however fast it fell; one set down on it
    slower than 2.2 units per second (the line drawn on it) rests there and deadens the pad."""
    return _node("bounce_pad", x, y, angle, [
        {"type": "Engine.BoxCollider2D", "size": rounded([w, 0.4])},
        {"type": "Game.BouncePad", "_launchSpeed": round(float(speed), 3)},
        {"path": "Spring", "type": "Engine.Transform", "scale": rounded([w, 1.07, 1])},
        {"path": "Base", "type": "Engine.Transform", "scale": rounded([w, 0.4, 1])}])


def breakable_crate(x, y, w=0.8, h=0.8, angle=0, mass=2.0, strength=4.0, held=False):
    """A crate that breaks when a contact's impact (reduced mass times closing speed) reaches
    `strength`: the 2 kg crate landing at 2 m/s or more, a dog (1 kg) falling 2.5 m onto it, the
    line (1.5 kg) dropped 1.5 m onto it; never a bee. Broken, it is gone: the line and bees pass.
    `held`: it waits in the air like the dog until the line is released."""
    return _node("crate_breakable", x, y, angle, [
        {"type": "Engine.Rigidbody2D", "mass": round(float(mass), 3)},
        {"type": "Engine.BoxCollider2D", "size": rounded([w, h])},
        {"type": "Game.BreakableCrate", "_breakImpulse": round(float(strength), 3)},
        _visual(w, h)], [{"type": "Game.HeldProp"}] if held else ())


def moving_platform(x, y, path, w=2.0, h=0.3, speed=1.0, pause=0.5, delay=0.0, loop=False, ramp=0.0):
    """A platform centred at (x, y) that, once the line is released and after `delay` seconds,
    runs through `path` (points relative to its start) at `speed`, waiting `pause` at each end
    (taking `ramp` seconds to speed up from rest and as long to slow down into an end);
    back and forth, or with `loop` straight back to the start and round again. It carries crates
    and the line; a dog, being round, rolls back as it starts. Bees and the line see it as solid."""
    return _node("moving_platform", x, y, 0, [
        {"type": "Engine.BoxCollider2D", "size": rounded([w, h])},
        {"type": "Game.MovingPlatform", "_path": [rounded(p) for p in path], "_speed": round(float(speed), 3),
         "_pause": round(float(pause), 3), "_delay": round(float(delay), 3), "_ramp": round(float(ramp), 3),
         "_mode": "Loop" if loop else "PingPong"},
        _visual(w, h * 4)])


def fan(x, y, angle=0, length=3.0, width=1.0, wind=6.0, grip=15.0):
    """A fan whose mouth is at (x, y) (the housing, 1 wide and 0.5 deep, lies behind it), blowing
    along its up axis (angle 0: up, 90: left, -90: right) once the line is released, over a stream
    `length` long and `width` wide. Dogs, props, the line and bees whose centre is in the stream are
    drawn toward the `wind` speed at `grip` per second (fading to 30 % at the far end); a dog rises
    and bobs near the top of an upward stream; bees drift downwind and a wind well above their speed
    holds them back. Anything behind ground or the line, seen from the mouth, is sheltered."""
    return _node("fan", x, y, angle, [
        {"type": "Engine.BoxCollider2D", "size": rounded([width, 0.5])},
        {"path": "Housing", "type": "Engine.Transform", "scale": rounded([width, 1, 1])},
        {"type": "Game.Fan", "_length": round(float(length), 3), "_width": round(float(width), 3),
         "_windSpeed": round(float(wind), 3), "_grip": round(float(grip), 3)},
        {"path": "Stream", "type": "Engine.Transform", "position": rounded([0, length / 2]),
         "scale": rounded([width, length / 2, 1])}])


def portals(a, b, angle_a=0, angle_b=0):
    """A pair of portals with mouths at a and b ((x, y) each), facing along their up axes (angle 0:
    up). A dog, prop or bee entering one mouth leaves the other 0.9 out along its facing, its speed
    kept and its motion turned with the portals (into a portal facing up, out of one facing right:
    moving right). The drawn line does not pass, and may be drawn across a mouth."""
    node = _node("portals", 0, 0)
    node["overrides"] = [
        {"path": "A", "type": "Engine.Transform", "position": rounded(a), "rotation": round(float(angle_a), 3)},
        {"path": "B", "type": "Engine.Transform", "position": rounded(b), "rotation": round(float(angle_b), 3)}]
    return node


def seesaw(x, y, w=3.0, tilt=25.0):
    """A plank `w` long balanced on a fulcrum, pivoting at (x, y); the fulcrum's foot is 0.93 below
    the pivot (on a floor whose top is at `top`, put y = top + 0.93). It tips up to `tilt` degrees
    either way: a dog dropped on one end sends the other up."""
    return _node("seesaw", x, y, 0, [
        {"path": "Plank", "type": "Engine.BoxCollider2D", "size": rounded([w, 0.25])},
        {"path": "Plank", "type": "Engine.HingeJoint2D", "lowerAngle": -abs(tilt), "upperAngle": abs(tilt)},
        {"path": "Plank/Visual", "type": "Engine.Transform", "scale": rounded([w, 1, 1])}])


def hinged_plank(x, y, w=3.0, angle=0, lower=-90.0, upper=0.0):
    """A plank `w` long hinged at (x, y) by one end, lying from there along `angle`; it waits like the
    dog until the line is released, then turns about the hinge within [lower, upper] degrees of its
    start (negative: clockwise). With the defaults it is a trapdoor that drops what stands on it unless
    something holds its free end up."""
    r = math.radians(angle)
    cx, cy = x + math.cos(r) * w / 2, y + math.sin(r) * w / 2
    return _node("hinged_plank", cx, cy, angle, [
        {"type": "Engine.BoxCollider2D", "size": rounded([w, 0.25])},
        {"type": "Engine.HingeJoint2D", "anchor": rounded([-w / 2, 0]), "lowerAngle": round(float(min(lower, upper)), 3),
         "upperAngle": round(float(max(lower, upper)), 3)},
        _visual(w, 1),
        {"path": "Pin", "type": "Engine.Transform", "position": rounded([-w / 2, 0])}])


def spinner(x, y, w=2.4, speed=90.0, angle=0):
    """A bar `w` long turning about its middle at (x, y) at `speed` degrees per second (positive:
    counter-clockwise) once the line is released, strong enough to sweep dogs, props and the line."""
    return _node("spinner", x, y, angle, [
        {"type": "Engine.BoxCollider2D", "size": rounded([w, 0.2])},
        {"type": "Engine.HingeJoint2D", "motorSpeed": round(float(speed), 3)},
        _visual(w, 0.8)])


def _mirror_fields(override):
    o = dict(override)
    if "position" in o:
        o["position"] = [-o["position"][0]] + list(o["position"][1:])
    if "rotation" in o:
        o["rotation"] = -o["rotation"]
    if "anchor" in o:
        o["anchor"] = [-o["anchor"][0], o["anchor"][1]]
    if "lowerAngle" in o or "upperAngle" in o:
        lower, upper = o.get("lowerAngle", 0), o.get("upperAngle", 0)
        o["lowerAngle"], o["upperAngle"] = -upper, -lower
    if "motorSpeed" in o:
        o["motorSpeed"] = -o["motorSpeed"]
    if "_path" in o:
        o["_path"] = [[-p[0], p[1]] for p in o["_path"]]
    return o


def mirror(node):
    """The node seen in a mirror: positions' x negated, rotations, hinge limits and motors reversed,
    paths flipped. Works on every node these writers make."""
    m = dict(node)
    if "transform" in m:
        m["transform"] = _mirror_fields(m["transform"])
    if "overrides" in m:
        m["overrides"] = [_mirror_fields(o) for o in m["overrides"]]
    return m
