#!/usr/bin/env python3
"""Writes the vehicle resources car/Car1..Car6, the computer-driven car/AICar1..2, the
display models carModel/Car1..Car6 (menu stand and garage turntable: the same body, no
physics) and their materials from the table of vehicles below. The JSON files are what the game loads; edit
the table and run this again rather than editing them by hand.

    python3 assets/resources/car/generate_cars.py
"""
import json
import math
import os

import car_meshes as cm

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYER_LAYER = 8
AI_LAYER = 12
# The AI cars' sensors: a layer that meets only water and explosive volumes (WorldLayers),
# so that they are never tested against the ground they drive on.
SENSOR_LAYER = 14

# Each vehicle: body boxes (size, centre) in the root's space, wheels (x, z per axle),
# and the handling the WheeledVehicle gets. The root's origin sits about the chassis' mid
# height; wheel mounts hang below it.
VEHICLES = {
    "Car1": dict(
        info=dict(ID="car1", Name="Ranger 6x6", defaultColor=[0.4862745, 0.0, 0.0, 1.0], canColor=True,
                  StarToUnlock=0),
        pickup=True, mass=1700.0, com=[0.0, -0.35, 0.15],
        chassis=dict(size=[2.2, 0.7, 5.8], center=[0.0, 0.25, 0.0]),
        cab=dict(size=[2.1, 1.1, 1.8], center=[0.0, 1.15, 1.6]),
        hood=dict(size=[2.1, 0.35, 0.45], center=[0.0, 0.78, 2.67]),
        bed=dict(length=3.5, height=0.5, front=0.7),
        wheels=dict(radius=0.52, rest=0.45, mount_y=-0.05, track=1.05, axles=[1.95, -0.75, -2.05], width=0.36,
                    steer=[0], handbrake=[1, 2]),
        vehicle=dict(motorForce=11500.0, reverseForce=7000.0, maxForwardSpeed=35.0, maxReverseSpeed=9.0,
                     brakeForce=2600.0, handbrakeForce=6000.0, maxSteerAngle=30.0, highSpeedSteerAngle=4.5,
                     highSpeedSteerSpeed=42.0, suspensionFrequency=1.5, suspensionDampingRatio=0.38,
                     suspensionTravel=0.28, frictionSlip=1.35, rollInfluence=0.08, antiRoll=9000.0,
                     dragCoefficient=0.42, downforce=1.5),
        engine=dict(idleRpm=750.0, redlineRpm=3800.0, clipRpm=800.0, gears=5),
        style=dict(rake=0.3, bullbar=True, steps=True, bumper="steel"),
        lightbar=[0.0, 1.76, 1.6]),
    "Car2": dict(
        info=dict(ID="car2", Name="Patrol 4x4", defaultColor=[0.08, 0.16, 0.42, 1.0], canColor=True,
                  StarToUnlock=6),
        pickup=False, mass=1450.0, com=[0.0, -0.3, 0.1],
        chassis=dict(size=[2.0, 0.6, 4.6], center=[0.0, 0.2, 0.0]),
        cab=dict(size=[1.95, 1.0, 2.9], center=[0.0, 1.0, -0.35]),
        hood=dict(size=[1.95, 0.3, 1.2], center=[0.0, 0.65, 1.7]),
        bed=None,
        wheels=dict(radius=0.46, rest=0.4, mount_y=-0.05, track=0.95, axles=[1.45, -1.45], width=0.32,
                    steer=[0], handbrake=[1]),
        vehicle=dict(motorForce=10500.0, reverseForce=6000.0, maxForwardSpeed=38.0, maxReverseSpeed=9.0,
                     brakeForce=3200.0, handbrakeForce=6000.0, maxSteerAngle=33.0, highSpeedSteerAngle=5.0,
                     highSpeedSteerSpeed=42.0, suspensionFrequency=1.7, suspensionDampingRatio=0.36,
                     suspensionTravel=0.25, frictionSlip=1.45, rollInfluence=0.08, antiRoll=8000.0,
                     dragCoefficient=0.36, downforce=1.2),
        engine=dict(idleRpm=850.0, redlineRpm=4500.0, clipRpm=800.0, gears=5),
        style=dict(rake=0.35, bullbar=False, steps=True, bumper="steel"),
        lightbar=[0.0, 1.56, -0.1]),
    "Car3": dict(
        info=dict(ID="car3", Name="Farm Pickup", defaultColor=[0.2, 0.42, 0.16, 1.0], canColor=True,
                  StarToUnlock=12),
        pickup=True, mass=1550.0, com=[0.0, -0.3, 0.2],
        chassis=dict(size=[2.0, 0.6, 5.0], center=[0.0, 0.2, 0.0]),
        cab=dict(size=[1.95, 1.0, 1.6], center=[0.0, 1.0, 1.05]),
        hood=dict(size=[1.95, 0.35, 1.0], center=[0.0, 0.68, 2.2]),
        bed=dict(length=2.6, height=0.45, front=0.25),
        wheels=dict(radius=0.45, rest=0.42, mount_y=-0.05, track=0.95, axles=[1.65, -1.6], width=0.3,
                    steer=[0], handbrake=[1], drive=[1]),
        vehicle=dict(motorForce=8200.0, reverseForce=5000.0, maxForwardSpeed=32.0, maxReverseSpeed=8.0,
                     brakeForce=2800.0, handbrakeForce=5500.0, maxSteerAngle=34.0, highSpeedSteerAngle=5.5,
                     highSpeedSteerSpeed=38.0, suspensionFrequency=1.35, suspensionDampingRatio=0.32,
                     suspensionTravel=0.3, frictionSlip=1.25, rollInfluence=0.1, antiRoll=6000.0,
                     dragCoefficient=0.45, downforce=0.8),
        engine=dict(idleRpm=700.0, redlineRpm=3600.0, clipRpm=800.0, gears=4),
        style=dict(rake=0.3, bullbar=True, steps=False, bumper="chrome"),
        lightbar=[0.0, 1.56, 1.05]),
    "Car4": dict(
        info=dict(ID="car4", Name="Rally Buggy", defaultColor=[0.95, 0.55, 0.05, 1.0], canColor=True,
                  StarToUnlock=20),
        pickup=False, mass=950.0, com=[0.0, -0.3, -0.1],
        chassis=dict(size=[1.9, 0.5, 3.9], center=[0.0, 0.15, 0.0]),
        cab=dict(size=[1.6, 0.8, 1.7], center=[0.0, 0.75, -0.3]),
        hood=dict(size=[1.7, 0.25, 1.0], center=[0.0, 0.5, 1.3]),
        bed=None,
        wheels=dict(radius=0.42, rest=0.42, mount_y=-0.05, track=0.95, axles=[1.3, -1.3], width=0.34,
                    steer=[0], handbrake=[1]),
        vehicle=dict(motorForce=8300.0, reverseForce=4500.0, maxForwardSpeed=41.0, maxReverseSpeed=10.0,
                     brakeForce=2400.0, handbrakeForce=4000.0, maxSteerAngle=36.0, highSpeedSteerAngle=6.5,
                     highSpeedSteerSpeed=45.0, suspensionFrequency=1.9, suspensionDampingRatio=0.4,
                     suspensionTravel=0.3, frictionSlip=1.6, rollInfluence=0.1, antiRoll=5500.0,
                     dragCoefficient=0.3, downforce=1.0),
        engine=dict(idleRpm=1100.0, redlineRpm=7000.0, clipRpm=900.0, gears=5, engineVolume=0.5),
        style=dict(rake=0.55, bullbar=False, steps=False, bumper="plastic", open=True),
        lightbar=[0.0, 1.2, -0.3]),
    "Car5": dict(
        info=dict(ID="car5", Name="Desert Hauler", defaultColor=[0.78, 0.66, 0.42, 1.0], canColor=True,
                  StarToUnlock=30),
        pickup=True, mass=1900.0, com=[0.0, -0.4, 0.1],
        chassis=dict(size=[2.3, 0.7, 6.0], center=[0.0, 0.3, 0.0]),
        cab=dict(size=[2.2, 1.15, 1.9], center=[0.0, 1.22, 1.75]),
        hood=dict(size=[2.2, 0.4, 0.3], center=[0.0, 0.85, 2.85]),
        bed=dict(length=3.6, height=0.55, front=0.8),
        wheels=dict(radius=0.6, rest=0.5, mount_y=-0.05, track=1.12, axles=[2.05, -0.85, -2.15], width=0.42,
                    steer=[0], handbrake=[1, 2]),
        vehicle=dict(motorForce=13500.0, reverseForce=8000.0, maxForwardSpeed=34.0, maxReverseSpeed=8.5,
                     brakeForce=2900.0, handbrakeForce=6500.0, maxSteerAngle=28.0, highSpeedSteerAngle=4.0,
                     highSpeedSteerSpeed=40.0, suspensionFrequency=1.3, suspensionDampingRatio=0.4,
                     suspensionTravel=0.35, frictionSlip=1.4, rollInfluence=0.07, antiRoll=11000.0,
                     dragCoefficient=0.46, downforce=1.5),
        engine=dict(idleRpm=650.0, redlineRpm=3300.0, clipRpm=800.0, gears=6, engineVolume=0.6),
        style=dict(rake=0.25, bullbar=True, steps=True, bumper="steel"),
        lightbar=[0.0, 1.86, 1.75]),
    "Car6": dict(
        info=dict(ID="car6", Name="Fire Chief", defaultColor=[0.82, 0.07, 0.05, 1.0], canColor=False,
                  StarToUnlock=45),
        pickup=False, mass=1300.0, com=[0.0, -0.3, 0.0],
        chassis=dict(size=[1.95, 0.5, 4.5], center=[0.0, 0.12, 0.0]),
        cab=dict(size=[1.85, 0.75, 2.4], center=[0.0, 0.72, -0.3]),
        hood=dict(size=[1.9, 0.25, 1.3], center=[0.0, 0.48, 1.55]),
        bed=None,
        wheels=dict(radius=0.4, rest=0.36, mount_y=-0.05, track=0.92, axles=[1.45, -1.4], width=0.3,
                    steer=[0], handbrake=[1]),
        vehicle=dict(motorForce=11500.0, reverseForce=5500.0, maxForwardSpeed=43.0, maxReverseSpeed=10.0,
                     brakeForce=3200.0, handbrakeForce=5000.0, maxSteerAngle=31.0, highSpeedSteerAngle=4.5,
                     highSpeedSteerSpeed=46.0, suspensionFrequency=2.0, suspensionDampingRatio=0.42,
                     suspensionTravel=0.2, frictionSlip=1.5, rollInfluence=0.08, antiRoll=7000.0,
                     dragCoefficient=0.32, downforce=1.8),
        engine=dict(idleRpm=900.0, redlineRpm=6200.0, clipRpm=900.0, gears=6, engineVolume=0.5),
        style=dict(rake=0.75, bullbar=False, steps=False, bumper="plastic", rear_rake=1.3),
        lightbar=[0.0, 1.13, -0.2]),
}

