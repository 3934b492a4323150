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

KINDS = {"boar": ("creatures/Boar", (0.9, 1.2, 1.8)), "deer": ("creatures/Deer", (0.8, 2.1, 2.0))}  # the models are 1.3 x life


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


# ---- the wolves of Hollow Farm (type 19) --------------------------------------------------

# Each wolf waits in the north half of the fenced farm and, frightened, runs its own first
# waypoint, then the shared way out through the north gate to the den beyond it.
WAY_OUT = [("Lane", (935.0, -228.0), 8.0), ("Gate", (973.0, -205.0), 6.0), ("Out", (979.0, -168.0), 6.0),
           ("Den", (988.0, -132.0), 5.0)]
WOLVES = [("Wolf1", (800.0, -226.0), [(850.0, -222.0)]),
          ("Wolf2", (865.0, -255.0), [(905.0, -232.0)]),
          ("Wolf3", (1005.0, -320.0), [(980.0, -262.0), "Gate"]),
          ("Wolf4", (915.0, -290.0), [(930.0, -255.0)]),
          ("Wolf5", (770.0, -380.0), [(778.0, -300.0), (820.0, -240.0)])]
WOLF_SPEED = 0.18  # units per physics step (9 m/s): a wolf on the run
WOLF_TURN = 1.2    # degrees per physics step
# Birds on the farm's fields: they rise when the truck passes, circle over the barn and
# settle in the trees north of the farm.
BIRDS = [(835.0, -250.0), (960.0, -265.0), (800.0, -300.0)]
BIRD_FIRST = (930.0, -370.0, 22.0)  # over the barn
BIRD_LAST = (860.0, -60.0, 9.0)     # the tree line past the north fence


def check(name, at, reach, next_path=None, height=0.0):
    c = {"type": "WolfCheck", "minDistanceOK": reach}
    if next_path:
        c["nextId"] = next_path
    return obj(name, gc.ground_point(*at, height), components=[c])


def wolf(name, at, first_path, facing):
    return {"prefab": "creatures/Wolf", "name": name, "position": r3(gc.ground_point(*at)),
            "rotation": [0, round(facing % 360, 3), 0],
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 1.4, 2.4], "center": [0, 0.7, 0]},
                           sound("sfx/growl", 1.0),
                           {"type": "WolfOne", "firstCheck": first_path, "MAXSPEED": WOLF_SPEED, "MAXTURN": WOLF_TURN}]}


def bird(name, at, ident):
    x, z = at
    return {"prefab": "creatures/Bird", "name": name, "position": r3(gc.ground_point(x, z)), "rotation": [0, (ident * 97) % 360, 0],
            "components": [sound("sfx/birdsong", 1.0, 0.8),
                           {"type": "BirdExtOne", "ID": ident, "firstCHECK": "Flight/First", "verylastCHECK": "Flight/Last",
                            "birdSound": ["sfx/birdsong", "sfx/birdsong2", "sfx/birdsong3"], "flySound": "sfx/birdsong2"}]}


def wolves(number):
    """Each wolf's way: its own waypoints, the shared lane (unless it joins at the gate), the
    gate, and a den spot of its own outside (so that they do not end up in one heap)."""
    paths, animals = [], []
    shared = {name: (at, reach) for name, at, reach in WAY_OUT}
    for k, (name, at, own) in enumerate(WOLVES):
        joins = own[-1] if isinstance(own[-1], str) else "Lane"
        points = [(f"{name}-{i + 1}", p, 8.0) for i, p in enumerate(q for q in own if not isinstance(q, str))]
        names = [n for n, _, _ in WAY_OUT]
        for shared_name in names[names.index(joins):-1]:
            points.append((f"{name}-{shared_name}", *shared[shared_name]))
        den_at, den_reach = shared["Den"]
        points.append((f"{name}-Den", (den_at[0] + (k - 2) * 6.0, den_at[1] + abs(k - 2) * 3.0), den_reach))
        for i, (pname, p, reach) in enumerate(points):
            paths.append(check(pname, p, reach, f"Paths/{points[i + 1][0]}" if i + 1 < len(points) else None))
        animals.append(wolf(name, at, f"Paths/{points[0][0]}", heading(at, points[0][1])))
    fx, fz, fh = BIRD_FIRST
    lx, lz, lh = BIRD_LAST
    flight = obj("Flight", children=[obj("First", gc.ground_point(fx, fz, fh)), obj("Last", gc.ground_point(lx, lz, lh))])
    referee = obj("Mission", components=[
        {"type": "BirdExt", "audioHurt": "Mission/Hurt", "audioOk": "Mission/Ok", "clip1": "sfx/howl", "clip2": "sfx/howl2",
         "clip3": "sfx/howl3", "succes": "sfx/win"}, sound("sfx/howl", 0.0, 0.8)],
        children=animals + [obj("Hurt", components=[sound("sfx/crash")]), obj("Ok", components=[sound("sfx/star")])])
    return {"name": f"M{number}-prefab",
            "children": [referee, obj("Paths", children=paths), flight,
                         obj("Birds", children=[bird(f"Bird{i + 1}", b, i) for i, b in enumerate(BIRDS)])]}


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
    out[8] = wolves(8)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    load_roads(args.ground, ["Forest Track North", "Forest Track South"])
    G.ask(args.ground)
    missions()
    G.ask(args.ground)
    gc.write_prefabs(missions())


if __name__ == "__main__":
    main()
