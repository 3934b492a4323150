#!/usr/bin/env python3
"""Lays out the copter chases 14 and 24 (M14-prefab.json, M24-prefab.json next to this
file) and the police helicopter they share (../ai/heli/PoliceCopter.json).

Everything stands on the island's ground, asked of course_ground (built with the tests):

    python3 generate_copter_courses.py --ground BUILD/course_ground

A circuit is a few lines of data below: each waypoint's x and z, its height above the
ground, and where the helicopter may fly next (a list of two is a branch taken at random).
"""
import argparse
import json
import os

import generate_courses as gc
from generate_courses import G, obj, look, trigger_box, post, r3

HERE = os.path.dirname(os.path.abspath(__file__))
HELI = os.path.join(HERE, "..", "ai", "heli", "PoliceCopter.json")

NAVY = [0.08, 0.12, 0.3, 1.0]
WHITE = [0.92, 0.93, 0.95, 1.0]
GLASS = [0.35, 0.55, 0.75, 0.55]
METAL = [0.25, 0.26, 0.28, 1.0]
BLADE = [0.12, 0.12, 0.13, 1.0]
RED = [1.0, 0.1, 0.08, 1.0]
BLUE = [0.1, 0.3, 1.0, 1.0]
BEAM = [1.0, 0.95, 0.7, 0.16]
SHADOW = [0.0, 0.0, 0.0, 0.5]
PAD_YELLOW = [1.0, 0.8, 0.1, 1.0]

DISTANCE_FAILED = 60.0  # shown units: two-star threshold 45 and a third again


# ---- the helicopter ---------------------------------------------------------------------

def part(name, primitive, color, position, scale, rotation=None, blend=None, shader=None, children=None):
    o = obj(name, position, scale=scale, components=[look(primitive, color, blend, shader)], children=children)
    if rotation:
        o["rotation"] = list(rotation)
    return o


def blades(name, length, chord, thickness, axis):
    """Two blades crossing at the hub, in the plane the rotor turns in."""
    if axis == "y":
        a, b = (length, thickness, chord), (chord, thickness, length)
    else:
        a, b = (thickness, length, chord), (thickness, chord, length)
    return [part(name + "A", "box", BLADE, (0, 0, 0), a), part(name + "B", "box", BLADE, (0, 0, 0), b)]


