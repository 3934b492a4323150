#!/usr/bin/env python3
"""Lays out the work missions as mission resources: the road to clear (25), the cargo runs
(5, 15) and the tows (1, 20) (M<n>-prefab.json next to this file), and the burst effect of
the breakable objects (fx/Burst.json).

Everything stands on the island's ground, asked of course_ground (built with the tests):

    python3 generate_work.py --ground BUILD/course_ground

The lines follow the island's roads (their centre lines, smoothed as the island smooths
them), so a course stays on its road when the island's data moves it.
"""
import argparse
import json
import math
import os

import generate_courses as courses
from generate_courses import G, obj, look, trigger_box, ground_point, heading, ahead, r3, end_gate, beacon

HERE = os.path.dirname(os.path.abspath(__file__))
ISLAND = os.path.join(HERE, "..", "..", "world", "island.json")

WOOD = [0.55, 0.36, 0.18, 1.0]
WOOD_DARK = [0.38, 0.24, 0.12, 1.0]
HAY = [0.86, 0.74, 0.34, 1.0]
DRUM_BLUE = [0.12, 0.3, 0.62, 1.0]
STRIPE_RED = [0.85, 0.12, 0.1, 1.0]
STRIPE_WHITE = [0.95, 0.95, 0.92, 1.0]
TYRE = [0.1, 0.1, 0.11, 1.0]
BOX_CARD = [0.72, 0.58, 0.38, 1.0]


# ---- roads ------------------------------------------------------------------------------

def catmull_rom(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t

    def axis(a, b, c, d):
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3)

    return (axis(p0[0], p1[0], p2[0], p3[0]), axis(p0[1], p1[1], p2[1], p3[1]))


def road_line(name, step=2.0):
    """The centre line of a road of the island, as the island's generator smooths it."""
    with open(ISLAND) as f:
        island = json.load(f)
    road = next(r for r in island["roads"] if r["name"] == name)
    pts = [tuple(p) for p in road["points"]]
    n = len(pts)
    at = lambda i: pts[max(0, min(n - 1, i))]
    fine = []
    for s in range(n - 1):
        for k in range(24):
            fine.append(catmull_rom(at(s - 1), at(s), at(s + 1), at(s + 2), k / 24))
    fine.append(pts[-1])
    out = [fine[0]]
    for p in fine[1:]:
        if math.dist(out[-1], p) >= step:
            out.append(p)
    return out


def nearest_index(line, p):
    return min(range(len(line)), key=lambda i: math.dist(line[i], p))


def line_from(line, p, forward_yaw):
    """The road from the point nearest p on, in the direction closest to forward_yaw."""
    i = nearest_index(line, p)
    j = min(i + 1, len(line) - 1)
    yaw = heading(line[i], line[j]) if j != i else forward_yaw
    ahead_of = abs((yaw - forward_yaw + 180) % 360 - 180) < 90
    return line[i:] if ahead_of else list(reversed(line[:i + 1]))


def walk(line, distance):
    """The point `distance` metres along a polyline and its heading."""
    return courses.along(line, distance)


# ---- breakable objects (25) -----------------------------------------------------------

def part(name, primitive, position, scale, color, rotation=None):
    o = obj(name, position, scale=scale, components=[look(primitive, color)])
    if rotation:
        o["rotation"] = rotation
    return o


# Each object: its parts placed from its own centre (the ground at -height/2), and the size
# of its body.

def crate_stack():
    return [part("Crate0", "box", (0, -0.5, 0), (1.2, 1.2, 1.2), WOOD),
            part("Crate1", "box", (0.1, 0.6, 0.05), (1.0, 1.0, 1.0), WOOD_DARK)], (1.3, 2.2, 1.3)


def barrier():
    parts = [part("Leg0", "box", (-1.3, 0, 0), (0.15, 1.2, 0.6), WOOD_DARK), part("Leg1", "box", (1.3, 0, 0), (0.15, 1.2, 0.6), WOOD_DARK)]
    for k in range(5):
        parts.append(part(f"Stripe{k}", "box", (-1.2 + k * 0.6, 0.3, 0), (0.6, 0.35, 0.12), STRIPE_RED if k % 2 == 0 else STRIPE_WHITE))
    return parts, (3.0, 1.2, 0.7)


def hay_bale():
    return [part("Bale", "cylinder", (0, 0, 0), (1.5, 0.65, 1.5), HAY, rotation=[0, 0, 90])], (1.3, 1.5, 1.5)


