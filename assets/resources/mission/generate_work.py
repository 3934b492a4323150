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



# ---- cargo runs (5, 15) -----------------------------------------------------------------

BARREL_RED = [0.72, 0.14, 0.1, 1.0]
BARREL_BAND = [0.2, 0.2, 0.22, 1.0]
GATE_GREEN = [0.15, 0.75, 0.3, 0.45]

# The load in the bed of each vehicle, by vehicle number (0 repeats the first truck): on
# the bed's floor, halfway along it. Vehicles 2, 4 and 6 have no bed (the manager refuses
# them); their entries only keep the table whole.
POS_CARGO = [[0, 0.62, -1.05], [0, 0.62, -1.05], [0, 0.52, -0.6], [0, 0.52, -1.05], [0, 0.4, -0.6], [0, 0.67, -1.0],
             [0, 0.4, -0.6]]
BARREL = (0.35, 0.58, 0.35)  # the barrel's box before the load's scale of 1.72


def barrel(index, x):
    w, h, d = BARREL
    return obj(f"Barrel{index + 1}", (x, h / 2 + 0.01, 0), components=[
        {"type": "Rigidbody", "mass": 55.0, "drag": 0.05, "angularDrag": 0.3},
        {"type": "BoxCollider", "size": [w, h, d], "friction": 0.8},
        trigger_box((w * 1.12, h * 1.12, d * 1.12), (0, 0, 0)),
        {"type": "throwBarrel"}],
        children=[obj("Drum", scale=(w, h / 2, d), components=[look("cylinder", BARREL_RED)]),
                  obj("Band", scale=(w * 1.04, 0.02, d * 1.04), components=[look("cylinder", BARREL_BAND)])])


def cargo_load(count=3):
    """Three barrels in a row along the bed (the load is turned a quarter round in it)."""
    spacing = 0.45
    return obj("Cargo", active=False, children=[barrel(i, (i - (count - 1) / 2) * spacing) for i in range(count)])


def speed_bump(name, centre, yaw, width=8.0):
    """A low hump across the road: slow over it, or the load jumps."""
    return courses.hump(name, centre[0], centre[1], yaw, width=width, length=4.0, height=0.45)


def cargo_gate(centre, yaw):
    x, z = centre
    width = 14.0
    gate = obj("EndMission", ground_point(x, z, 2.0), yaw, components=[
        trigger_box((width, 4.0, 3.0), (0, 0, 0)), {"type": "EndMissionCargo"}],
        children=[obj("Banner", (0, 3.2, 0), scale=(width, 0.5, 0.2), components=[look("box", [0.15, 0.6, 0.25, 1.0])])])
    lp, rp = ahead(centre, yaw, 0, -width / 2), ahead(centre, yaw, 0, width / 2)
    posts = obj("EndPosts", children=[courses.post("PostLeft", lp[0], lp[1], 5.4), courses.post("PostRight", rp[0], rp[1], 5.4)])
    return [gate, posts, beacon(centre)]


def route_points(line, every=12.0):
    """The course's line for whoever drives it: points along it, every few metres."""
    total = sum(math.dist(a, b) for a, b in zip(line, line[1:]))
    pts, d = [], 0.0
    while d < total:
        c, _ = walk(line, d)
        pts.append(c)
        d += every
    pts.append(line[-1])
    # Only the line across the ground counts: the heights are not asked (bridges cross water).
    return obj("Route", children=[obj(f"P{i + 1}", (p[0], 0.0, p[1])) for i, p in enumerate(pts)])


def cargo_run(number, line, bumps_at, end_at):
    """A delivery along `line`: bumps at the given distances, the gate at `end_at` metres."""
    end, end_yaw = walk(line, end_at)
    bumps = []
    for i, d in enumerate(bumps_at):
        c, y = walk(line, d)
        bumps.append(speed_bump(f"Bump{i + 1}", c, y))
    referee = obj("Mission", components=[
        {"type": "CargoMission", "cargo": "Cargo", "EndMission": "EndMission", "wholeBarrels": 3, "posCargo": POS_CARGO},
        courses.mission_sound()], children=[route_points(cut(line, end_at + 20.0))])
    return {"name": f"M{number}-prefab",
            "children": [referee, cargo_load(), obj("Bumps", children=bumps)] + cargo_gate(end, end_yaw)}


