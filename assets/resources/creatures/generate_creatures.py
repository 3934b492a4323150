#!/usr/bin/env python3
"""Writes the creature models creatures/Wolf, Sheep, Boar, Deer, Bird and Hiker: low-poly
bodies from primitives on a part hierarchy, the named procedural clips the mission code
plays on them, and a ground shadow. The JSON files are what the game loads; edit the tables
below and run this again rather than editing them by hand.

    python3 assets/resources/creatures/generate_creatures.py

Every model is an object whose root the game moves; below it "Model" holds the body (the
parts the clips move, shown or hidden as a whole) and "Model/OmbrePlane" the shadow that
Ombre keeps on the ground under it. The mission resource adds the behaviour (WolfOne,
SanglierOne, ...) and the collider where it places the model.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def r3(v):
    return [round(c, 3) for c in v]


def part(name, primitive=None, color=None, at=(0, 0, 0), scale=None, rot=None, children=()):
    o = {"name": name}
    if any(at):
        o["position"] = r3(at)
    if rot:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if primitive:
        o["components"] = [{"type": "MeshRenderer", "primitive": primitive, "material": {"color": color}}]
    if children:
        o["children"] = list(children)
    return o


def limb(name, at, length, radius, color, foot=None, rot=None):
    """A pivot at the joint with the limb hanging below it (clips swing the pivot)."""
    kids = [part("Shape", "cylinder", color, (0, -length / 2, 0), (radius * 2, length / 2, radius * 2))]
    if foot:
        kids.append(part("Foot", "box", foot, (0, -length, radius * 0.6), (radius * 2.2, radius * 1.2, radius * 3.2)))
    return part(name, at=at, rot=rot, children=kids)


def track(path, kind, axis, amplitude, period, phase=0.0):
    return {"path": path, "kind": kind, "axis": axis, "amplitude": amplitude, "period": period, "phase": phase}


def clip(name, tracks, length=1.0, wrap="loop"):
    return {"name": name, "length": length, "wrap": wrap, "tracks": tracks}


def shadow(width, length):
    return part("OmbrePlane", at=(0, 0.05, 0), scale=(width / 10.0, 1.0, length / 10.0)) | {
        "components": [{"type": "MeshRenderer", "primitive": "plane", "material": "car/mat/Shadow"}]}


# Drawn larger than life: an animal must read at a glance on a phone from the driver's seat.
READABLE = {"Wolf": 1.3, "Sheep": 1.3, "Boar": 1.3, "Deer": 1.3, "Bird": 1.5, "Hiker": 1.0}


def model(name, body, clips, default, shadow_size):
    k = READABLE[name]
    holder = part("Model", children=[body, shadow(*shadow_size)])
    if k != 1.0:
        holder["scale"] = [k, k, k]
    return {"name": name,
            "components": [{"type": "Animation", "clips": clips, "clip": default, "playAutomatically": True},
                           {"type": "Ombre", "ombrePlane": "Model/OmbrePlane", "isWatter": False}],
            "children": [holder]}


# ---- four-legged animals ----------------------------------------------------------------

def quadruped(coat, belly, dark, size, head_extra=(), tail_len=0.5, leg=0.55, body_shape="capsule"):
    """A body along +z at shoulder height, head in front, four legs, a tail behind."""
    w, h, l = size
    y = leg + h / 2
    legs = []
    for side, x in (("L", -w * 0.32), ("R", w * 0.32)):
        for end, z in (("F", l * 0.36), ("H", -l * 0.36)):
            legs.append(limb(f"Leg{end}{side}", (x, -h * 0.3, z), leg + h * 0.2, 0.07 * (w / 0.5), coat, dark))
    head = part("Head", at=(0, h * 0.45, l * 0.55), children=[
        part("Skull", "box", coat, (0, 0, 0.05), (w * 0.62, h * 0.7, l * 0.3)),
        part("Snout", "box", belly, (0, -h * 0.12, l * 0.22), (w * 0.36, h * 0.34, l * 0.22)),
        part("Nose", "box", dark, (0, -h * 0.06, l * 0.34), (w * 0.16, h * 0.14, 0.06)),
        part("EyeL", "sphere", dark, (-w * 0.2, h * 0.12, l * 0.18), (0.07, 0.07, 0.07)),
        part("EyeR", "sphere", dark, (w * 0.2, h * 0.12, l * 0.18), (0.07, 0.07, 0.07)),
        *head_extra])
    tail = part("Tail", at=(0, h * 0.2, -l * 0.5), rot=(-35, 0, 0), children=[
        part("Shape", "capsule", coat, (0, 0, -tail_len / 2), (0.12, tail_len / 2, 0.12), rot=(90, 0, 0))])
    trunk = part("Trunk", body_shape, coat, (0, 0, 0), (w, h / 2 if body_shape == "capsule" else h, l) if body_shape != "capsule"
                 else (w, l / 2, h), rot=(90, 0, 0) if body_shape == "capsule" else None)
    under = part("Belly", "box", belly, (0, -h * 0.3, 0), (w * 0.7, h * 0.3, l * 0.6))
    return part("Body", at=(0, y, 0), children=[trunk, under, head, tail] + legs)


def gait(period, swing, bob, head_nod=0.0):
    """Legs in diagonal pairs, the body bobbing twice a stride."""
    t = [track("Model/Body/LegFL", "swing", "x", swing, period, 0.0),
         track("Model/Body/LegHR", "swing", "x", swing, period, 0.0),
         track("Model/Body/LegFR", "swing", "x", swing, period, 0.5),
         track("Model/Body/LegHL", "swing", "x", swing, period, 0.5),
         track("Model/Body", "bob", "y", bob, period / 2),
         track("Model/Body/Tail", "swing", "y", 15, period)]
    if head_nod:
        t.append(track("Model/Body/Head", "swing", "x", head_nod, period / 2, 0.25))
    return t


def fall_over(length=1.0):
    return clip("death", [track("Model", "tilt", "z", 85, length * 0.6), track("Model", "shift", "y", 0.25, length * 0.6),
                          track("Model/Body/LegFL", "tilt", "x", -25, length), track("Model/Body/LegHR", "tilt", "x", 25, length)],
                length, "clamp")


def wolf():
    grey, light, dark = [0.42, 0.42, 0.45, 1], [0.72, 0.7, 0.66, 1], [0.1, 0.1, 0.11, 1]
    ears = [part("EarL", "cone", grey, (-0.12, 0.22, -0.02), (0.12, 0.22, 0.08)),
            part("EarR", "cone", grey, (0.12, 0.22, -0.02), (0.12, 0.22, 0.08))]
    body = quadruped(grey, light, dark, (0.5, 0.5, 1.35), ears, tail_len=0.6, leg=0.5)
    clips = [clip("idleLookAround", [track("Model/Body/Head", "swing", "y", 40, 4.0),
                                     track("Model/Body", "bob", "y", 0.015, 2.0),
                                     track("Model/Body/Tail", "swing", "y", 10, 2.0)], 4.0),
             clip("standBite", [track("Model/Body/Head", "swing", "x", 22, 0.35),
                                track("Model/Body", "tilt", "x", 8, 0.15),
                                track("Model/Body/LegFL", "swing", "x", 12, 0.35),
                                track("Model/Body/Tail", "tilt", "x", 30, 0.2)], 0.7),
             clip("run", gait(0.42, 42, 0.08, 8), 0.42),
             fall_over()]
    return model("Wolf", body, clips, "idleLookAround", (0.9, 1.9))


def sheep():
    wool, face, dark = [0.93, 0.92, 0.86, 1], [0.2, 0.18, 0.16, 1], [0.08, 0.07, 0.06, 1]
    ears = [part("EarL", "box", face, (-0.2, 0.05, 0), (0.18, 0.06, 0.1)), part("EarR", "box", face, (0.2, 0.05, 0), (0.18, 0.06, 0.1))]
    body = quadruped(wool, face, dark, (0.7, 0.62, 1.05), ears, tail_len=0.2, leg=0.38, body_shape="sphere")
    body["children"][2]["children"][0]["components"][0]["material"]["color"] = face  # a dark face on the wool
    clips = [clip("idle1", [track("Model/Body/Head", "swing", "x", 18, 3.0), track("Model/Body", "bob", "y", 0.01, 1.5)], 3.0),
             clip("walk", gait(0.8, 18, 0.02), 0.8),
             clip("run", gait(0.45, 34, 0.06, 6), 0.45),
             fall_over()]
    return model("Sheep", body, clips, "idle1", (1.0, 1.5))


def boar():
    bristle, snout, dark, tusk = [0.3, 0.2, 0.13, 1], [0.45, 0.32, 0.24, 1], [0.07, 0.05, 0.04, 1], [0.95, 0.92, 0.82, 1]
    extra = [part("TuskL", "cone", tusk, (-0.12, -0.1, 0.34), (0.05, 0.16, 0.05), rot=(-60, 0, 0)),
             part("TuskR", "cone", tusk, (0.12, -0.1, 0.34), (0.05, 0.16, 0.05), rot=(-60, 0, 0)),
             part("EarL", "cone", bristle, (-0.15, 0.2, -0.05), (0.1, 0.16, 0.06)),
             part("EarR", "cone", bristle, (0.15, 0.2, -0.05), (0.1, 0.16, 0.06)),
             part("Mane", "box", dark, (0, 0.22, -0.28), (0.12, 0.14, 0.4))]
    body = quadruped(bristle, snout, dark, (0.62, 0.62, 1.3), extra, tail_len=0.25, leg=0.34)
    clips = [clip("idle1", [track("Model/Body/Head", "swing", "x", 14, 2.5), track("Model/Body/Tail", "swing", "y", 25, 0.6),
                            track("Model/Body", "bob", "y", 0.01, 1.2)], 2.5),
             clip("walk", gait(0.7, 20, 0.02), 0.7),
             clip("run", gait(0.34, 38, 0.07, 6), 0.34),
             fall_over()]
    return model("Boar", body, clips, "idle1", (1.0, 1.8))


def deer():
    hide, belly, dark, antler = [0.6, 0.4, 0.22, 1], [0.88, 0.8, 0.68, 1], [0.1, 0.08, 0.06, 1], [0.82, 0.74, 0.6, 1]
    antlers = []
    for side, x in (("L", -0.1), ("R", 0.1)):
        antlers.append(part(f"Antler{side}", at=(x, 0.22, -0.05), rot=(0, 0, 25 if x > 0 else -25), children=[
            part("Beam", "cylinder", antler, (0, 0.22, 0), (0.05, 0.22, 0.05)),
            part("Tine", "cylinder", antler, (0, 0.28, 0.08), (0.04, 0.1, 0.04), rot=(50, 0, 0))]))
    extra = antlers + [part("Neck", "box", hide, (0, -0.2, -0.15), (0.22, 0.5, 0.22), rot=(-30, 0, 0))]
    body = quadruped(hide, belly, dark, (0.5, 0.55, 1.35), extra, tail_len=0.18, leg=0.85)
    body["children"][2]["position"] = r3((0, 0.55, 0.78))
    clips = [clip("idle1", [track("Model/Body/Head", "swing", "y", 30, 3.5), track("Model/Body/Tail", "swing", "x", 20, 0.8)], 3.5),
             clip("walk", gait(0.9, 18, 0.02), 0.9),
             clip("run", gait(0.46, 40, 0.1, 5), 0.46),
             fall_over()]
    return model("Deer", body, clips, "idle1", (0.9, 1.8))


# ---- the bird -----------------------------------------------------------------------------

def bird():
    back, breast, beak, dark = [0.16, 0.16, 0.2, 1], [0.75, 0.35, 0.18, 1], [0.95, 0.7, 0.1, 1], [0.05, 0.05, 0.05, 1]
    wings = [part(f"Wing{s}", at=(x * 0.2, 0.1, 0.0), children=[
        part("Shape", "box", back, (x * 0.38, 0, -0.05), (0.75, 0.05, 0.36))]) for s, x in (("L", -1), ("R", 1))]
    body = part("Body", at=(0, 0.42, 0), children=[
        part("Trunk", "sphere", back, (0, 0, 0), (0.42, 0.36, 0.62)),
        part("Breast", "sphere", breast, (0, -0.06, 0.12), (0.34, 0.28, 0.36)),
        part("Head", at=(0, 0.2, 0.28), children=[
            part("Skull", "sphere", back, (0, 0, 0), (0.26, 0.26, 0.28)),
            part("Beak", "cone", beak, (0, -0.02, 0.19), (0.08, 0.16, 0.08), rot=(90, 0, 0)),
            part("EyeL", "sphere", dark, (-0.1, 0.05, 0.08), (0.05, 0.05, 0.05)),
            part("EyeR", "sphere", dark, (0.1, 0.05, 0.08), (0.05, 0.05, 0.05))]),
        part("Tail", at=(0, 0.02, -0.3), children=[part("Shape", "box", back, (0, 0, -0.15), (0.24, 0.04, 0.32))]),
        limb("LegL", (-0.08, -0.16, 0.02), 0.22, 0.02, beak), limb("LegR", (0.08, -0.16, 0.02), 0.22, 0.02, beak)] + wings)
    flap = lambda amp, period: [track("Model/Body/WingL", "swing", "z", amp, period), track("Model/Body/WingR", "swing", "z", -amp, period)]
    folded = [track("Model/Body/WingL", "tilt", "y", 70, 0.01), track("Model/Body/WingR", "tilt", "y", -70, 0.01)]
    clips = [clip("idle1", folded + [track("Model/Body", "bob", "y", 0.01, 1.0), track("Model/Body/Head", "swing", "y", 25, 2.0)], 2.0),
             clip("idle2", folded + [track("Model/Body/Head", "swing", "x", 40, 0.25), track("Model/Body", "tilt", "x", 20, 0.15)], 0.5),
             clip("idle3", [track("Model/Body/WingL", "swing", "z", 25, 0.2), track("Model/Body/WingR", "swing", "z", -25, 0.2),
                            track("Model/Body/Tail", "swing", "x", 20, 0.25)], 0.5),
             clip("goToFly", flap(60, 0.18) + [track("Model/Body", "tilt", "x", -25, 0.3),
                                               track("Model/Body/LegL", "tilt", "x", 60, 0.3), track("Model/Body/LegR", "tilt", "x", 60, 0.3)], 0.6),
             clip("fly", flap(45, 0.32) + [track("Model/Body/LegL", "tilt", "x", 80, 0.1), track("Model/Body/LegR", "tilt", "x", 80, 0.1),
                                           track("Model/Body", "bob", "y", 0.08, 0.32)], 0.32),
             clip("landing", flap(55, 0.22) + [track("Model/Body", "tilt", "x", -30, 0.4)], 0.8)]
    return model("Bird", body, clips, "idle1", (0.7, 0.8))


# ---- the hiker ----------------------------------------------------------------------------

def hiker():
    jacket, trousers, skin, pack, hair, boots = ([0.85, 0.15, 0.12, 1], [0.2, 0.26, 0.36, 1], [0.93, 0.74, 0.6, 1],
                                                 [0.2, 0.42, 0.22, 1], [0.35, 0.2, 0.1, 1], [0.25, 0.17, 0.1, 1])
    arms = [limb(f"Arm{s}", (x * 0.27, 0.36, 0), 0.62, 0.07, jacket, skin) for s, x in (("L", -1), ("R", 1))]
    legs = [limb(f"Leg{s}", (x * 0.11, 0.0, 0), 0.86, 0.085, trousers, boots) for s, x in (("L", -1), ("R", 1))]
    torso = part("Torso", at=(0, 0.05, 0), children=[
        part("Chest", "box", jacket, (0, 0.2, 0), (0.46, 0.6, 0.26)),
        part("Backpack", "box", pack, (0, 0.22, -0.22), (0.38, 0.5, 0.2)),
        part("Bedroll", "cylinder", [0.55, 0.45, 0.2, 1], (0, 0.52, -0.22), (0.12, 0.2, 0.12), rot=(0, 0, 90)),
        part("Head", at=(0, 0.62, 0), children=[
            part("Face", "sphere", skin, (0, 0.1, 0), (0.26, 0.3, 0.27)),
            part("Hair", "sphere", hair, (0, 0.17, -0.04), (0.28, 0.22, 0.27)),
            part("Ponytail", "capsule", hair, (0, 0.06, -0.16), (0.08, 0.1, 0.08))])] + arms)
    body = part("Hips", at=(0, 0.92, 0), children=[part("Pelvis", "box", trousers, (0, 0.0, 0), (0.4, 0.2, 0.24)), torso] + legs)
    walk = lambda period, leg, arm: [track("Model/Hips/LegL", "swing", "x", leg, period, 0.0), track("Model/Hips/LegR", "swing", "x", leg, period, 0.5),
                                      track("Model/Hips/Torso/ArmL", "swing", "x", arm, period, 0.5),
                                      track("Model/Hips/Torso/ArmR", "swing", "x", arm, period, 0.0),
                                      track("Model/Hips", "bob", "y", 0.03, period / 2)]
    clips = [clip("idle3", [track("Model/Hips/Torso", "swing", "x", 2, 3.0), track("Model/Hips/Torso/Head", "swing", "y", 25, 5.0),
                            track("Model/Hips/Torso/ArmL", "tilt", "z", -6, 0.3), track("Model/Hips/Torso/ArmR", "tilt", "z", 6, 0.3)], 5.0),
             clip("waving", [track("Model/Hips/Torso/ArmR", "tilt", "z", -150, 0.25), track("Model/Hips/Torso/ArmR", "swing", "z", 28, 0.6),
                             track("Model/Hips/Torso/ArmL", "tilt", "z", 150, 0.25), track("Model/Hips/Torso/ArmL", "swing", "z", 28, 0.6, 0.5),
                             track("Model/Hips", "bob", "y", 0.05, 0.3)], 2.5),
             clip("walking", walk(0.9, 28, 24), 0.9),
             clip("climbing", [track("Model/Hips/Torso/ArmL", "tilt", "x", -150, 0.2), track("Model/Hips/Torso/ArmR", "tilt", "x", -150, 0.2),
                               track("Model/Hips/Torso/ArmL", "swing", "x", 22, 0.8, 0.0), track("Model/Hips/Torso/ArmR", "swing", "x", 22, 0.8, 0.5),
                               track("Model/Hips/LegL", "tilt", "x", -35, 0.2), track("Model/Hips/LegR", "tilt", "x", -35, 0.2),
                               track("Model/Hips/LegL", "swing", "x", 30, 0.8, 0.5), track("Model/Hips/LegR", "swing", "x", 30, 0.8, 0.0)], 0.8),
             clip("death", [track("Model", "tilt", "x", -85, 0.7), track("Model", "shift", "y", 0.15, 0.7),
                            track("Model/Hips/Torso/ArmL", "tilt", "z", 60, 0.7), track("Model/Hips/Torso/ArmR", "tilt", "z", -60, 0.7)], 1.0, "clamp")]
    return model("Hiker", body, clips, "idle3", (0.7, 0.7))


def main():
    for make in (wolf, sheep, boar, deer, bird, hiker):
        m = make()
        path = os.path.join(HERE, m["name"] + ".json")
        with open(path, "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