# The garage's bars, as bench/vehicles prints them from its measurements (acceleration from
# the 0-50 km/h time, speed from the top speed, handling from the turning circle; the
# formulas are trials::RatingsFrom). Copied here after a benchmark run; a test checks them.
RATINGS = {
    "Car1": (59, 47, 38),
    "Car2": (67, 63, 74),
    "Car3": (21, 31, 64),
    "Car4": (85, 78, 89),
    "Car5": (65, 42, 25),
    "Car6": (86, 88, 73),
}

# Computer-driven cars: the same kind of vehicle, frozen until their route starts.
AI_CARS = {"AICar1": "Car2", "AICar2": "Car6"}

MATERIALS = {
    "Tyre": dict(color=[0.1, 0.1, 0.11, 1.0]),
    "Rim": dict(color=[0.78, 0.78, 0.8, 1.0], specular=0.7, shininess=40.0),
    "Frame": dict(color=[0.16, 0.16, 0.18, 1.0]),
    # Body trim in its own shades (vertex colours): black plastic, steel and chrome.
    "Trim": dict(color=[1.0, 1.0, 1.0, 1.0], specular=0.35, shininess=28.0),
    "Glass": dict(color=[0.24, 0.31, 0.38, 1.0], specular=1.1, shininess=90.0),
    "Chrome": dict(color=[0.85, 0.85, 0.88, 1.0], specular=0.8, shininess=48.0),
    "Headlight": dict(color=[1.0, 0.97, 0.85, 1.0], shader="unlit"),
    "Taillight": dict(color=[0.5, 0.04, 0.04, 1.0], shader="unlit"),
    "BrakeLight": dict(color=[1.0, 0.16, 0.1, 1.0], shader="unlit"),
    "ReverseLightOff": dict(color=[0.62, 0.62, 0.6, 1.0]),
    "ReverseLight": dict(color=[1.0, 1.0, 0.96, 1.0], shader="unlit"),
    # Soft halos round the lamps, drawn additively over the scene.
    "HeadlightGlow": dict(color=[1.0, 0.93, 0.75, 0.45], shader="unlit", blend="additive", texture="proc/glow",
                          vertexColors=False, twoSided=True),
    "TailGlow": dict(color=[1.0, 0.1, 0.06, 0.22], shader="unlit", blend="additive", texture="proc/glow",
                     vertexColors=False, twoSided=True),
    "BrakeGlow": dict(color=[1.0, 0.12, 0.06, 0.85], shader="unlit", blend="additive", texture="proc/glow",
                      vertexColors=False, twoSided=True),
    "ReverseGlow": dict(color=[1.0, 1.0, 0.95, 0.6], shader="unlit", blend="additive", texture="proc/glow",
                        vertexColors=False, twoSided=True),
    # The computer-driven cars' paint.
    "AIPaint": dict(color=[0.55, 0.57, 0.6, 1.0], specular=0.55, shininess=40.0),
    "LampRed": dict(color=[1.0, 0.1, 0.1, 1.0], shader="unlit"),
    "LampBlue": dict(color=[0.15, 0.3, 1.0, 1.0], shader="unlit"),
    "LampWhite": dict(color=[1.0, 1.0, 1.0, 1.0], shader="unlit"),
    "LightBarBase": dict(color=[0.12, 0.12, 0.12, 1.0]),
    # The ground shadow: a soft dark blob whose opacity Ombre sets every frame.
    "Shadow": dict(color=[0.0, 0.0, 0.0, 0.67], shader="unlit", blend="transparent", texture="world/ShadowBlob",
                   vertexColors=False),
}

