#!/usr/bin/env python3
"""Lays out the checkpoint courses as mission resources: slaloms 13, 16 and 22, speed traps
4 and 10, obstacle courses 3, 18 and 23 (M<n>-prefab.json next to this file).

Everything stands on the island's ground, asked of course_ground (built with the tests):

    python3 generate_courses.py --ground BUILD/course_ground

Each course is a few lines of data below: gate centres, speed windows, stars, pits and
humps, in world x and z. The generator runs the layout twice: once to learn which ground
points it needs, once with their heights.
"""
import argparse
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

GATE_BLUE = [0.0, 0.298, 1.0, 0.0]
CONE_ORANGE = [1.0, 0.42, 0.05, 1.0]
POST_WHITE = [0.93, 0.93, 0.9, 1.0]
PIT_RED = [0.62, 0.12, 0.08, 1.0]
STAR_GOLD = [1.0, 0.82, 0.1, 1.0]
SIGN_DARK = [0.08, 0.09, 0.12, 1.0]
HUMP_GREY = [0.55, 0.52, 0.48, 1.0]
GRASS_EDGE = [0.9, 0.9, 0.2, 1.0]
PARKING_WHITE = [0.95, 0.95, 0.95, 1.0]
KMH = 3.1  # displayed km/h per m/s


# ---- ground -----------------------------------------------------------------------------

class Ground:
    """First pass: records the points asked for. Second pass: answers from the tool."""

    def __init__(self):
        self.points = []
        self.known = {}
        self.pads = {}
        self.props = []

    def at(self, x, z):
        key = (round(x, 2), round(z, 2))
        if key in self.known:
            return self.known[key]
        self.points.append(key)
        return 0.0

    def ask(self, tool):
        request = json.dumps({"points": [list(p) for p in self.points]})
        done = subprocess.run([tool], input=request, capture_output=True, text=True, check=True)
        answer = json.loads(done.stdout)
        for p, h, wet in zip(self.points, answer["heights"], answer["water"]):
            if wet:
                sys.exit(f"course point {p} is in the water")
            self.known[p] = h
        self.pads = {pad["id"]: pad for pad in answer["pads"]}
        self.props = answer["props"]
        self.points = []


G = Ground()


# ---- geometry ---------------------------------------------------------------------------