def cut(line, distance):
    out, d = [line[0]], 0.0
    for a, b in zip(line, line[1:]):
        seg = math.dist(a, b)
        if d + seg >= distance:
            out.append(walk([a, b], distance - d)[0])
            return out
        out.append(b)
        d += seg
    return out


def smooth(points, step=2.0):
    """A line through the points, smoothed like the roads."""
    n = len(points)
    at = lambda i: points[max(0, min(n - 1, i))]
    fine = []
    for s in range(n - 1):
        for k in range(24):
            fine.append(catmull_rom(at(s - 1), at(s), at(s + 1), at(s + 2), k / 24))
    fine.append(points[-1])
    out = [fine[0]]
    for p in fine[1:]:
        if math.dist(out[-1], p) >= step:
            out.append(p)
    return out


def depot_run():
    """5: round the depot yard to turn, then up the South Road over the Mill Creek bridge."""
    start, yaw = start_of(5)
    turn = [start, ahead(start, yaw, 14), ahead(start, yaw, 26, 10), ahead(start, yaw, 24, 24), ahead(start, yaw, 8, 28),
            ahead(start, yaw, -12, 18)]
    road = road_line("South Road")
    join = road[nearest_index(road, ahead(start, yaw, -40, 0))]
    line = smooth(turn + [join]) + line_from(road, join, 57.0)[1:]
    return cargo_run(5, line, bumps_at=[150.0, 330.0], end_at=420.0)


def hill_run():
    """15: from the farmyard up the Hill Track's bends and over its rises."""
    start, yaw = start_of(15)
    line = line_from(road_line("Hill Track"), start, yaw)
    return cargo_run(15, line, bumps_at=[110.0, 240.0, 330.0], end_at=430.0)


# ---- tows (1, 20) -----------------------------------------------------------------------

CAR_DIR = os.path.join(HERE, "..", "car")
BROKEN_PAINT = [0.62, 0.34, 0.12, 1.0]
ZONE_YELLOW = [1.0, 0.85, 0.2, 0.35]
ROPE_LENGTH = 3.2
ROPE_LAYER = 13  # the rope's links: through the ground (RopeController), against everything else
# The hitch behind each vehicle, by vehicle number (0 repeats the first truck): just past
# its rear bumper, as generate_cars.py builds them.
POS_Z = [-3.05, -3.05, -2.45, -2.65, -2.1, -3.15, -2.4]
TOWED_BASE = "AICar1"  # the towed car is built like the first computer car, painted rusty


def repaint(node):
    for c in node.get("components", []):
        m = c.get("material")
        if isinstance(m, dict) and m.get("color") == [0.55, 0.57, 0.6, 1.0]:
            c["material"] = dict(m, color=BROKEN_PAINT)
    for k in node.get("children", []):
        repaint(k)
    return node


def car_model():
    with open(os.path.join(CAR_DIR, TOWED_BASE + ".json")) as f:
        return json.load(f)


def half_length(model):
    hull = model["children"][0]["children"][0]["components"][0]
    return hull["size"][2] / 2


def towed_car():
    """The car on the rope: rolling freely on its wheels, pulled by the rope at its front."""
    model = car_model()
    half = half_length(model)
    comps = []
    for c in model["components"]:
        if c["type"] == "Rigidbody":
            comps.append(dict(c, isKinematic=False, mass=1000.0, drag=0.4))
        elif c["type"] == "WheeledVehicle":
            comps.append(dict(c, computerDriven=True, motorForce=0.0, reverseForce=0.0))
    children = []
    for k in model["children"]:
        if k["name"] == "Sensor":
            continue
        if k["name"] == "Shell":
            k = json.loads(json.dumps(k))
            k["children"][0]["layer"] = 0
        children.append(repaint(k))
    children.append(obj("Hook", (0, 0.15, half + 0.05)))
    car = {"name": "TowedCar", "position": r3((0, -0.2, -(ROPE_LENGTH + half))), "components": comps, "children": children}
    return car, half