# The paint's gloss; its colour is the vehicle's (CarColor, the garage).
PAINT_GLOSS = dict(specular=0.55, shininess=36.0)


def mat(name):
    return "car/mat/" + name


def part(name, primitive, position, scale, material, rotation=None, components=None):
    node = {"name": name, "position": position, "scale": scale,
            "components": [{"type": "MeshRenderer", "primitive": primitive, "material": material}]}
    if rotation:
        node["rotation"] = rotation
    if components:
        node["components"] += components
    return node


def solid(name, size, center, layer):
    return {"name": name, "layer": layer, "position": center,
            "components": [{"type": "BoxCollider", "size": size}]}


def painted(name, size, center, car_index):
    return part(name, "box", center, size, mat("%sPaint" % car_key(car_index)),
                components=[{"type": "CarColor", "notGarage": True, "carId": car_index}])


def car_key(index):
    return "Car%d" % (index + 1)


def wheel_centre_y(car):
    """Where the wheel centres sit under the vehicle's weight (a little up their travel)."""
    w = car["wheels"]
    return w["mount_y"] - w["rest"] * 0.6


def wheels(car):
    w = car["wheels"]
    nodes = []
    for a, z in enumerate(w["axles"]):
        for side, x in (("L", -w["track"]), ("R", w["track"])):
            wheel = {"type": "VehicleWheel", "radius": w["radius"], "suspensionRestLength": w["rest"],
                     "steer": a in w["steer"], "handbrake": a in w["handbrake"],
                     "drive": a in w.get("drive", range(len(w["axles"])))}
            r, width = w["radius"], w["width"]
            # Both meshes face +x: the left wheels turn theirs about.
            turn = [0, 180, 0] if x < 0 else None
            tyre = {"name": "Tyre", "children": [
                part("Rubber", "car/mesh/Tyre", [0, 0, 0], [width, r, r], mat("Tyre"), rotation=turn),
                part("Hub", "car/mesh/Rim", [0, 0, 0], [width, r * 0.6, r * 0.6], mat("Rim"), rotation=turn),
            ]}
            nodes.append({"name": "Wheel%d%s" % (a + 1, side), "position": [x, w["mount_y"], z],
                          "components": [wheel], "children": [tyre]})
    return nodes