def heading(a, b):
    """Yaw in degrees (clockwise from +z) from point a to point b."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360.0


def ahead(p, yaw, forward, right=0.0):
    r = math.radians(yaw)
    return (p[0] + math.sin(r) * forward + math.cos(r) * right, p[1] + math.cos(r) * forward - math.sin(r) * right)


def along(points, distance):
    """The point `distance` metres along a polyline, and the heading there."""
    for a, b in zip(points, points[1:]):
        seg = math.dist(a, b)
        if distance <= seg:
            t = distance / seg
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), heading(a, b)
        distance -= seg
    return points[-1], heading(points[-2], points[-1])


def r3(v):
    return [round(c, 3) for c in v]


# ---- objects ----------------------------------------------------------------------------

def obj(name, position=None, yaw=0.0, scale=None, components=None, children=None, layer=None, active=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r3(position)
    if yaw:
        o["rotation"] = [0, round(yaw % 360.0, 3), 0]
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def look(primitive, color, blend=None, shader=None):
    material = {"color": color}
    if blend:
        material["blend"] = blend
    if shader:
        material["shader"] = shader
    return {"type": "MeshRenderer", "primitive": primitive, "material": material}


def trigger_box(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": r3(size), "center": r3(center)}


def ground_point(x, z, lift=0.0):
    return (x, G.at(x, z) + lift, z)


def cone(name, x, z):
    return obj(name, ground_point(x, z, 0.38), scale=(0.5, 0.75, 0.5),
               components=[{"type": "Rigidbody", "mass": 4.0, "isKinematic": True},
                           {"type": "BoxCollider", "size": [0.8, 1.0, 0.8]},
                           look("cone", CONE_ORANGE), {"type": "BeginKine"}, {"type": "ConeTouched"}])


def gate_panel(name, centre, yaw, width, next_path=None, prev_path=None):
    """The gate itself: a see-through panel lit while it is the one to pass."""
    height = 3.0
    warn = {"type": "CheckWarn"}
    if next_path:
        warn["nextCheck"] = next_path
    if prev_path:
        warn["previousCheck"] = prev_path
    return obj(name, ground_point(centre[0], centre[1], height / 2), yaw, (width, height, 0.08),
               components=[trigger_box((1.0, 1.4, 25.0), (0, 0.05, 0)),
                           look("box", GATE_BLUE, blend="transparent", shader="unlit"), warn])


def post(name, x, z, height=3.2, color=POST_WHITE):
    return obj(name, ground_point(x, z, height / 2), scale=(0.25, height / 2, 0.25), components=[look("cylinder", color)])


def end_gate(centre, yaw, width, armed_by_course):
    """The common end gate; a course with a gate chain arms it by blinking its light."""
    x, z = centre
    comps = [trigger_box((1.0, 6.25, 8.0), (0, -3.125, 0)), look("box", POST_WHITE, shader="unlit"),
             {"type": "EndMission", "WaitTime": 0.8}]
    if armed_by_course:
        comps.append({"type": "Clignote", "isWarning": False, "colorWarn": [1.0, 0.15, 0.1, 1.0]})
    gate = obj("EndMission", ground_point(x, z, 5.0), yaw, (width, 0.8, 0.25), components=comps)
    lp = ahead(centre, yaw, 0, -width / 2)
    rp = ahead(centre, yaw, 0, width / 2)
    posts = obj("EndPosts", children=[post("PostLeft", lp[0], lp[1], 5.4), post("PostRight", rp[0], rp[1], 5.4)])
    return [gate, posts]


def beacon(centre, rings=4, height=14.0):
    base = G.at(*centre)
    children = [obj(f"Ring{i}", (centre[0], base + height * (i + 0.5) / rings, centre[1]), scale=(5.0, 0.04, 5.0),
                    components=[look("cylinder", [1.0, 0.85, 0.2, 0.45], blend="transparent", shader="unlit"),
                                {"type": "BeaconRing"}]) for i in range(rings)]
    return obj("Beacon", components=[{"type": "Beacon", "minY": round(base, 3), "maxY": round(base + height, 3),
                                      "Speed": 4.0}], children=children)


def mission_sound():
    return {"type": "AudioSource", "clip": "sfx/star", "playOnAwake": False, "spatialBlend": 0.0}


# ---- slaloms (type 5): gates between cones, or on a runway between grass --------------

def slalom(number, path, offsets, opening, end_width, cones=True, posts=False, extra=None):
    gates, items = [], []
    names = [f"Gates/Gate{i + 1}" for i in range(len(path))]
    for i, p in enumerate(path):
        before = path[i - 1] if i > 0 else None
        after = path[i + 1] if i + 1 < len(path) else None
        if before and after:
            yaw = heading(before, after)
        elif after:
            yaw = heading(p, after)
        else:
            yaw = heading(before, p)
        c = ahead(p, yaw, 0, offsets[i % len(offsets)])
        gates.append(gate_panel(f"Gate{i + 1}", c, yaw, opening - 0.6,
                                names[i + 1] if i + 1 < len(path) else None, names[i - 1] if i > 0 else None))
        left, right = ahead(c, yaw, 0, -opening / 2), ahead(c, yaw, 0, opening / 2)
        if cones:
            items += [cone(f"Cone{i + 1}L", *left), cone(f"Cone{i + 1}R", *right)]
        if posts:
            items += [post(f"Post{i + 1}L", *left, 2.6, CONE_ORANGE), post(f"Post{i + 1}R", *right, 2.6, CONE_ORANGE)]
        last_yaw, last = yaw, c
    end = ahead(last, last_yaw, 28.0 if number != 22 else 90.0)
    referee = obj("Mission", components=[{"type": "CheckMain", "firstCheck": names[0]}, mission_sound()])
    children = [referee, obj("Gates", children=gates), obj("Markers", children=items)] + end_gate(end, last_yaw, end_width, True)
    if extra:
        children += extra
    return {"name": f"M{number}-prefab", "children": children}


def grass_strip(name, x0, x1, z0, z1):
    """Grass beside the runway: touching it counts, like a cone."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    h = G.at(cx, cz)
    edge = obj("Edge", (0, 0.05, (-1 if cz > 1000 else 1) * (abs(z1 - z0) / 2)), scale=(abs(x1 - x0), 0.1, 0.4),
               components=[look("box", GRASS_EDGE, shader="unlit")])
    return obj(name, (cx, h, cz), components=[trigger_box((abs(x1 - x0), 3.0, abs(z1 - z0)), (0, 1.5, 0)),
                                              {"type": "GrassTouched"}], children=[edge])