def helicopter():
    """A police helicopter about 12 m long: navy and white body, glass nose, tail boom and
    fin, skids, a light bar on the roof, a searchlight under the nose; the root is the
    bottom of the skids."""
    main_rotor = obj("ai_pale1", (0, 3.75, 0.1), components=[{"type": "HeliRotateY", "rotationSpeedInit": 400}],
                     children=[part("Hub", "cylinder", METAL, (0, 0, 0), (0.5, 0.12, 0.5))] +
                     blades("Blade", 11.0, 0.38, 0.07, "y"))
    tail_rotor = obj("ai_pale2", (0.42, 2.95, -7.35), components=[{"type": "HeliRotateX", "rotationSpeedInit": 400}],
                     children=[part("Hub", "cylinder", METAL, (0, 0, 0), (0.3, 0.08, 0.3), rotation=(0, 0, 90))] +
                     blades("Blade", 2.1, 0.22, 0.05, "x"))
    skids = []
    for k, x in enumerate((-1.15, 1.15)):
        skids.append(part(f"Skid{k}", "cylinder", METAL, (x, 0.09, 0.25), (0.14, 1.9, 0.14), rotation=(90, 0, 0)))
        for s, z in enumerate((-0.7, 1.2)):
            skids.append(part(f"Strut{k}{s}", "box", METAL, (x * 0.82, 0.55, z), (0.09, 0.9, 0.09), rotation=(0, 0, -12 if x < 0 else 12)))
    light_bar = obj("LightBar", (0, 3.08, 0.9), children=[
        part("Base", "box", METAL, (0, 0, 0), (1.3, 0.08, 0.3)),
        obj("Beacons", (0, 0.12, 0), children=[
            part("Red", "box", RED, (-0.38, 0, 0), (0.5, 0.16, 0.24), shader="unlit"),
            part("Blue", "box", BLUE, (0.38, 0, 0), (0.5, 0.16, 0.24), shader="unlit")])])
    searchlight = obj("Searchlight", (0, 0.85, 2.55), children=[
        part("Lamp", "cylinder", METAL, (0, 0, 0), (0.36, 0.18, 0.36)),
        # The cone's tip at the lamp, opening down and ahead toward the ground.
        part("Beam", "cone", BEAM, (0, -9.97, 4.65), (8.0, 22.0, 8.0), rotation=(-25, 0, 0), blend="transparent", shader="unlit")])
    body = [
        part("Fuselage", "sphere", NAVY, (0, 1.85, 0.0), (2.5, 2.3, 4.6)),
        part("Belly", "sphere", WHITE, (0, 1.45, 0.1), (2.35, 1.3, 4.3)),
        part("Canopy", "sphere", GLASS, (0, 2.05, 1.35), (2.1, 1.75, 2.4), blend="transparent"),
        part("Engine", "box", WHITE, (0, 3.0, -0.6), (1.2, 0.55, 2.0)),
        part("Mast", "cylinder", METAL, (0, 3.45, 0.1), (0.26, 0.28, 0.26)),
        part("Boom", "cylinder", NAVY, (0, 2.35, -4.3), (0.5, 2.9, 0.5), rotation=(86, 0, 0)),
        part("Fin", "box", NAVY, (0, 3.05, -7.45), (0.14, 1.5, 0.95), rotation=(-18, 0, 0)),
        part("Stripe", "box", WHITE, (0, 2.35, -4.3), (0.52, 0.12, 5.4), rotation=(-4, 0, 0)),
        part("Stabiliser", "box", WHITE, (0, 2.55, -6.6), (2.2, 0.08, 0.5)),
    ]
    clips = [{"name": "patrol", "length": 4.0, "wrap": "loop", "tracks": [
        {"path": "LightBar/Beacons", "kind": "turn", "axis": "y", "amplitude": 360, "period": 0.8},
        {"path": "Searchlight", "kind": "swing", "axis": "y", "amplitude": 22, "period": 4.0},
        {"path": "Searchlight", "kind": "swing", "axis": "x", "amplitude": 6, "period": 2.6, "phase": 0.25}]}]
    model = obj("AIModele", children=body + skids + [light_bar, searchlight, main_rotor, tail_rotor],
                components=[{"type": "Animation", "clips": clips, "clip": "patrol", "playAutomatically": True}])
    shadow = obj("Shadow", (0, 0.05, 0), scale=(7.5, 0.01, 11.0),
                 components=[look("cylinder", SHADOW, blend="transparent", shader="unlit")])
    scratch = obj("Scratch", components=[{"type": "AudioSource", "clip": "sfx/crash", "playOnAwake": False, "volume": 0.6}])
    return {"name": "PoliceCopter", "components": [
        {"type": "Rigidbody", "mass": 1500.0, "useGravity": False, "freezeRotation": True},
        {"type": "BoxCollider", "size": [2.6, 2.6, 5.2], "center": [0, 1.75, 0.2]},
        {"type": "AudioSource", "clip": "sfx/rotor", "loop": True, "playOnAwake": False, "spatialBlend": 0.7, "volume": 0.8},
        {"type": "AiPhysique"}, {"type": "AiMove"}, {"type": "AiPointToPointMove"},
        {"type": "FollowMeCopter", "DistanceFailed": DISTANCE_FAILED, "heliStop": "sfx/rotorstop"},
        {"type": "HeliScratch", "myAudio": "Scratch"},
        {"type": "HeliShadow", "shadow": "Shadow"}],
        "children": [model, shadow, scratch]}


# ---- the circuits -----------------------------------------------------------------------

def waypoint(name, x, z, above, nxt, last_scoring=False, reach=10.0):
    comp = {"type": "ParcoursInit", "nextId": [f"Circuit/{n}" for n in nxt], "minDistanceOK": reach}
    if last_scoring:
        comp["isLastScoring"] = True
    return obj(name, (x, G.at(x, z) + above, z), components=[comp])


def parking_pad(centre, yaw):
    """The end pad: the gate blinks once the rating is set, and only then lets the truck in."""
    x, z = centre
    lines = [obj(f"Line{k}", (sx * 3.4, 0.05, 0), scale=(0.3, 0.1, 8.5), components=[look("box", PAD_YELLOW, shader="unlit")])
             for k, sx in enumerate((-1, 1))]
    lines.append(obj("LineBack", (0, 0.05, 4.2), scale=(7.1, 0.1, 0.3), components=[look("box", PAD_YELLOW, shader="unlit")]))
    gate = obj("EndMission", gc.ground_point(x, z), yaw,
               components=[trigger_box((5.0, 3.0, 6.0), (0, 1.5, 0)), {"type": "EndMission", "WaitTime": 0.8},
                           {"type": "Clignote", "isWarning": False, "colorWarn": [1.0, 0.75, 0.1, 1.0]}],
               children=lines)
    return [gate, gc.beacon(centre)]