def tyre_and_rim_meshes():
    write("mesh/Tyre", cm.tyre_mesh())
    write("mesh/Rim", cm.rim_mesh())


def light_bar(car):
    x, y, z = car["lightbar"]
    width = min(car["cab"]["size"][0] - 0.3, 1.5)

    def unit(name, ux, first, second):
        lamps = []
        for i, colour in enumerate((first, second, "white")):
            lamp_x = (i - 1) * width / 7.0
            lamps.append({"name": colour.capitalize(), "position": [lamp_x, 0.12, 0],
                          "components": [{"type": "LensFlare", "brightness": 0.0,
                                          "color": {"red": [1, 0.15, 0.1, 1], "blue": [0.2, 0.35, 1, 1],
                                                    "white": [1, 1, 1, 1]}[colour]},
                                         {"type": "MeshRenderer", "primitive": "sphere",
                                          "material": mat("Lamp" + colour.capitalize())}],
                          "scale": [0.16, 0.16, 0.16]})
        return {"name": name, "position": [ux, 0, 0],
                # Reference paths start at the vehicle's root object.
                "components": [{"type": "Gyrophare", "red": "LightBar/%s/Red" % name,
                                "blue": "LightBar/%s/Blue" % name, "white": "LightBar/%s/White" % name,
                                "isActive": False}],
                "children": lamps}

    bar = {"name": "LightBar", "position": [x, y, z],
           "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True, "spatialBlend": 0.7,
                           "minDistance": 6.0, "maxDistance": 220.0},
                          {"type": "Siren", "a": ["sfx/siren", "sfx/siren2"]}],
           "children": [part("Base", "box", [0, 0.04, 0], [width, 0.1, 0.3], mat("LightBarBase")),
                        unit("Gyro1", -width / 4, "red", "blue"),
                        unit("Gyro2", width / 4, "blue", "red")]}
    return bar


def bed_colliders(car, layer):
    if not car["bed"]:
        return []
    b = car["bed"]
    cw = car["chassis"]["size"][0]
    top = car["chassis"]["center"][1] + car["chassis"]["size"][1] / 2
    front = b["front"]
    back = front - b["length"]
    mid = (front + back) / 2
    h = b["height"]
    wall_y = top + h / 2
    return [
        solid("BedLeft", [0.12, h, b["length"]], [-(cw / 2 - 0.06), wall_y, mid], layer),
        solid("BedRight", [0.12, h, b["length"]], [cw / 2 - 0.06, wall_y, mid], layer),
        solid("Tailgate", [cw, h, 0.12], [0, wall_y, back + 0.06], layer),
        solid("BedFront", [cw, h, 0.12], [0, wall_y, front - 0.06], layer),
    ]


def inset(quad, margin, lift):
    """A window on a four-cornered face (corners in order round it): `margin` in from its
    edges and `lift` out along its normal."""
    def lerp(a, b, t):
        return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

    def length(a, b):
        return sum((a[i] - b[i]) ** 2 for i in range(3)) ** 0.5
    p0, p1, p2, p3 = quad
    u = min(0.45, margin / max(length(p0, p1), 1e-6))
    v = min(0.45, margin / max(length(p0, p3), 1e-6))

    def at(a, b):
        return lerp(lerp(p0, p1, a), lerp(p3, p2, a), b)
    pts = [at(u, v), at(1 - u, v), at(1 - u, 1 - v), at(u, 1 - v)]
    n = cm._unit(cm._cross(cm._sub(p1, p0), cm._sub(p3, p0)))
    return [tuple(p[i] + n[i] * lift for i in range(3)) for p in pts], n


def window(glass, quad, outward, margin=0.08):
    pts, n = inset(quad, margin, 0.0)
    if cm._dot(n, outward) < 0:
        n = (-n[0], -n[1], -n[2])
    pts = [tuple(p[i] + n[i] * 0.012 for i in range(3)) for p in pts]
    glass.face(pts, cm.WHITE, tuple(pts[0][i] - n[i] for i in range(3)))


def body_shape(car):
    """The heights and lengths the body parts are laid out from."""
    ch, cab, hood = car["chassis"], car["cab"], car["hood"]
    width, height, length = ch["size"]
    top = ch["center"][1] + height / 2
    bottom = ch["center"][1] - height / 2
    return dict(width=width, length=length, front=length / 2, rear=-length / 2, top=top, bottom=bottom,
                tub_bottom=top - height * 0.58, hood_top=hood["center"][1] + hood["size"][1] / 2,
                cab_front=cab["center"][2] + cab["size"][2] / 2, cab_rear=cab["center"][2] - cab["size"][2] / 2,
                roof=cab["center"][1] + cab["size"][1] / 2, cab_half=cab["size"][0] / 2,
                hood_half=hood["size"][0] / 2)


def glasshouse(car):
    """Waist and roof heights and where the roof starts and ends (the screen and the rear
    window raked by the vehicle's style)."""
    b = body_shape(car)
    waist = max(b["hood_top"], b["top"] + 0.15)
    roof = b["roof"]
    st = car["style"]
    roof_front = b["cab_front"] - st["rake"] * (roof - waist)
    roof_rear = b["cab_rear"] + max(0.06, st.get("rear_rake", 0.0) * (roof - waist))
    return waist, roof, roof_front, roof_rear