# ---- speed traps (type 37): gates across the road with a window sign each -------------

def speed_trap(number, road, distances, windows, end_after=60.0):
    """Gates at the given distances along the road; every gate but the last has a window."""
    gates, mins, maxs, checks = [], [], [], []
    count = len(distances)
    assert len(windows) == count - 1, "the last gate is never speed-checked: one window fewer than gates"
    width = 14.0
    for i in range(count):
        c, yaw = along(road, distances[i])
        base = G.at(*c)
        nxt = f"Traps/Trap{i + 2}/Check" if i + 1 < count else None
        prv = f"Traps/Trap{i}/Check" if i > 0 else None
        check = gate_panel("Check", (0, 0), 0, width - 1.0, nxt, prv)
        check["position"] = [0, 1.5, 0]
        lp, rp = ahead(c, yaw, 0, -width / 2), ahead(c, yaw, 0, width / 2)
        children = [check,
                    obj("PostLeft", (-width / 2, G.at(*lp) - base + 3.4, 0), scale=(0.3, 3.4, 0.3),
                        components=[look("cylinder", POST_WHITE)]),
                    obj("PostRight", (width / 2, G.at(*rp) - base + 3.4, 0), scale=(0.3, 3.4, 0.3),
                        components=[look("cylinder", POST_WHITE)]),
                    obj("Banner", (0, 6.6, 0), scale=(width + 0.4, 0.5, 0.2), components=[look("box", [0.1, 0.3, 0.9, 1])])]
        if i < len(windows):
            mins.append(windows[i][0])
            maxs.append(windows[i][1])
            checks.append(f"Traps/Trap{i + 1}/Check")
            children.append(obj("Info", (0, 8.4, 0), children=[
                obj("Board", (0, 0, 0.08), scale=(5.6, 2.6, 0.1), components=[look("box", SIGN_DARK, shader="unlit")]),
                obj("Speed Value", (0, 0.45, -0.05), components=[
                    {"type": "TextMesh", "text": "", "fontSize": 40, "characterSize": 0.22, "anchor": 4,
                     "alignment": 1, "color": [1, 1, 1, 1]}]),
                obj("Texte", (0, -0.35, -0.05), components=[
                    {"type": "TextMesh", "text": "km/h", "fontSize": 40, "characterSize": 0.12, "anchor": 4,
                     "alignment": 1, "color": [1, 1, 1, 1]}])]))
        gates.append(obj(f"Trap{i + 1}", (c[0], base, c[1]), yaw, children=children))
        last, last_yaw = c, yaw
    gauge = obj("SpeedBar", children=[
        obj("Frame", (0, 0, 0.02), scale=(1.04, 1.3, 0.5), components=[look("box", [0.02, 0.02, 0.02, 1], shader="unlit")]),
        obj("Bar", (-0.5, 0, -0.05), scale=(0.0, 1.0, 0.6), components=[look("box", [0.1, 0.8, 0.2, 1], shader="unlit")])],
        components=[{"type": "valueProgress", "bar": "Mission/SpeedBar/Bar", "mesho": "Mission/SpeedBar/Bar",
                     "coeficientPos": -0.5, "maxo": 0.5}])
    referee = obj("Mission", components=[
        {"type": "CheckMain", "firstCheck": "Traps/Trap1/Check", "SpeedTrap": True, "minSpeed": mins, "maxSpeed": maxs,
         "checks": checks, "trueSpeed": [0.15, 0.95, 0.25, 1], "falseSpeed": [1.0, 0.2, 0.15, 1],
         "speedBar": "Mission/SpeedBar", "speedValue": "Mission/SpeedBar", "localPos": [0, -1.55, -0.3],
         "localRot": [0, 0, 0], "localScal": [5.0, 0.5, 0.2]}, mission_sound()], children=[gauge])
    end, yaw = along(road, distances[-1] + end_after)
    return {"name": f"M{number}-prefab",
            "children": [referee, obj("Traps", children=gates)] + end_gate(end, yaw, 16.0, True)}


