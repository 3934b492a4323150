#!/usr/bin/env python3
"""Writes the driving scene's world objects: the SkyBox (fair and rain skies seen by the sky
camera, sun, clouds, the rain around the camera) and the Quality object (quality levels,
distance switching, the border). Edit the values here and rerun; the JSON is generated."""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SKY_LAYER = 30  # seen only by the sky camera
SUN_EULER = [50, 40, 0]  # the scene's "Directional light"
DOME_RADIUS = 450.0


def sun_direction(distance):
    pitch, yaw = math.radians(SUN_EULER[0]), math.radians(SUN_EULER[1])
    # Towards the sun: against the way the light travels.
    fwd = [math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch)]
    return [round(-c * distance, 2) for c in fwd]


def on_dome(azimuth, elevation, distance):
    a, e = math.radians(azimuth), math.radians(elevation)
    return [round(math.sin(a) * math.cos(e) * distance, 2), round(math.sin(e) * distance, 2),
            round(math.cos(a) * math.cos(e) * distance, 2)]


def sky_node(name, **fields):
    node = {"name": name, "layer": SKY_LAYER}
    node.update(fields)
    return node


def dome(tint):
    return sky_node("Dome", components=[{"type": "MeshRenderer", "primitive": "skydome",
                                         "material": {"shader": "sky", "color": tint}}])


def billboard(name, position, size, texture, colour, blend="transparent"):
    return sky_node(name, position=position, scale=[size, size * 0.45 if "Cloud" in name else size, 1],
                    components=[{"type": "MeshRenderer", "primitive": "quad",
                                 "material": {"shader": "unlit", "blend": blend, "texture": texture,
                                              "color": colour, "fog": False}},
                                {"type": "BillboardLook"}])


def clouds(prefix, colour, count, seed):
    out = []
    for k in range(count):
        azimuth = (k * 360.0 / count + seed * 17) % 360
        elevation = 8 + (k * 7 + seed) % 14
        size = 120 + (k * 37 + seed) % 90
        out.append(billboard("%s%d" % (prefix, k + 1), on_dome(azimuth, elevation, DOME_RADIUS * 0.9), size,
                             "proc/smoke", colour))
    return out


def rain():
    return {"name": "Rain", "layer": 0, "components": [
        {"type": "ParticleSystem", "emissionRate": 2200.0, "maxParticles": 3000, "startLifetime": 1.0,
         "lifetimeVariation": 0.1, "startSpeed": 20.0, "startSize": 0.6, "endSizeFactor": 1.0,
         "startColor": [0.8, 0.84, 0.92, 0.55], "endColor": [0.8, 0.84, 0.92, 0.4], "gravityModifier": 0.4,
         "coneAngle": 4.0, "shapeRadius": 22.0, "spawnOnDisc": True, "randomSpin": False, "cullDistance": 0.0, "worldSpace": True, "looping": True, "playOnAwake": True,
         "texture": "world/RainStreak", "randomSeed": 7},
        {"type": "RainAroundCamera", "height": 14.0, "ahead": 10.0}]}


def skybox():
    fair = sky_node("SkyNorm", components=[{"type": "changeFod", "enabl": True}], children=[
        dome([1.0, 1.0, 1.0, 1.0]),
        billboard("Sun", sun_direction(DOME_RADIUS * 0.85), 60, "proc/glow", [1.0, 0.95, 0.8, 1.0], "additive"),
        sky_node("SunFlare", rotation=SUN_EULER, components=[
            {"type": "LensFlare", "directional": True, "brightness": 0.55, "color": [1.0, 0.95, 0.85, 1.0]}]),
    ] + clouds("Cloud", [1.0, 1.0, 1.0, 0.75], 7, 3))
    wet = sky_node("SkyRain", active=False, components=[{"type": "changeFod", "enabl": False}], children=[
        dome([0.55, 0.58, 0.62, 1.0]),
    ] + clouds("RainCloud", [0.55, 0.57, 0.6, 0.9], 10, 5) + [rain()])
    return sky_node("SkyBox", components=[
        {"type": "RealSky", "skySpeed": 0.4, "syncSky": True, "skyBoxLayer": SKY_LAYER},
        {"type": "fixWeather", "directionLightColor": [1.0, 0.96, 0.88, 1.0], "rainLightIntens": 0.45,
         "fogColor": [0.55, 0.58, 0.62, 1.0], "fogDensity": 0.006, "ambientColor": [0.42, 0.44, 0.48, 1.0],
         "rainAmbientColor": [0.32, 0.33, 0.36, 1.0], "rainDirectionColor": [0.6, 0.62, 0.66, 1.0],
         "rainSky": "SkyRain", "normSky": "SkyNorm"},
        {"type": "fixico", "fixw": "."},
    ], children=[fair, wet])


def quality():
    return {"name": "Quality", "components": [
        {"type": "ManageQuality", "refreshObjectQualityHZ": 1.0},
        {"type": "ManageObject"},
        {"type": "ManageLimit"},
    ]}


def write_png(name, width, height, pixel):
    """A small RGBA picture; pixel(x, y) gives (r, g, b, a) in 0..255, row 0 at the top."""
    rows = b"".join(b"\x00" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def shadow_blob(x, y, size=64):
    # A rounded rectangle, dark in the middle and fading over its outer fifth: a vehicle's
    # footprint seen from above.
    u, v = abs((x + 0.5) / size * 2 - 1), abs((y + 0.5) / size * 2 - 1)
    edge = 0.68
    dx, dy = max(0.0, u - edge), max(0.0, v - edge)
    d = math.hypot(dx, dy) / (1 - edge)
    alpha = max(0.0, min(1.0, 1.0 - d))
    return (0, 0, 0, int(round(alpha * 255)))


def rain_streak(x, y, width=64, height=64):
    # A thin upright line, faint at both ends: camera-facing particles show it as a falling drop.
    across = max(0.0, 1.0 - abs((x + 0.5) - width / 2) / 1.6)
    along = math.sin(math.pi * (y + 0.5) / height)
    return (255, 255, 255, int(round(across * along * 255)))


def write(name, data):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write_png("ShadowBlob", 64, 64, shadow_blob)
    write_png("RainStreak", 64, 64, rain_streak)
    write("SkyBox", skybox())
    write("Quality", quality())


if __name__ == "__main__":
    main()