def broken_car(centre, yaw):
    """The broken-down car where it stopped: the same car, standing still, a little askew."""
    model = car_model()
    x, z = centre
    shell = json.loads(json.dumps(model["children"][0]))
    shell["children"][0]["layer"] = 9
    looks = [repaint(courses_visuals(k)) for k in model["children"] if k["name"] not in ("Shell", "Sensor")]
    car = obj("BrokenCar", (x, G.at(x, z) + 0.72, z), yaw, children=[shell] + looks)
    car["rotation"] = [0, round(yaw % 360.0, 3), 3.0]
    return car


def courses_visuals(node):
    out = {k: v for k, v in node.items() if k not in ("components", "children", "layer")}
    comps = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
    if comps:
        out["components"] = comps
    kids = [courses_visuals(c) for c in node.get("children", [])]
    if kids:
        out["children"] = kids
    return out


def rope_car():
    """Hidden until hitched: then behind the truck, its origin at the hitch."""
    car, half = towed_car()
    rope = obj("Rope", components=[
        {"type": "Rope", "controlPoints": ["ROPECAR/TowedCar/Hook", "ROPECAR/Hitch"], "startBody": "ROPECAR/TowedCar",
         "linkLength": 0.4, "linkRadius": 0.045, "linkMass": 3.0, "minLinkCount": 3, "maxLinkCount": 12,
         "linkLayer": ROPE_LAYER},
        {"type": "RopeController", "minJointCount": 3, "maxSpeed": 5.0, "acceleration": 1.0, "dampening": 1.0,
         "rootIsKinematic": True}])
    return obj("ROPECAR", active=False, children=[obj("Hitch", (0, 0.15, 0.0)), car, rope])


def hitch_zone(centre, yaw):
    x, z = centre
    return obj("Zone", ground_point(x, z), yaw, components=[
        trigger_box((6.0, 4.0, 7.0), (0, 2.0, 0)), {"type": "towingRope"}],
        children=[obj("Mark", (0, 0.06, 0), scale=(6.0, 0.05, 7.0), components=[look("cylinder", ZONE_YELLOW, blend="transparent",
                                                                                      shader="unlit")])])


def tow_star(name, centre):
    x, z = centre
    return obj(name, ground_point(x, z, 1.5), components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 2.4}, {"type": "towingStar"}],
        children=[obj("Shape", scale=(1.4, 1.4, 1.4), components=[look("sphere", courses.STAR_GOLD, shader="unlit")])])


def base_gate(centre, yaw):
    x, z = centre
    width = 12.0
    gate = obj("EndMission", ground_point(x, z, 2.0), yaw, active=False, components=[
        trigger_box((width, 4.0, 3.0), (0, 0, 0)), {"type": "EndMissionTow"}],
        children=[obj("Banner", (0, 3.2, 0), scale=(width, 0.5, 0.2), components=[look("box", [0.95, 0.55, 0.1, 1.0])])])
    lp, rp = ahead(centre, yaw, 0, -width / 2), ahead(centre, yaw, 0, width / 2)
    posts = obj("EndPosts", children=[courses.post("PostLeft", lp[0], lp[1], 5.4), courses.post("PostRight", rp[0], rp[1], 5.4)])
    return gate, posts


def named_beacon(name, centre, active):
    b = beacon(centre)
    b["name"] = name
    if not active:
        b["active"] = False
    return b


