#!/usr/bin/env python3
"""Writes the vehicle resources car/Car1..Car6, the computer-driven car/AICar1..2, the
display models carModel/Car1..Car6 (menu stand and garage turntable: the same body, no
physics) and their materials from the table of vehicles below. The JSON files are what the game loads; edit
the table and run this again rather than editing them by hand.

    python3 assets/resources/car/generate_cars.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYER_LAYER = 8
AI_LAYER = 12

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
    "Tyre": dict(color=[0.08, 0.08, 0.09, 1.0]),
    "Rim": dict(color=[0.72, 0.72, 0.75, 1.0]),
    "Frame": dict(color=[0.16, 0.16, 0.18, 1.0]),
    "Glass": dict(color=[0.18, 0.24, 0.3, 1.0]),
    "Chrome": dict(color=[0.85, 0.85, 0.88, 1.0]),
    "Headlight": dict(color=[1.0, 0.97, 0.85, 1.0], shader="unlit"),
    "Taillight": dict(color=[0.5, 0.04, 0.04, 1.0], shader="unlit"),
    "BrakeLight": dict(color=[1.0, 0.16, 0.1, 1.0], shader="unlit"),
    "ReverseLightOff": dict(color=[0.62, 0.62, 0.6, 1.0]),
    "ReverseLight": dict(color=[1.0, 1.0, 0.96, 1.0], shader="unlit"),
    "LampRed": dict(color=[1.0, 0.1, 0.1, 1.0], shader="unlit"),
    "LampBlue": dict(color=[0.15, 0.3, 1.0, 1.0], shader="unlit"),
    "LampWhite": dict(color=[1.0, 1.0, 1.0, 1.0], shader="unlit"),
    "LightBarBase": dict(color=[0.12, 0.12, 0.12, 1.0]),
    # The ground shadow: a soft dark blob whose opacity Ombre sets every frame.
    "Shadow": dict(color=[0.0, 0.0, 0.0, 0.67], shader="unlit", blend="transparent", texture="world/ShadowBlob",
                   vertexColors=False),
}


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


def wheels(car):
    w = car["wheels"]
    nodes = []
    for a, z in enumerate(w["axles"]):
        for side, x in (("L", -w["track"]), ("R", w["track"])):
            wheel = {"type": "VehicleWheel", "radius": w["radius"], "suspensionRestLength": w["rest"],
                     "steer": a in w["steer"], "handbrake": a in w["handbrake"],
                     "drive": a in w.get("drive", range(len(w["axles"])))}
            d = 2 * w["radius"]
            tyre = {"name": "Tyre", "children": [
                part("Rubber", "cylinder", [0, 0, 0], [d, w["width"] / 2, d], mat("Tyre"), rotation=[0, 0, 90]),
                part("Hub", "cylinder", [0.02 if x > 0 else -0.02, 0, 0],
                     [d * 0.55, w["width"] / 2 + 0.01, d * 0.55], mat("Rim"), rotation=[0, 0, 90]),
                part("Bolt", "box", [0.03 if x > 0 else -0.03, d * 0.18, 0], [w["width"] + 0.04, 0.08, 0.08],
                     mat("Chrome")),
            ]}
            nodes.append({"name": "Wheel%d%s" % (a + 1, side), "position": [x, w["mount_y"], z],
                          "components": [wheel], "children": [tyre]})
    return nodes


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


def bed_parts(car, index, layer):
    if not car["bed"]:
        return [], []
    b = car["bed"]
    cw = car["chassis"]["size"][0]
    top = car["chassis"]["center"][1] + car["chassis"]["size"][1] / 2
    front = b["front"]
    back = front - b["length"]
    mid = (front + back) / 2
    h = b["height"]
    wall_y = top + h / 2
    colliders = [
        solid("BedLeft", [0.12, h, b["length"]], [-(cw / 2 - 0.06), wall_y, mid], layer),
        solid("BedRight", [0.12, h, b["length"]], [cw / 2 - 0.06, wall_y, mid], layer),
        solid("Tailgate", [cw, h, 0.12], [0, wall_y, back + 0.06], layer),
        solid("BedFront", [cw, h, 0.12], [0, wall_y, front - 0.06], layer),
    ]
    visuals = [
        painted("BedSideL", [0.12, h, b["length"]], [-(cw / 2 - 0.06), wall_y, mid], index),
        painted("BedSideR", [0.12, h, b["length"]], [cw / 2 - 0.06, wall_y, mid], index),
        painted("TailgatePanel", [cw, h, 0.12], [0, wall_y, back + 0.06], index),
        part("BedFloor", "box", [0, top + 0.01, mid], [cw - 0.24, 0.04, b["length"] - 0.24], mat("Frame")),
    ]
    return colliders, visuals


def body(car, index, layer):
    ch, cab, hood = car["chassis"], car["cab"], car["hood"]
    length = ch["size"][2]
    colliders = [solid("ChassisCollider", ch["size"], ch["center"], layer),
                 solid("CabCollider", cab["size"], cab["center"], layer)]
    bed_colliders, bed_visuals = bed_parts(car, index, layer)
    colliders += bed_colliders
    cx, cy, cz = cab["center"]
    sx, sy, sz = cab["size"]
    front_z = length / 2
    visuals = [
        part("Frame", "box", ch["center"], ch["size"], mat("Frame")),
        painted("CabBody", cab["size"], cab["center"], index),
        painted("Hood", hood["size"], hood["center"], index),
        part("Windshield", "box", [cx, cy + sy * 0.18, cz + sz / 2 + 0.005], [sx * 0.86, sy * 0.42, 0.02],
             mat("Glass")),
        part("SideWindowL", "box", [cx - sx / 2 - 0.005, cy + sy * 0.18, cz], [0.02, sy * 0.38, sz * 0.7],
             mat("Glass")),
        part("SideWindowR", "box", [cx + sx / 2 + 0.005, cy + sy * 0.18, cz], [0.02, sy * 0.38, sz * 0.7],
             mat("Glass")),
        part("Bumper", "box", [0, ch["center"][1], front_z + 0.08], [ch["size"][0] + 0.1, 0.22, 0.16],
             mat("Chrome")),
        part("RearBumper", "box", [0, ch["center"][1], -front_z - 0.08], [ch["size"][0] + 0.1, 0.22, 0.16],
             mat("Chrome")),
        part("HeadlightL", "box", [-ch["size"][0] * 0.33, hood["center"][1], front_z + 0.01], [0.3, 0.16, 0.04],
             mat("Headlight")),
        part("HeadlightR", "box", [ch["size"][0] * 0.33, hood["center"][1], front_z + 0.01], [0.3, 0.16, 0.04],
             mat("Headlight")),
        part("TaillightL", "box", [-ch["size"][0] * 0.4, ch["center"][1] + 0.2, -front_z - 0.01], [0.22, 0.14, 0.04],
             mat("Taillight")),
        part("TaillightR", "box", [ch["size"][0] * 0.4, ch["center"][1] + 0.2, -front_z - 0.01], [0.22, 0.14, 0.04],
             mat("Taillight")),
        part("ReverseLightL", "box", [-ch["size"][0] * 0.26, ch["center"][1] + 0.2, -front_z - 0.01],
             [0.1, 0.1, 0.04], mat("ReverseLightOff")),
        part("ReverseLightR", "box", [ch["size"][0] * 0.26, ch["center"][1] + 0.2, -front_z - 0.01],
             [0.1, 0.1, 0.04], mat("ReverseLightOff")),
    ] + bed_visuals
    return colliders, visuals


def sound(car, heard_in_space):
    """The vehicle's engine, tyres, wind and knocks; heavier vehicles rev lower."""
    fields = {"type": "VehicleSound", "engineClip": "sfx/engine", "squealClip": "sfx/squeal",
              "rumbleClip": "sfx/rumble", "windClip": "sfx/wind", "impactClip": "sfx/thump"}
    fields.update(car.get("engine", {}))
    if heard_in_space:
        fields.update({"spatialBlend": 1.0, "maxDistance": 160.0, "engineVolume": 0.8})
    return fields


def lights():
    """Brake and reversing lamps that light with the vehicle's brakes and reverse."""
    return {"type": "CarLights", "brakeLights": ["Body/TaillightL", "Body/TaillightR"],
            "reverseLights": ["Body/ReverseLightL", "Body/ReverseLightR"], "brakeOff": mat("Taillight"),
            "brakeOn": mat("BrakeLight"), "reverseOff": mat("ReverseLightOff"), "reverseOn": mat("ReverseLight")}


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
            v["components"][0]["material"] = {"color": [0.55, 0.57, 0.6, 1.0]}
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
            {"name": "Sensor", "components": [{"type": "BoxCollider", "isTrigger": True,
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
    parts = [visuals_only(v) for v in visuals]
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
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for index, (key, car) in enumerate(VEHICLES.items()):
        write(key, player_car(key, car, index))
        write("mat/%sPaint" % key, {"color": car["info"]["defaultColor"]})
        write("../carModel/" + key, model_car(key, car, index))
    for key, base in AI_CARS.items():
        write(key, ai_car(key, base))
    for name, m in MATERIALS.items():
        write("mat/" + name, m)
    write("Splash", splash())


if __name__ == "__main__":
    main()
