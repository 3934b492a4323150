#!/usr/bin/env python3
"""Lays out the hiker rescues as mission resources (M<n>-prefab.json next to this file):
12 (a hiker at the foot of Mount Talon) and 17 (a hiker on the Ridge Hills' west flank),
both brought back to the base at the ranger station, with two bonus stars each.

    python3 generate_rescues.py --ground BUILD/course_ground

Uses the ground and object helpers of generate_courses.py (the same two-pass ground query).
The hiker is creatures/Hiker with her behaviour (ManBrain) and, below her, the boarding
point: a trigger under her feet and ahead of her that reaches the truck's body only once
she has climbed up its back.
"""
import argparse
import json
import os

import generate_courses as gc
from generate_courses import G, obj, r3, heading, look, trigger_box

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = (372.0, 335.0)  # the ranger station's yard, clear of the hut, the lookout and the flag
ZONE_GOLD = [1.0, 0.78, 0.1, 1.0]
BASE_GREEN = [0.15, 0.8, 0.25, 1.0]


def corner_posts(centre, half, color):
    """Four short posts marking a square on the ground (a flat mark would cut into the slope)."""
    x, z = centre
    base = G.at(x, z)
    return [obj(f"Post{k}", (sx * half, G.at(x + sx * half, z + sz * half) - base + 0.6, sz * half), scale=(0.18, 0.6, 0.18),
                components=[look("cylinder", color, shader="unlit")]) for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]


def sound(clip, blend=0.0, volume=1.0):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": False, "spatialBlend": blend, "volume": volume}


def beacon(name, centre, active=True):
    b = gc.beacon(centre, rings=5, height=18.0)
    b["name"] = name
    for ring in b["children"]:  # slimmer than a course's: she stands in it
        ring["scale"] = [2.0, 0.04, 2.0]
        ring["position"][1] = round(ring["position"][1] + 3.0, 3)
    b["components"][0]["minY"] = round(b["components"][0]["minY"] + 3.0, 3)  # above her head
    if not active:
        b["active"] = False
    return b


def hiker(at, facing):
    boarding = obj("Boarding", (0, -0.6, 1.4), components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        trigger_box((1.4, 0.6, 1.6), (0, 0, 0)), {"type": "goInCar", "myMission": "Mission"}])
    return {"prefab": "creatures/Hiker", "name": "Hiker", "position": r3(gc.ground_point(*at)),
            "rotation": [0, round(facing % 360, 3), 0],
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.45, "height": 1.8, "center": [0, 0.9, 0]},
                           sound("sfx/whistle", 1.0), {"type": "ManBrain", "MAXSPEED": 0.8, "MAXTURN": 240.0, "behindCar": 3.5,
                                                       "aboardBelow": -0.9, "audioDeath": "Hiker/Fall"}],
            "children": [boarding, obj("Fall", components=[sound("sfx/fail", 1.0)])]}


def zone(at):
    x, z = at
    return obj("Zone", gc.ground_point(x, z), components=[trigger_box((14.0, 6.0, 14.0), (0, 3.0, 0)),
                                                         {"type": "closeZone", "myMission": "Mission"}],
               children=corner_posts(at, 7.0, ZONE_GOLD))


def star(name, at):
    x, z = at
    return obj(name, gc.ground_point(x, z, 1.4), components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 2.2}, {"type": "rescueStar", "myMission": "Mission"}],
        children=[obj("Shape", scale=(1.6, 1.6, 1.6), components=[look("sphere", gc.STAR_GOLD, shader="unlit")])])


def base():
    x, z = BASE
    return obj("Base", gc.ground_point(x, z), active=False,
               components=[trigger_box((12.0, 5.0, 12.0), (0, 2.5, 0)), {"type": "EndMissionNew", "myMission": "Mission"}],
               children=corner_posts(BASE, 6.0, BASE_GREEN))


def rescue(number, hiker_at, stars, face_from):
    referee = obj("Mission", components=[
        {"type": "RescueHicker", "beacon1": "Beacons/AtHiker", "beacon2": "Beacons/AtBase", "man": "Hiker", "zone": "Zone",
         "EndMission": "Base"}, sound("sfx/star")])
    return {"name": f"M{number}-prefab",
            "children": [referee, hiker(hiker_at, heading(hiker_at, face_from)), zone(hiker_at),
                         obj("Stars", children=[star(f"Star{i + 1}", s) for i, s in enumerate(stars)]), base(),
                         obj("Beacons", children=[beacon("AtHiker", hiker_at), beacon("AtBase", BASE, active=False)])]}


def missions():
    return {
        # 12: up from the ranger road to the foot of Mount Talon, back round by the lookout.
        12: rescue(12, (285.0, 445.0), [(255.0, 360.0), (318.0, 402.0)], (255.0, 360.0)),
        # 17: the Ridge Hills' west flank, south-west of the pad, back along the ranger road.
        17: rescue(17, (110.0, 150.0), [(60.0, 150.0), (195.0, 215.0)], (60.0, 150.0)),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    G.ask(args.ground)
    missions()
    G.ask(args.ground)
    gc.write_prefabs(missions())


if __name__ == "__main__":
    main()