def paint_mesh(car):
    b = body_shape(car)
    m = cm.MeshBuilder()
    hw, top, tb = b["width"] / 2, b["top"], b["tub_bottom"]
    # The tub: the painted body sides along the whole length, the nose and tail rounded off.
    m.prism([(b["rear"], tb, hw), (b["rear"], top - 0.06, hw), (b["rear"] + 0.08, top, hw - 0.03),
             (b["front"] - 0.1, top, hw - 0.03), (b["front"], top - 0.08, hw), (b["front"], tb + 0.04, hw),
             (b["front"] - 0.06, tb, hw)], cm.WHITE)
    # The bonnet: falls towards the nose, its front edge rounded; a bulge along its middle.
    ht, hh = b["hood_top"], b["hood_half"]
    hood_from = b["cab_front"] - 0.05
    if ht > top + 0.04 and b["front"] - hood_from > 0.2:
        m.prism([(hood_from, top, hh), (hood_from, ht, hh - 0.02), (b["front"] - 0.14, ht - 0.05, hh - 0.04),
                 (b["front"] - 0.02, ht - 0.13, hh - 0.04), (b["front"], top + 0.02, hh - 0.02)], cm.WHITE)
        bulge_to = b["front"] - max(0.3, (b["front"] - hood_from) * 0.3)
        if bulge_to - hood_from > 0.25:
            m.prism([(hood_from, ht - 0.02, hh * 0.3), (hood_from, ht + 0.045, hh * 0.24),
                     (bulge_to - 0.1, ht + 0.01, hh * 0.22), (bulge_to, ht - 0.04, hh * 0.3)], cm.WHITE)
    # The cab: vertical sides to the waist, then the glasshouse leaning in and its screen raked.
    ch = b["cab_half"]
    waist, roof, roof_front, roof_rear = glasshouse(car)
    cf, cr = b["cab_front"], b["cab_rear"]
    m.prism([(cr, top, ch), (cr, waist, ch), (cf, waist, ch), (cf, top, ch)], cm.WHITE)
    if not car["style"].get("open"):
        m.prism([(cr, waist, ch), (roof_rear, roof, ch * 0.9), (roof_front, roof, ch * 0.9), (cf, waist, ch)],
                cm.WHITE)
    # A pickup's bed walls and tailgate.
    if car["bed"]:
        bed = car["bed"]
        front, back, h = bed["front"], bed["front"] - bed["length"], bed["height"]
        mid = (front + back) / 2
        for side in (-1, 1):
            m.box([side * (hw - 0.06), top + h / 2, mid], [0.12, h, bed["length"]], cm.WHITE)
        m.box([0, top + h / 2, back + 0.06], [b["width"], h, 0.12], cm.WHITE)
        m.box([0, top + h / 2, front - 0.06], [b["width"], h, 0.12], cm.WHITE)
    return m


def glass_mesh(car):
    b = body_shape(car)
    m = cm.MeshBuilder()
    ch = b["cab_half"]
    waist, roof, roof_front, roof_rear = glasshouse(car)
    cf, cr = b["cab_front"], b["cab_rear"]
    # Windscreen, rear window, and the side windows (split by a pillar on a long cab); an open
    # cab has its screen alone.
    window(m, [(-ch, waist, cf), (ch, waist, cf), (ch * 0.9, roof, roof_front), (-ch * 0.9, roof, roof_front)],
           (0, 0.3, 1))
    if car["style"].get("open"):
        return m
    window(m, [(-ch, waist, cr), (ch, waist, cr), (ch * 0.9, roof, roof_rear), (-ch * 0.9, roof, roof_rear)],
           (0, 0.2, -1))
    long_cab = cf - cr > 2.1
    for side in (-1, 1):
        def corner(z_at_waist, z_at_roof, y):
            return (side * (ch if y == waist else ch * 0.9), y, z_at_waist if y == waist else z_at_roof)
        spans = [(cr, (cr + cf) / 2 - 0.05), ((cr + cf) / 2 + 0.05, cf)] if long_cab else [(cr, cf)]
        for k, (z0, z1) in enumerate(spans):
            z0r = max(z0, roof_rear)
            z1r = min(z1, roof_front)
            window(m, [corner(z0, z0r, waist), corner(z1, z1r, waist), corner(z1, z1r, roof), corner(z0, z0r, roof)],
                   (side, 0, 0))
    return m


