#!/usr/bin/env python3
"""Writes the mission-flow prefabs of this folder: the pad, the end gate, the bonus star and
its burst, the speed camera, the "Missions" and "MainStars" objects and their materials.
The pads and stars themselves are laid at run time from the island's placements."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(color, shader="lit", **extra):
    m = {"shader": shader, "color": color}
    m.update(extra)
    return m


def shape(name, primitive, mat, position, scale, rotation=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "primitive": primitive, "material": mat}]}
    if rotation:
        o["rotation"] = rotation
    return o


# Pointing up; a wide cone with a little lift spreads sparks over the pad that then rise.
def emitter(name, position, color, rate, speed, radius, cone, lift):
    return {"name": name, "position": position, "rotation": [-90, 0, 0], "components": [{
        "type": "ParticleSystem", "emissionRate": rate, "maxParticles": 150, "startLifetime": 1.8,
        "startSpeed": speed, "startSize": 0.5, "endSizeFactor": 0.3, "startColor": color,
        "endColor": color[:3] + [0.0], "coneAngle": cone, "shapeRadius": radius,
        "gravityModifier": -lift, "additive": True}]}


def star_quad(name, x, mat):
    return shape(name, "quad", mat, [x, 0, 0], [1.2, 1.2, 1.2])


MATERIALS = {
    "StarOn": material([1, 1, 1, 1], "unlit", blend="cutout", texture="panel/StarOn", twoSided=True, fog=False),
    "StarOff": material([1, 1, 1, 1], "unlit", blend="cutout", texture="panel/StarOff", twoSided=True, fog=False),
    "PadBase": material([0.23, 0.27, 0.33, 1]),
    "PadMark": material([1.0, 0.55, 0.08, 1], "unlit"),
    "GatePost": material([0.9, 0.9, 0.92, 1]),
    "GateBanner": material([0.1, 0.55, 0.15, 1], "unlit", twoSided=True),
    "BonusStar": material([1, 1, 1, 1], "unlit", blend="cutout", texture="panel/StarOn", twoSided=True),
    "RadarPole": material([0.35, 0.35, 0.38, 1]),
    "RadarBox": material([0.95, 0.8, 0.1, 1]),
}

PAD = {
    "name": "Pad", "active": False,
    "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 2, 0], "size": [7, 4, 7]},
        {"type": "StartMission", "emit1": "Emit1", "emit2": "Emit2", "Star1": "Stars/Star1",
         "Star2": "Stars/Star2", "Star3": "Stars/Star3", "Text": "Title", "ReSpawn": "Respawn",
         "SpawnStart": "SpawnStart"},
    ],
    "children": [
        shape("Base", "cylinder", "missions/mat/PadBase", [0, 0.05, 0], [7.5, 0.1, 7.5]),
        shape("Mark", "cylinder", "missions/mat/PadMark", [0, 0.08, 0], [5.5, 0.1, 5.5]),
        emitter("Emit1", [0, 0.2, 0], [1.0, 0.6, 0.1, 0.9], 40, 1.6, 3.2, 80.0, 0.15),
        emitter("Emit2", [0, 0.2, 0], [1.0, 0.95, 0.6, 0.8], 12, 4.0, 0.6, 4.0, 0.0),
        # Title and stars turn with the camera, so they read from wherever the truck comes.
        {"name": "Title", "position": [0, 6.2, 0], "components": [
            {"type": "BillBoard"},
            {"type": "TextMesh", "fontSize": 40, "characterSize": 0.35, "anchor": 4, "alignment": 1,
             "color": [1.0, 0.92, 0.55, 1]}]},
        {"name": "Stars", "position": [0, 4.6, 0], "components": [{"type": "BillBoard"}], "children": [
            star_quad("Star1", -1.35, "missions/mat/StarOff"),
            star_quad("Star2", 0.0, "missions/mat/StarOff"),
            star_quad("Star3", 1.35, "missions/mat/StarOff")]},
        {"name": "Respawn"},
        {"name": "SpawnStart"},
    ],
}

END_GATE = {
    "name": "EndMission",
    "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 2.5, 0], "size": [12, 5, 2]},
        {"type": "EndMission"},
    ],
    "children": [
        shape("PostLeft", "cylinder", "missions/mat/GatePost", [-6, 2.5, 0], [0.4, 2.5, 0.4]),
        shape("PostRight", "cylinder", "missions/mat/GatePost", [6, 2.5, 0], [0.4, 2.5, 0.4]),
        shape("Banner", "box", "missions/mat/GateBanner", [0, 5.2, 0], [12.4, 1.2, 0.15]),
    ],
}

BONUS_STAR = {
    "name": "BonusStar",
    "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 2.0},
        {"type": "StarsOne"},
    ],
    "children": [{"name": "Spin", "components": [{"type": "RotationModel", "direction": [0, 1, 0], "speed": 90.0}],
                  "children": [
        shape("Face", "quad", "missions/mat/BonusStar", [0, 0, 0], [2.2, 2.2, 2.2]),
        shape("Side", "quad", "missions/mat/BonusStar", [0, 0, 0], [2.2, 2.2, 2.2], [0, 90, 0]),
    ]}],
}

STAR_BURST = {
    "name": "StarBurst", "rotation": [-90, 0, 0],
    "components": [
        {"type": "ParticleSystem", "emissionRate": 0, "maxParticles": 80, "startLifetime": 1.0,
         "startSpeed": 6.0, "startSize": 0.5, "endSizeFactor": 0.2, "startColor": [1, 0.9, 0.3, 1],
         "endColor": [1, 0.6, 0.1, 0], "sphereShape": True, "looping": False, "duration": 0.2,
         "gravityModifier": 0.3, "additive": True},
    ],
}

# An AI car blown up: a fireball, dark smoke rising after it, and the crash sound.
EXPLOSION = {
    "name": "Explosion", "rotation": [-90, 0, 0],
    "components": [
        {"type": "ParticleSystem", "emissionRate": 0, "maxParticles": 120, "startLifetime": 1.1,
         "lifetimeVariation": 0.3, "startSpeed": 6.0, "startSize": 2.4, "endSizeFactor": 2.0,
         "startColor": [1, 0.75, 0.2, 1], "endColor": [0.9, 0.2, 0.05, 0], "sphereShape": True, "looping": False,
         "duration": 0.15, "gravityModifier": -0.2, "additive": True},
        {"type": "AudioSource", "clip": "sfx/crash", "playOnAwake": True, "spatialBlend": 1.0},
    ],
    "children": [{"name": "Smoke", "components": [
        {"type": "ParticleSystem", "emissionRate": 30, "maxParticles": 90, "startLifetime": 2.5,
         "startSpeed": 2.5, "startSize": 2.0, "endSizeFactor": 3.0, "startColor": [0.2, 0.2, 0.2, 0.8],
         "endColor": [0.35, 0.35, 0.35, 0], "coneAngle": 20, "shapeRadius": 1.2, "looping": False,
         "duration": 1.5, "gravityModifier": -0.05}]}],
}

# A speed camera: it flashes when the truck passes it fast (RadarFlash), from a light on
# the front of its box.
RADAR = {
    "name": "Radar",
    "components": [
        {"type": "RadarFlash", "maxBright": 15.0},
        {"type": "AudioSource", "clip": "sfx/flash", "playOnAwake": False, "spatialBlend": 1.0},
    ],
    "children": [
        shape("Pole", "cylinder", "missions/mat/RadarPole", [0, 1.6, 0], [0.18, 1.6, 0.18]),
        shape("Box", "box", "missions/mat/RadarBox", [0, 3.3, 0], [0.6, 0.5, 0.9]),
        {"name": "White", "position": [0, 3.3, 0.5],
         "components": [{"type": "LensFlare", "brightness": 0.0, "color": [1, 1, 1, 1]}]},
    ],
}

MISSIONS = {
    "name": "Missions",
    "components": [
        {"type": "PadsFromIsland"},
        {"type": "ManageMission", "StarOn": "missions/mat/StarOn", "StarOff": "missions/mat/StarOff"},
        {"type": "AudioSource", "clip": "sfx/click", "playOnAwake": False},
    ],
}

MAIN_STARS = {
    "name": "MainStars",
    "components": [
        {"type": "StarsFromIsland"},
        {"type": "StarsMain", "balloonExplode": "missions/StarBurst"},
        {"type": "AudioSource", "clip": "sfx/star", "playOnAwake": False},
    ],
}

if __name__ == "__main__":
    for name, m in MATERIALS.items():
        write("mat/" + name, m)
    write("Pad", PAD)
    write("EndGate", END_GATE)
    write("BonusStar", BONUS_STAR)
    write("StarBurst", STAR_BURST)
    write("Explosion", EXPLOSION)
    write("Radar", RADAR)
    write("Missions", MISSIONS)
    write("MainStars", MAIN_STARS)