# ---- obstacle courses (type 22): stars, pits that end the run, humps to drive over ----

def star(name, x, z):
    return obj(name, ground_point(x, z, 1.4), components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 2.2},
        {"type": "ParcoursStar"}], children=[
        obj("Shape", scale=(1.6, 1.6, 1.6), components=[look("sphere", STAR_GOLD, shader="unlit")])])


def pit(name, x, z, w, d, yaw=0.0):
    """A crash zone: a red pit the truck must not drive into."""
    return obj(name, ground_point(x, z), yaw, components=[trigger_box((w, 2.5, d), (0, 1.25, 0)), {"type": "loseStunt"}],
               children=[obj("Mark", (0, 0.06, 0), scale=(w, 0.12, d), components=[look("box", PIT_RED)])] +
               [obj(f"Flag{k}", (sx * w / 2, 0.7, sz * d / 2), scale=(0.12, 0.7, 0.12), components=[look("cylinder", [1, 0.1, 0.05, 1])])
                for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])])


def hump(name, x, z, yaw, width=7.0, length=7.0, height=0.9):
    """Two ramps back to back: the truck goes up and over."""
    slope = math.degrees(math.atan2(height, length / 2))
    half = length / 2
    part = math.hypot(half, height)
    parts = []
    for k, sign in enumerate((-1, 1)):
        parts.append(obj(f"Slope{k}", (0, height / 2 - 0.25, sign * half / 2), scale=(width, 0.5, part),
                         components=[{"type": "BoxCollider", "size": [1, 1, 1]}, look("box", HUMP_GREY)]))
        parts[-1]["rotation"] = [round(sign * slope, 3), 0, 0]
    return obj(name, ground_point(x, z), yaw, layer=9, children=[dict(p, layer=9) for p in parts])


def parking(centre, yaw):
    x, z = centre
    lines = [obj(f"Line{k}", (sx * 3.2, 0.04, 0), scale=(0.25, 0.08, 8.0), components=[look("box", PARKING_WHITE, shader="unlit")])
             for k, sx in enumerate((-1, 1))]
    lines.append(obj("LineBack", (0, 0.04, 4.0), scale=(6.6, 0.08, 0.25), components=[look("box", PARKING_WHITE, shader="unlit")]))
    gate = obj("EndMission", ground_point(x, z), yaw, components=[trigger_box((5.0, 3.0, 6.0), (0, 1.5, 0)),
                                                               {"type": "EndMission", "WaitTime": 0.8}], children=lines)
    return [gate, beacon(centre)]


def obstacle_course(number, stars, pits, humps, end, end_yaw):
    referee = obj("Mission", components=[{"type": "ParcoursMain"}, mission_sound()],
                  children=[star(f"Star{i + 1}", *s) for i, s in enumerate(stars)])
    return {"name": f"M{number}-prefab",
            "children": [referee, obj("Pits", children=[pit(f"Pit{i + 1}", *p) for i, p in enumerate(pits)]),
                         obj("Humps", children=[hump(f"Hump{i + 1}", *h) for i, h in enumerate(humps)])] +
            parking(end, end_yaw)}