def drums():
    return [part("Drum0", "cylinder", (-0.45, -0.55, 0), (0.8, 0.55, 0.8), DRUM_BLUE),
            part("Drum1", "cylinder", (0.45, -0.55, 0.1), (0.8, 0.55, 0.8), DRUM_BLUE),
            part("Drum2", "cylinder", (0.0, 0.55, 0.05), (0.8, 0.55, 0.8), STRIPE_RED)], (1.7, 2.2, 0.9)


def tyres():
    return [part(f"Tyre{k}", "cylinder", (0, -0.5 + k * 0.32, 0), (1.1, 0.16, 1.1), TYRE) for k in range(4)], (1.1, 1.3, 1.1)


def boxes():
    return [part("Box0", "box", (-0.4, -0.3, 0), (0.8, 0.8, 0.8), BOX_CARD), part("Box1", "box", (0.45, -0.35, 0.1), (0.7, 0.7, 0.7), BOX_CARD),
            part("Box2", "box", (0.0, 0.4, 0.0), (0.7, 0.6, 0.7), BOX_CARD)], (1.6, 1.4, 1.0)


BREAKABLES = [crate_stack, barrier, hay_bale, drums, tyres, boxes, barrier, crate_stack, hay_bale]


def breakable(index, centre, yaw):
    """A loose object with a trigger a little larger than itself: the truck's first touch counts."""
    parts, size = BREAKABLES[index % len(BREAKABLES)]()
    w, h, d = size
    x, z = centre
    return obj(f"Thing{index + 1}", (x, G.at(x, z) + h / 2 + 0.02, z), yaw, components=[
        {"type": "Rigidbody", "mass": 45.0},
        {"type": "BoxCollider", "size": r3((w, h, d))},
        trigger_box((w + 0.6, h + 0.4, d + 0.6), (0, 0, 0)),
        {"type": "DemolitionOne", "balloonExplode": "mission/fx/Burst"},
        {"type": "AudioSource", "clip": "sfx/crash", "playOnAwake": False, "spatialBlend": 0.6}],
        children=parts)


def burst_effect():
    chips = {"type": "ParticleSystem", "emissionRate": 0, "maxParticles": 80, "startLifetime": 1.4, "startSpeed": 6.0,
             "startSize": 0.55, "endSizeFactor": 0.5, "startColor": [0.55, 0.36, 0.18, 1], "endColor": [0.4, 0.26, 0.12, 0.0],
             "sphereShape": True, "looping": False, "duration": 0.1, "gravityModifier": 1.0, "randomSeed": 7}
    dust = {"type": "ParticleSystem", "emissionRate": 0, "maxParticles": 30, "startLifetime": 1.8, "startSpeed": 2.0,
            "startSize": 1.8, "endSizeFactor": 2.5, "startColor": [0.8, 0.72, 0.6, 0.7], "endColor": [0.8, 0.72, 0.6, 0.0],
            "sphereShape": True, "looping": False, "duration": 0.1, "gravityModifier": 0.05, "randomSeed": 11}
    return {"name": "Burst", "components": [chips], "children": [obj("Dust", components=[dust])]}


def demolition(number, road, count, spacing, first_after, end_after):
    start, yaw = start_of(number)
    line = line_from(road_line(road), start, yaw)
    things = []
    for i in range(count):
        c, y = walk(line, first_after + i * spacing)
        things.append(breakable(i, ahead(c, y, 0, (-1.5, 1.5, 0.0)[i % 3]), y))
    end, end_yaw = walk(line, first_after + (count - 1) * spacing + end_after)
    referee = obj("Mission", components=[{"type": "DemolitionCount"}])
    return {"name": f"M{number}-prefab", "children": [referee, obj("Road", children=things)] + end_gate(end, end_yaw, 16.0, False)}


# ---- the missions -----------------------------------------------------------------------

def start_of(pad_id):
    s = G.pads.get(pad_id, {"start": [0, 0, 0, 0]})["start"]
    return (s[0], s[2]), s[3]


def missions():
    out = {}
    # 25: nine things strewn along the East Coast Road over Farm Hill.
    out[25] = demolition(25, "East Coast Road", 9, 30.0, 30.0, 40.0)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    G.ask(args.ground)
    missions()
    G.ask(args.ground)
    written = {f"M{n}-prefab.json": prefab for n, prefab in sorted(missions().items())}
    written["fx/Burst.json"] = burst_effect()
    for name, prefab in written.items():
        path = os.path.join(HERE, name)
        with open(path, "w") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
