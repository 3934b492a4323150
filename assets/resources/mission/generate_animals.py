#!/usr/bin/env python3
"""Lays out the animal missions as mission resources (M<n>-prefab.json next to this file):
the crossing-animal runs 7 (Forest Track North) and 19 (Forest Track South), and the wolves
of Hollow Farm, 8. The creatures are the models of creatures/ (generate_creatures.py);
this places them and gives them their behaviour.

    python3 generate_animals.py --ground BUILD/course_ground

Uses the ground and object helpers of generate_courses.py (the same two-pass ground query).
"""
import argparse
import json
import math
import os
import subprocess

import generate_courses as gc
from generate_courses import G, obj, r3, heading, ahead, end_gate

HERE = os.path.dirname(os.path.abspath(__file__))
ROADS = {}


def load_roads(tool, names):
    done = subprocess.run([tool], input=json.dumps({"points": [], "roads": names}), capture_output=True, text=True, check=True)
    for name, road in json.loads(done.stdout)["roads"].items():
        ROADS[name] = [(c[0], c[2]) for c in road["centre"]]


def polyline(name, start, yaw, length):
    """Samples of the road from its sample nearest `start`, going the way `yaw` points."""
    pts = ROADS[name]
    i = min(range(len(pts)), key=lambda k: math.dist(pts[k], start))
    fwd = ahead(start, yaw, 10.0)
    step = 1 if i + 1 < len(pts) and math.dist(pts[i + 1], fwd) < math.dist(pts[i], fwd) else -1
    out, run = [pts[i]], 0.0
    while run < length and 0 <= i + step < len(pts):
        run += math.dist(pts[i], pts[i + step])
        i += step
        out.append(pts[i])
    return out


def sound(clip, blend=0.0, volume=1.0):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": False, "spatialBlend": blend, "volume": volume}


# ---- crossing animals (type 27) -----------------------------------------------------------

KINDS = {"boar": ("creatures/Boar", (0.7, 0.9, 1.4)), "deer": ("creatures/Deer", (0.6, 1.6, 1.5))}


def crosser(name, kind, line, distance, side, pattern, ident, speed=0.13, active=45.0, across=26.0):
    """An animal `side` metres right of the road at `distance` along it, facing across it."""
    (x, z), yaw = gc.along(line, distance)
    px, pz = ahead((x, z), yaw, 0, side)
    face = yaw + (-90 if side > 0 else 90)
    prefab, size = KINDS[kind]
    behaviour = {"type": "SanglierOne", "ID": ident, "ActiveDist": active, "distMove": across, "maxSpeed": speed,
                 "accMove": 0.01, "distActiveMesh": 240.0}
    if pattern == "fast":
        behaviour["typeMoveFast"] = True
    elif pattern == "slow":
        behaviour.update(typeMoveSlow=True, maxSpeed=speed * 0.55)
    elif pattern == "circle":
        behaviour.update(typeTurnCircle=True, accRot=1.2)
    elif pattern == "zigzag":
        behaviour.update(typeTurnZigZag=True, accRot=1.5, aRot=1.0)
    return {"prefab": prefab, "name": name, "position": r3(gc.ground_point(px, pz)), "rotation": [0, round(face % 360, 3), 0],
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "isTrigger": True, "size": r3(size), "center": [0, size[1] / 2, 0]},
                           behaviour]}


def crossing_run(number, road, pad, length, animals):
    start, yaw = gc.start_of(pad)
    line = polyline(road, start, yaw, length + 40)
    herd = [crosser(f"Animal{k + 1}", kind, line, distance, side, pattern, k)
            for k, (kind, distance, side, pattern) in enumerate(animals)]
    goal, goal_yaw = gc.along(line, length)
    referee = obj("Mission", components=[{"type": "SanglierMain"}, sound("sfx/growl")])
    return {"name": f"M{number}-prefab",
            "children": [referee, obj("Animals", children=herd)] + end_gate(goal, goal_yaw, 11.0, False)}


def missions():
    out = {}
    # 7: northwards up Forest Track North through the North Forest, 48 s.
    out[7] = crossing_run(7, "Forest Track North", 7, 285, [
        ("boar", 55, 11, "fast"), ("deer", 95, -12, "fast"), ("boar", 118, 9, "circle"),
        ("deer", 150, 13, "slow"), ("boar", 190, -11, "fast"), ("deer", 228, -9, "zigzag"),
        ("boar", 250, 12, "fast")])
    # 19: southwards down Forest Track South through the West Forest, 35 s.
    out[19] = crossing_run(19, "Forest Track South", 19, 200, [
        ("deer", 50, -12, "fast"), ("boar", 88, 10, "zigzag"), ("boar", 115, 11, "fast"),
        ("deer", 140, -13, "slow"), ("boar", 172, -10, "fast")])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    load_roads(args.ground, ["Forest Track North", "Forest Track South"])
    G.ask(args.ground)
    missions()
    G.ask(args.ground)
    for number, prefab in sorted(missions().items()):
        path = os.path.join(HERE, f"M{number}-prefab.json")
        with open(path, "w") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