def towing(number, to_car, car_at, car_side, to_base, stars_at, base_at):
    """The tow: `to_car` is the line from the start to the hitching zone (its end), the broken
    car stands `car_at` behind the zone's end and `car_side` metres to the side; `to_base`
    is the line from the zone to the base, with the stars and the gate at those distances."""
    zone_c, zone_yaw = walk(to_car, 1e9)
    car_c = ahead(zone_c, zone_yaw, -car_at, car_side)
    base_c, base_yaw = walk(to_base, base_at)
    gate, posts = base_gate(base_c, base_yaw)
    stars = [tow_star(f"Star{i + 1}", walk(to_base, d)[0]) for i, d in enumerate(stars_at)]
    referee = obj("Mission", components=[
        {"type": "TowingMission", "beacon1": "Beacon1", "beacon2": "Beacon2", "crashedCar": "BrokenCar",
         "RopeCar": "ROPECAR", "posRope": "Mission/PosRope", "zone": "Zone", "EndMission": "EndMission", "waitToRope": 2.0,
         "posZ": POS_Z}, courses.mission_sound()],
        children=[obj("PosRope", (0, 0.05, 0)), obj("RouteToCar", children=route_points(to_car, 8.0)["children"]),
                  obj("RouteToBase", children=route_points(cut(to_base, base_at + 15.0), 8.0)["children"])] + stars)
    return {"name": f"M{number}-prefab",
            "children": [referee, broken_car(car_c, zone_yaw), hitch_zone(zone_c, zone_yaw), rope_car(), gate, posts,
                         named_beacon("Beacon1", car_c, True), named_beacon("Beacon2", base_c, False)]}


def coast_tow():
    """1: west along the coast track past the broken car, round on the grass north of it,
    back east into the zone beside it, and the tow east to the depot."""
    start, yaw = start_of(1)
    track = line_from(road_line("West Coast Track"), start, yaw)
    car_d = 110.0  # the broken car, metres along the track from the start
    beyond, b_yaw = walk(track, car_d + 30.0)
    loop = [ahead(beyond, b_yaw, 12, 8), ahead(beyond, b_yaw, 16, 22), ahead(beyond, b_yaw, 4, 32),
            ahead(beyond, b_yaw, -12, 26), ahead(beyond, b_yaw, -26, 6)]
    zone_end = walk(track, car_d - 22.0)[0]
    to_car = smooth(cut(track, car_d + 26.0)[:-1] + [beyond] + loop + [walk(track, car_d - 12.0)[0], zone_end])
    depot = line_from(road_line("West Coast Track"), zone_end, heading(walk(track, car_d - 12.0)[0], zone_end))
    to_base = depot + [ahead(depot[-1], heading(depot[-2], depot[-1]), 40, 0)]
    return towing(1, to_car, car_at=14.0, car_side=3.6, to_base=to_base, stars_at=[60.0, 130.0], base_at=length(to_base) - 20.0)


def forest_tow():
    """20: down the Forest Track South past the broken car at its side into the zone just
    beyond it, and the tow on down the track into the depot."""
    start, yaw = start_of(20)
    track = line_from(road_line("Forest Track South"), start, yaw)
    zone_d = 95.0
    to_car = cut(track, zone_d)
    rest = line_from(track, walk(track, zone_d)[0], walk(track, zone_d)[1])
    end = rest[-1]
    to_base = rest + [ahead(end, heading(rest[-2], end), 25, 0), ahead(end, heading(rest[-2], end), 45, 10)]
    total = length(to_base)
    return towing(20, to_car, car_at=14.0, car_side=3.6, to_base=to_base, stars_at=[110.0, 240.0], base_at=total - 10.0)


def length(line):
    return sum(math.dist(a, b) for a, b in zip(line, line[1:]))

# ---- the missions -----------------------------------------------------------------------

def start_of(pad_id):
    s = G.pads.get(pad_id, {"start": [0, 0, 0, 0]})["start"]
    return (s[0], s[2]), s[3]


def missions():
    out = {}
    # 25: nine things strewn along the East Coast Road over Farm Hill.
    out[25] = demolition(25, "East Coast Road", 9, 30.0, 30.0, 40.0)
    out[5] = depot_run()
    out[15] = hill_run()
    out[1] = coast_tow()
    out[20] = forest_tow()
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