def trim_mesh(car):
    b = body_shape(car)
    st = car["style"]
    w = car["wheels"]
    m = cm.MeshBuilder()
    hw, top, tb = b["width"] / 2, b["top"], b["tub_bottom"]
    bumper_colour = {"steel": cm.DARK_STEEL, "chrome": cm.CHROME, "plastic": cm.BLACK_PLASTIC}[st["bumper"]]
    # The frame under the tub.
    m.box([0, (b["bottom"] + tb) / 2 + 0.02, 0], [b["width"] - 0.34, tb - b["bottom"] + 0.04, b["length"] - 0.3],
          cm.DARK_STEEL)
    # Wheel arches: flares over every wheel standing out of the body's sides.
    wy = wheel_centre_y(car)
    for z in w["axles"]:
        for side in (-1, 1):
            outer_x = w["track"] + w["width"] / 2 + 0.05
            m.arch((0, wy, z), w["radius"] + 0.07, w["radius"] + 0.2, side * (hw - 0.05), side * max(outer_x, hw + 0.08),
                   cm.BLACK_PLASTIC)
    # Bumpers, a tow hitch, and a bull bar on the working vehicles.
    by = tb + 0.04
    m.box([0, by, b["front"] + 0.09], [b["width"] + 0.12, 0.24, 0.18], bumper_colour)
    m.box([0, by, b["rear"] - 0.09], [b["width"] + 0.12, 0.24, 0.18], bumper_colour)
    m.box([0, by - 0.08, b["rear"] - 0.25], [0.12, 0.1, 0.22], cm.DARK_STEEL)
    ht = b["hood_top"]
    if st["bullbar"]:
        bar_top = ht + 0.05
        for x in (-0.45, 0.45):
            m.box([x * hw, (by + bar_top) / 2, b["front"] + 0.2], [0.07, bar_top - by, 0.07], cm.STEEL)
        m.box([0, bar_top, b["front"] + 0.2], [hw * 0.9 + 0.07, 0.07, 0.07], cm.STEEL)
        m.box([0, (by + bar_top) / 2 + 0.05, b["front"] + 0.2], [hw * 0.9, 0.06, 0.06], cm.STEEL)
    # Grille between the headlamps, with bars.
    nose_mid = (top + max(ht, top + 0.2)) / 2
    grille_h = max(0.12, (max(ht, top + 0.2) - top) * 0.55)
    m.box([0, nose_mid, b["front"] + 0.005], [b["width"] * 0.36, grille_h, 0.03], cm.GRILLE)
    for k in (-1, 0, 1):
        m.box([0, nose_mid + k * grille_h * 0.3, b["front"] + 0.025], [b["width"] * 0.36, 0.025, 0.02], cm.CHROME)
    # Lamp bezels.
    for x in (-0.33, 0.33):
        m.box([x * b["width"], car["hood"]["center"][1], b["front"] - 0.005], [0.36, 0.21, 0.03], cm.CHROME)
    for x in (-0.4, 0.4):
        m.box([x * b["width"], car["chassis"]["center"][1] + 0.2, b["rear"] + 0.005], [0.27, 0.19, 0.03],
              cm.BLACK_PLASTIC)
    # Mirrors on arms at the screen's foot.
    ch = b["cab_half"]
    waist = max(ht, top + 0.15)
    for side in (-1, 1):
        mz = b["cab_front"] - 0.12
        m.box([side * (ch + 0.07), waist + 0.06, mz], [0.14, 0.04, 0.05], cm.BLACK_PLASTIC)
        m.box([side * (ch + 0.18), waist + 0.14, mz], [0.12, 0.18, 0.08], cm.BLACK_PLASTIC)
        m.box([side * (ch + 0.18), waist + 0.14, mz - 0.045], [0.1, 0.15, 0.01], cm.CHROME)
        # A door handle.
        m.box([side * (ch + 0.01), waist - 0.1, b["cab_rear"] + min(0.45, (b["cab_front"] - b["cab_rear"]) * 0.3)],
              [0.03, 0.04, 0.16], cm.CHROME)
    # An open cab's roll cage: hoops at the screen and behind the seats, rails along the roof.
    if st.get("open"):
        waist_c, roof_c, roof_front, roof_rear = glasshouse(car)
        t = 0.07
        for side in (-1, 1):
            x = side * (ch * 0.9 - t / 2)
            for z_low, z_high in ((b["cab_front"], roof_front), (b["cab_rear"] + 0.05, roof_rear)):
                dz, dy = z_high - z_low, roof_c - waist_c
                pitch = math.degrees(math.atan2(dz, dy))
                m.box([x, (waist_c + roof_c) / 2, (z_low + z_high) / 2], [t, math.hypot(dz, dy), t], cm.STEEL,
                      0.0, pitch)
            m.box([x, roof_c, (roof_front + roof_rear) / 2], [t, t, roof_front - roof_rear], cm.STEEL)
        for z in (roof_front, roof_rear):
            m.box([0, roof_c, z], [ch * 1.8, t, t], cm.STEEL)
        m.box([0, waist_c + 0.15, b["cab_rear"] + 0.3], [ch * 1.5, 0.5, 0.1], cm.BLACK_PLASTIC)  # the seats' backs
    # Steps along the sides between the axles.
    if st["steps"]:
        axles = sorted(w["axles"], reverse=True)
        z0 = axles[0] - w["radius"] - 0.25
        z1 = axles[1] + w["radius"] + 0.25
        if z0 - z1 > 0.4:
            for side in (-1, 1):
                m.box([side * (hw + 0.06), tb - 0.04, (z0 + z1) / 2], [0.24, 0.05, z0 - z1], cm.DARK_STEEL)
    # A pickup's bed floor.
    if car["bed"]:
        bed = car["bed"]
        m.box([0, top + 0.01, bed["front"] - bed["length"] / 2], [b["width"] - 0.24, 0.04, bed["length"] - 0.24],
              cm.BED_LINER)
    return m


def body_meshes(key, car):
    write("mesh/%sPaint" % key, paint_mesh(car).to_json())
    write("mesh/%sTrim" % key, trim_mesh(car).to_json())
    write("mesh/%sGlass" % key, glass_mesh(car).to_json())