# ---- the eight courses --------------------------------------------------------------------

def start_of(pad_id):
    s = G.pads.get(pad_id, {"start": [0, 0, 0, 0]})["start"]
    return (s[0], s[2]), s[3]


def courses():
    out = {}
    # 13: the Fairground, a weave south-east and back north.
    out[13] = slalom(13, [(269, -898), (281, -924), (292, -950), (307, -973), (331, -985), (355, -975), (369, -951),
                          (372, -922), (362, -896)], [4.5, -4.5], 8.0, 12.0)
    # 16: the North Meadows, a long sweep east from the North Road and back.
    out[16] = slalom(16, [(-229, 784), (-226, 808), (-208, 828), (-183, 840), (-154, 843), (-124, 837), (-95, 826),
                          (-66, 812), (-40, 795), (-22, 771), (-17, 743), (-30, 717), (-56, 703), (-86, 700)],
                     [4.5, -4.5], 8.0, 12.0)
    # 22: the runway at the high-speed limit, gates between pylons, grass on both sides.
    grass = [grass_strip("GrassNorth", -1140, -300, 1021, 1035), grass_strip("GrassSouth", -1140, -300, 965, 979)]
    out[22] = slalom(22, [(-450, 1000), (-560, 1000), (-670, 1000), (-780, 1000), (-890, 1000)], [3.0, -3.0], 11.0, 18.0,
                     cones=False, posts=True, extra=[obj("Grass", children=grass)])
    # 4: the North Road northwards from Millbrook, over the Talon bridge (no gate on it);
    # 10: the East Road eastwards to the farm. Windows a truck can change between in one
    # stretch: it gathers speed slowly above 60 km/h.
    north_road = [(-5, -324), (-30, -200), (-60, 50), (-90, 250), (-130, 440), (-180, 650)]
    out[4] = speed_trap(4, north_road, [100, 200, 300, 400, 500, 690, 790],
                        [(40, 70), (50, 80), (60, 90), (50, 80), (60, 90), (50, 80)])
    east_road = [(327, -754), (420, -760), (620, -690), (790, -560), (880, -480)]
    out[10] = speed_trap(10, east_road, [90, 185, 280, 375, 470, 565], [(40, 70), (50, 80), (40, 70), (60, 90), (50, 80)])
    # 3, 18, 23: the Stunt Park; stars, a slot between two pits, a hump, the parking space.
    out[3] = obstacle_course(3, stars=[(625, -1020), (655, -1105)],
                             pits=[(627, -1062, 9, 6), (652, -1062, 9, 6)], humps=[(677, -1140, heading((655, -1105), (700, -1180)))],
                             end=(700, -1180), end_yaw=heading((655, -1105), (700, -1180)))
    out[18] = obstacle_course(18, stars=[(735, -1100), (700, -1030)],
                              pits=[(705, -1065, 8, 6), (730, -1065, 8, 6)], humps=[(655, -1020, heading((700, -1030), (610, -1010)))],
                              end=(610, -1010), end_yaw=heading((700, -1030), (610, -1010)))
    out[23] = obstacle_course(23, stars=[(545, -925), (575, -1015)],
                              pits=[(542, -1045, 8, 6), (568, -1045, 8, 6)], humps=[(562, -985, heading((545, -925), (575, -1015)))],
                              end=(515, -1105), end_yaw=heading((575, -1015), (515, -1105)))
    return out


def write_prefabs(prefabs):
    """Writes each mission resource M<number>-prefab.json beside this script."""
    for number, prefab in sorted(prefabs.items()):
        path = os.path.join(HERE, f"M{number}-prefab.json")
        with open(path, "w") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    G.ask(args.ground)  # pads and props first: the layouts start from the pads
    courses()
    G.ask(args.ground)
    write_prefabs(courses())


if __name__ == "__main__":
    main()