def copter_chase(number, start, start_yaw, points, parking, parking_yaw, ratio_speed=1.0):
    """`points`: (name, x, z, height above ground, next names[, last scoring][, reach])."""
    heli_at = (start[0], G.at(*start) + 0.32, start[1])
    heli = {"prefab": "ai/heli/PoliceCopter", "name": "AI", "position": r3(heli_at), "rotation": [0, start_yaw, 0]}
    if ratio_speed != 1.0:
        heli["set"] = {"AiPhysique": {"ratioSpeed": ratio_speed}}
    circuit = obj("Circuit", children=[waypoint(*p) for p in points])
    return {"name": f"M{number}-prefab", "children": [heli, circuit] + parking_pad(parking, parking_yaw)}


def chases():
    out = {}
    # 14: up from the helipad, west along Heliport Drive, north along the North Road, east over the North Meadows (a
    # branch north or south round the slalom field), back south across the open country.
    out[14] = copter_chase(14, (-40, 520), 270, [
        ("ParcoursPos1", -118, 512, 16, ["ParcoursPos2"]),
        ("ParcoursPos2", -158, 560, 22, ["ParcoursPos3"]),
        ("ParcoursPos3", -182, 652, 25, ["ParcoursPos31"]),
        ("ParcoursPos31", -211, 742, 25, ["ParcoursPos4"]),
        ("ParcoursPos4", -160, 812, 25, ["ParcoursPos5", "ParcoursPos6"]),
        ("ParcoursPos5", -80, 858, 25, ["ParcoursPos7"]),
        ("ParcoursPos6", -95, 785, 25, ["ParcoursPos7"]),
        ("ParcoursPos7", 5, 800, 25, ["ParcoursPos8"]),
        ("ParcoursPos8", 35, 700, 24, ["ParcoursPos9"]),
        ("ParcoursPos9", 0, 612, 22, ["Hover"], True),
        ("Hover", -40, 522, 9, ["Landing"], False, 4.0),
        ("Landing", -40, 522, 0.32, [], False, 1.6),
    ], (12, 532), 270)
    # 24: a faster helicopter, east off the heliport and along the river's north bank across
    # the fields, south down the North Road over the Talon bridge, a loop south of the river
    # (one of two ways), back over the bridge and up the North Road, then home.
    out[24] = copter_chase(24, (-15, 480), 90, [
        ("ParcoursPos1", 45, 498, 18, ["ParcoursPos2"]),
        ("ParcoursPos2", 20, 425, 24, ["ParcoursPos3"]),
        ("ParcoursPos3", -55, 385, 24, ["ParcoursPos4"]),
        ("ParcoursPos4", -99, 312, 24, ["ParcoursPos5"]),
        ("ParcoursPos5", -82, 215, 24, ["ParcoursPos6", "ParcoursPos7"]),
        ("ParcoursPos6", -25, 175, 24, ["ParcoursPos8"]),
        ("ParcoursPos7", -45, 120, 24, ["ParcoursPos8"]),
        ("ParcoursPos8", -73, 160, 24, ["ParcoursPos9"]),
        ("ParcoursPos9", -86, 232, 24, ["ParcoursPos10"]),
        ("ParcoursPos10", -98, 305, 24, ["ParcoursPos11"]),
        ("ParcoursPos11", -123, 400, 24, ["ParcoursPos12"]),
        ("ParcoursPos12", -100, 470, 20, ["Hover"], True),
        ("Hover", -40, 522, 9, ["Landing"], False, 4.0),
        ("Landing", -40, 522, 0.32, [], False, 1.6),
    ], (12, 532), 270, ratio_speed=1.1)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    G.ask(args.ground)
    chases()
    G.ask(args.ground)
    os.makedirs(os.path.dirname(HELI), exist_ok=True)
    with open(HELI, "w") as f:
        json.dump(helicopter(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(HELI))
    gc.write_prefabs(chases())


if __name__ == "__main__":
    main()