def body(car, index, layer):
    ch, cab, hood = car["chassis"], car["cab"], car["hood"]
    key = car_key(index)
    length = ch["size"][2]
    colliders = [solid("ChassisCollider", ch["size"], ch["center"], layer),
                 solid("CabCollider", cab["size"], cab["center"], layer)] + bed_colliders(car, layer)
    front_z = length / 2
    tail_y = ch["center"][1] + 0.2
    lamp_x, tail_x, reverse_x = ch["size"][0] * 0.33, ch["size"][0] * 0.4, ch["size"][0] * 0.26
    visuals = [
        part("Paint", "car/mesh/%sPaint" % key, [0, 0, 0], [1, 1, 1], mat("%sPaint" % key),
             components=[{"type": "CarColor", "notGarage": True, "carId": index}]),
        part("Trim", "car/mesh/%sTrim" % key, [0, 0, 0], [1, 1, 1], mat("Trim")),
        part("Glass", "car/mesh/%sGlass" % key, [0, 0, 0], [1, 1, 1], mat("Glass")),
        part("HeadlightL", "box", [-lamp_x, hood["center"][1], front_z + 0.015], [0.3, 0.16, 0.04], mat("Headlight")),
        part("HeadlightR", "box", [lamp_x, hood["center"][1], front_z + 0.015], [0.3, 0.16, 0.04], mat("Headlight")),
        part("TaillightL", "box", [-tail_x, tail_y, -front_z - 0.015], [0.22, 0.14, 0.04], mat("Taillight")),
        part("TaillightR", "box", [tail_x, tail_y, -front_z - 0.015], [0.22, 0.14, 0.04], mat("Taillight")),
        part("ReverseLightL", "box", [-reverse_x, tail_y, -front_z - 0.015], [0.1, 0.1, 0.04], mat("ReverseLightOff")),
        part("ReverseLightR", "box", [reverse_x, tail_y, -front_z - 0.015], [0.1, 0.1, 0.04], mat("ReverseLightOff")),
        # Halos: the quad faces a camera looking along +z, so the front ones are turned about.
        part("HeadGlowL", "quad", [-lamp_x, hood["center"][1], front_z + 0.05], [0.9, 0.6, 1], mat("HeadlightGlow"),
             rotation=[0, 180, 0]),
        part("HeadGlowR", "quad", [lamp_x, hood["center"][1], front_z + 0.05], [0.9, 0.6, 1], mat("HeadlightGlow"),
             rotation=[0, 180, 0]),
        part("TailGlowL", "quad", [-tail_x, tail_y, -front_z - 0.05], [0.7, 0.5, 1], mat("TailGlow")),
        part("TailGlowR", "quad", [tail_x, tail_y, -front_z - 0.05], [0.7, 0.5, 1], mat("TailGlow")),
        part("ReverseGlowL", "quad", [-reverse_x, tail_y, -front_z - 0.06], [0.45, 0.4, 1], mat("ReverseGlow")),
        part("ReverseGlowR", "quad", [reverse_x, tail_y, -front_z - 0.06], [0.45, 0.4, 1], mat("ReverseGlow")),
    ]
    return colliders, visuals


def sound(car, heard_in_space):
    """The vehicle's engine, tyres, wind and knocks; heavier vehicles rev lower."""
    fields = {"type": "VehicleSound", "engineClip": "sfx/engine", "squealClip": "sfx/squeal",
              "rumbleClip": "sfx/rumble", "windClip": "sfx/wind", "impactClip": "sfx/thump",
              "shiftClip": "sfx/shift"}
    fields.update(car.get("engine", {}))
    if heard_in_space:
        fields.update({"spatialBlend": 1.0, "maxDistance": 160.0, "engineVolume": 0.8})
    return fields


def lights():
    """Brake and reversing lamps that light with the vehicle's brakes and reverse."""
    return {"type": "CarLights", "brakeLights": ["Body/TaillightL", "Body/TaillightR"],
            "reverseLights": ["Body/ReverseLightL", "Body/ReverseLightR"], "brakeOff": mat("Taillight"),
            "brakeOn": mat("BrakeLight"), "reverseOff": mat("ReverseLightOff"), "reverseOn": mat("ReverseLight"),
            "brakeGlows": ["Body/TailGlowL", "Body/TailGlowR"], "glowOff": mat("TailGlow"), "glowOn": mat("BrakeGlow"),
            "reverseGlows": ["Body/ReverseGlowL", "Body/ReverseGlowR"]}


def vehicle_fields(car):
    fields = {"type": "WheeledVehicle"}
    fields.update(car["vehicle"])
    return fields


def shadow_plane(car):
    # The plane primitive is 10 x 10; the shadow reaches a little past the chassis.
    width, _, length = car["chassis"]["size"]
    return {"name": "OmbrePlane", "scale": [round(width * 1.6 / 10.0, 3), 1.0, round(length * 1.4 / 10.0, 3)],
            "components": [{"type": "MeshRenderer", "primitive": "plane", "material": mat("Shadow")}]}


def player_car(key, car, index):
    colliders, visuals = body(car, index, PLAYER_LAYER)
    acc, speed, hand = RATINGS[key]
    info = dict(car["info"])
    info.update({"type": "CarInfo", "Acc100": acc, "Speed100": speed, "Hand100": hand,
                 "MainTexture": mat("%sPaint" % key)})
    cab = car["cab"]
    top_y = cab["center"][1] + cab["size"][1] / 2
    return {
        "name": key, "layer": PLAYER_LAYER,
        "components": [
            {"type": "Rigidbody", "mass": car["mass"], "centerOfMass": car["com"], "angularDrag": 0.05,
             "continuousCollision": True},
            vehicle_fields(car),
            {"type": "CarControl", "CenterOfMass": "CenterOfMass"},
            {"type": "CarPhysics", "heliSplash": "car/Splash", "bodyColor": mat("%sPaint" % key)},
            {"type": "PlayerMove", "breakForce": 1.0},
            # The driving-scene controller and both input routers; MyGame picks one.
            {"type": "MyGame"},
            {"type": "InputClavier"},
            {"type": "InputTactil"},
            {"type": "InputGyro"},
            {"type": "FlipHelper", "MaxFlippedTime": 1.5},
            sound(car, False),
            lights(),
            {"type": "Ombre", "ombrePlane": "OmbrePlane", "isWatter": False},
            {"type": "GyroManage", "gyro1": "LightBar/Gyro1", "gyro2": "LightBar/Gyro2", "audioSiren": "LightBar",
             "isActive": False},
            info,
        ],
        "children": [
            {"name": "CenterOfMass", "position": car["com"]},
            {"name": "Colliders", "layer": PLAYER_LAYER, "children": colliders},
            {"name": "TopWater", "tag": "TopWater", "layer": PLAYER_LAYER,
             "position": [cab["center"][0], top_y + 0.05, cab["center"][2]],
             "components": [{"type": "BoxCollider", "isTrigger": True,
                             "size": [cab["size"][0] * 0.8, 0.3, cab["size"][2] * 0.8]}]},
            {"name": "InterieurCam", "position": [-cab["size"][0] * 0.22, cab["center"][1] + 0.25,
                                                  cab["center"][2] + 0.1]},
            {"name": "Body", "children": visuals},
            light_bar(car),
            shadow_plane(car),
        ] + wheels(car),
    }


def ai_car(key, base_key):
    car = VEHICLES[base_key]
    index = int(base_key[3:]) - 1
    colliders, visuals = body(car, index, AI_LAYER)
    for v in visuals:  # computer cars keep the paint they were made with
        v["components"] = [c for c in v["components"] if c["type"] != "CarColor"]
        if v["components"][0]["material"] == mat("%sPaint" % base_key):
            v["components"][0]["material"] = mat("AIPaint")
    vehicle = vehicle_fields(car)
    cab = car["cab"]
    return {
        "name": key,
        "components": [
            {"type": "Rigidbody", "mass": car["mass"], "centerOfMass": car["com"], "isKinematic": True,
             "continuousCollision": True},
            vehicle,
            {"type": "CarControl", "AICar": True},
            sound(car, True),
            lights(),
        ],
        "children": [
            # The car's solid shape two levels below the root: whatever hits a layer-12
            # collider finds the car's controller on its grandparent.
            {"name": "Shell", "children": [
                {"name": "Hull", "layer": AI_LAYER,
                 "components": [{"type": "BoxCollider", "size": [car["chassis"]["size"][0],
                                                                  cab["center"][1] + cab["size"][1] / 2
                                                                  - car["chassis"]["center"][1]
                                                                  + car["chassis"]["size"][1] / 2,
                                                                  car["chassis"]["size"][2]],
                                 "center": [0, (car["chassis"]["center"][1] - car["chassis"]["size"][1] / 2
                                                + cab["center"][1] + cab["size"][1] / 2) / 2, 0]}]}]},
            # What the car's destruction rules listen to.
            {"name": "Sensor", "layer": SENSOR_LAYER, "components": [{"type": "BoxCollider", "isTrigger": True,
                                               "size": [car["chassis"]["size"][0] + 0.2, 1.2,
                                                        car["chassis"]["size"][2] + 0.2],
                                               "center": [0, 0.6, 0]}]},
            {"name": "Body", "children": visuals},
        ] + wheels(car),
    }


def visuals_only(node):
    """A copy of an object tree with nothing but its renderers."""
    out = {k: v for k, v in node.items() if k not in ("components", "children", "layer")}
    comps = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
    if comps:
        out["components"] = comps
    kids = [visuals_only(c) for c in node.get("children", [])]
    if kids:
        out["children"] = kids
    return out


def model_car(key, car, index):
    """The vehicle as a display model: its body, wheels and light bar standing on y = 0,
    with its CarInfo record (the garage reads the same values as the driving scene)."""
    _, visuals = body(car, index, PLAYER_LAYER)
    w = car["wheels"]
    # Wheels sit a little up their suspension travel, as under the vehicle's weight.
    wheel_y = w["mount_y"] - w["rest"] * 0.6
    lift = round(w["radius"] - wheel_y, 3)
    # Standing still in the garage: no reversing halos.
    parts = [visuals_only(v) for v in visuals if not v["name"].startswith("ReverseGlow")]
    wheel_nodes = []
    for wheel in wheels(car):
        x, _, z = wheel["position"]
        wheel_nodes.append({"name": wheel["name"], "position": [x, wheel_y, z],
                            "children": [visuals_only(c) for c in wheel["children"]]})
    acc, speed, hand = RATINGS[key]
    info = dict(car["info"])
    info.update({"type": "CarInfo", "Acc100": acc, "Speed100": speed, "Hand100": hand,
                 "MainTexture": mat("%sPaint" % key)})
    return {"name": key, "components": [info],
            "children": [{"name": "Model", "position": [0, lift, 0],
                          "children": parts + wheel_nodes + [visuals_only(light_bar(car))]}]}


def splash():
    return {"name": "Splash", "components": [
        {"type": "ParticleSystem", "emissionRate": 120.0, "maxParticles": 200, "startLifetime": 1.2,
         "startSpeed": 7.0, "startSize": 0.6, "endSizeFactor": 2.5, "startColor": [0.85, 0.92, 1.0, 0.9],
         "endColor": [0.85, 0.92, 1.0, 0.0], "gravityModifier": 0.8, "coneAngle": 35.0, "looping": False,
         "duration": 0.5, "playOnAwake": True},
        {"type": "AudioSource", "clip": "sfx/splash", "playOnAwake": True, "spatialBlend": 0.8}],
        "rotation": [-90, 0, 0]}


def write(name, data):
    path = os.path.join(HERE, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        # Meshes are long number arrays: one line each.
        json.dump(data, f, indent=None if name.startswith("mesh/") else 1, separators=None)
        f.write("\n")


def main():
    for index, (key, car) in enumerate(VEHICLES.items()):
        write(key, player_car(key, car, index))
        write("mat/%sPaint" % key, dict(color=car["info"]["defaultColor"], **PAINT_GLOSS))
        body_meshes(key, car)
        write("../carModel/" + key, model_car(key, car, index))
    for key, base in AI_CARS.items():
        write(key, ai_car(key, base))
    for name, m in MATERIALS.items():
        write("mat/" + name, m)
    tyre_and_rim_meshes()
    write("Splash", splash())


if __name__ == "__main__":
    main()
