#!/usr/bin/env python3
"""Writes the garage: the scene file assets/scenes/Garage.json (the workshop, every vehicle of
carModel/Car1..Car6 on the turntable, the orbit camera with CamGarage and the garage music,
the garage layer "GarageUI", the colour wheel) and its pictures in this folder (the colour
wheel, the page dots). Layout in canvas units of the fictitious 800 x 480 screen.

    python3 assets/resources/garage/generate_garage.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
SCENES = os.path.join(os.path.dirname(RESOURCES), "scenes")
sys.path.insert(0, os.path.join(RESOURCES, "dialogs"))
sys.path.insert(0, os.path.join(RESOURCES, "menu"))
import generate_dialogs as ui  # noqa: E402
from menu_pictures import draw_garage_pictures  # noqa: E402

G = "GarageUI"
CAM = "Main Camera"
CARS = 6
STAR_ON = "dialogs/StarOn"
BAND_GARAGE = [0.16, 0.2, 0.28, 0.95]
MODEL_SCALE = 0.55  # the turntable shows the vehicles small enough for the orbit distance


def cam_call(method):
    return ui.calls((CAM, "CamGarage", method))


def rating_row(name, label, y):
    return ui.node(name, [ui.rect((0, y), (-24, 40), (0, 1), (0.5, 1), (1, 1))], [
        ui.text("Label", label, 13, ui.rect((0, -2), (0, 18), (0, 1), (0, 1), (1, 1)), ui.SOFT, bold=True),
        ui.node("Bar", [ui.rect((0, 2), (0, 14), (0, 0), (0.5, 0), (1, 0)),
                        {"type": "ProgressBar", "color": [0.02, 0.03, 0.05, 0.9], "fillColor": [0.98, 0.62, 0.16, 1],
                         "value": 50}])])


def ratings():
    return ui.plate("Ratings", ui.rect((16, -6), (226, 166), (0, 0.5), (0, 0.5)), ui.BOX, rounding=0.1,
                    rim=(1, 1, 1, 0.14), children=[
                        rating_row("Acc", "ACCELERATION", -12),
                        rating_row("Speed", "TOP SPEED", -62),
                        rating_row("Hand", "HANDLING", -112)])


def header():
    dots = [ui.node(f"Dot{i + 1}", [ui.rect((-(CARS - 1) * 11 + i * 22, 0), (14, 14)),
                                    {"type": "Image", "sprite": "garage/PointOff", "preserveAspect": True,
                                     "raycastTarget": False}]) for i in range(CARS)]
    return ui.node("Header", [ui.rect((0, -8), (380, 70), (0.5, 1), (0.5, 1))], [
        ui.text("CarName", "", 28, ui.rect((0, -4), (0, 40), (0, 1), (0.5, 1), (1, 1)), ui.WHITE, "MiddleCenter", True),
        ui.node("Dots", [ui.rect((0, 12), (0, 16), (0, 0), (0.5, 0), (1, 0))], dots)])


def stars():
    return ui.plate("Stars", ui.rect((-108, -14), (118, 44), (1, 1), (1, 1)), ui.BOX, rounding=0.4, rim=(1, 1, 1, 0.2),
                    children=[ui.picture("Icon", STAR_ON, ui.rect((8, 0), (30, 30), (0, 0.5), (0, 0.5))),
                              ui.text("Count", "0", 22, ui.rect((44, 0), (-50, 36), (0, 0.5), (0, 0.5), (1, 0.5)),
                                      ui.GOLD, bold=True)])


def lock_panel(name, title, colour, children):
    return ui.plate(name, ui.rect((30, 14), (390, 112), (0.5, 0), (0.5, 0)), [0.04, 0.05, 0.08, 0.88], rounding=0.14,
                    rim=(1, 1, 1, 0.25), children=[
                        ui.plate("Band", ui.rect((0, -6), (-12, 30), (0, 1), (0.5, 1), (1, 1)), colour, rounding=0.3,
                                 rim=(1, 1, 1, 0.3), rim_width=0.03, children=[
                                     ui.text("Title", title, 17, ui.stretch(12, 0, 12, 0), ui.WHITE, "MiddleLeft", True)]),
                        *children], active=False)


def lock_panels():
    star_lock = lock_panel("LockStar", "LOCKED", ui.RED, [
        ui.text("Hint", "Win missions to earn stars,", 15, ui.rect((16, -52), (220, 24), (0, 1), (0, 0.5)), ui.SOFT),
        ui.node("Price", [ui.rect((16, -80), (200, 30), (0, 1), (0, 0.5))], [
            ui.text("StarU", "or 0", 20, ui.rect((0, 0), (110, 30), (0, 0.5), (0, 0.5)), ui.GOLD, bold=True),
            ui.picture("Icon", STAR_ON, ui.rect((112, 0), (26, 26), (0, 0.5), (0, 0.5)))]),
        ui.button("Unlock", "UNLOCK", ui.rect((-14, 12), (134, 48), (1, 0), (1, 0)), ui.GREEN,
                  cam_call("clickStarCar"), 19)])
    time_lock = lock_panel("LockTime", "AVAILABLE IN", ui.BLUE, [
        ui.text("TimeUnlock", "24h 00m 00s", 30, ui.rect((0, 12), (-20, 56), (0, 0), (0.5, 0), (1, 0)), ui.WHITE,
                "MiddleCenter", True)])
    date_lock = lock_panel("LockDate", "COMING SOON", ui.ORANGE, [
        ui.text("Hint", "This vehicle arrives with a later version of the game.", 15,
                ui.rect((16, -64), (220, 52), (0, 1), (0, 0.5)), ui.SOFT, wrap=True),
        ui.button("Update", "UPDATE", ui.rect((-14, 12), (134, 48), (1, 0), (1, 0)), ui.BLUE,
                  cam_call("clickUpdateGame"), 19)])
    return [star_lock, time_lock, date_lock]


def garage_layer():
    buttons = [
        ui.button("Back", "BACK", ui.rect((16, -14), (130, 46), (0, 1), (0, 1)), ui.GREY, cam_call("clickBack"), 19),
        ui.button("Play", "PLAY", ui.rect((16, -14), (130, 46), (0, 1), (0, 1)), ui.GREEN, cam_call("clickPlay"), 21,
                  active=False),
        ui.button("Previous", "<", ui.rect((258, -6), (54, 84), (0, 0.5), (0, 0.5)), BAND_GARAGE,
                  cam_call("PreviousCar"), 34),
        ui.button("Next", ">", ui.rect((-24, -6), (54, 84), (1, 0.5), (1, 0.5)), BAND_GARAGE, cam_call("NextCar"), 34),
    ]
    hint = ui.text("Hint", "Drag to turn the vehicle", 13, ui.rect((-24, 100), (200, 20), (1, 0), (1, 0)), ui.SOFT,
                   "MiddleRight")
    # Where the cross-promotion banner goes (bottom-left, 175 x 280).
    slot = ui.node("BannerSlot", [ui.rect((0, 0), (175, 280), (0, 0), (0, 0))])
    return {"name": G, "components": [{"type": "Canvas", "sortingOrder": 5}],
            "children": [header(), ratings(), stars(), *buttons, *lock_panels(), hint, slot]}


def camera():
    fields = {"type": "CamGarage",
              "allCars": [f"Cars/Car{i + 1}" for i in range(CARS)],
              "objectLock": G + "/LockStar", "objectLockTime": G + "/LockTime", "objectLockDate": G + "/LockDate",
              "guiColorPick": "ColorWheel", "txtColorPick": "garage/ColorWheel",
              "progressAcc": G + "/Ratings/Acc/Bar", "progressSpeed": G + "/Ratings/Speed/Bar",
              "progressHand": G + "/Ratings/Hand/Bar",
              "carName": G + "/Header/CarName", "txtStarU": G + "/LockStar/Price/StarU", "txtStars": G + "/Stars/Count",
              "txtTimeUnlock": G + "/LockTime/TimeUnlock",
              "allPoints": [f"{G}/Header/Dots/Dot{i + 1}" for i in range(CARS)],
              "pointOn": "garage/PointOn", "pointOff": "garage/PointOff",
              "btBack": G + "/Back", "btPlay": G + "/Play"}
    return {"name": CAM, "tag": "MainCamera", "position": [0, 2, -6],
            "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.2, "farClipPlane": 120,
                            "backgroundColor": [0.1, 0.12, 0.16, 1]},
                           {"type": "AudioListener"},
                           {"type": "AudioSource", "clip": "music/garage", "loop": True, "playOnAwake": False,
                            "volume": 0.6},
                           fields]}


def box(name, position, scale, colour):
    return {"name": name, "position": position, "scale": scale,
            "components": [{"type": "MeshRenderer", "primitive": "box", "material": {"color": colour}}]}


def workshop():
    wall = [0.42, 0.45, 0.5, 1]
    stripe = [0.95, 0.6, 0.12, 1]
    return {"name": "Workshop", "children": [
        box("Floor", [0, -0.05, 0], [30, 0.1, 30], [0.26, 0.27, 0.3, 1]),
        box("WallBack", [0, 4, 12], [30, 8, 0.3], wall),
        box("WallLeft", [-12, 4, 0], [0.3, 8, 30], wall),
        box("WallRight", [12, 4, 0], [0.3, 8, 30], wall),
        box("WallFront", [0, 4, -12], [30, 8, 0.3], wall),
        box("StripeBack", [0, 1.2, 11.8], [30, 0.25, 0.1], stripe),
        box("StripeLeft", [-11.8, 1.2, 0], [0.1, 0.25, 30], stripe),
        box("StripeRight", [11.8, 1.2, 0], [0.1, 0.25, 30], stripe),
        box("StripeFront", [0, 1.2, -11.8], [30, 0.25, 0.1], stripe),
        box("Bench", [-8, 0.5, 9], [5, 1, 1.4], [0.55, 0.36, 0.2, 1]),
        box("Toolbox", [8.5, 0.7, 8.5], [1.6, 1.4, 1.0], [0.8, 0.12, 0.1, 1]),
        box("Tyres", [9, 0.4, -8], [1.4, 0.8, 1.4], [0.08, 0.08, 0.09, 1]),
        {"name": "Turntable", "position": [0, 0.05, 0], "scale": [3.9, 0.05, 3.9],
         "components": [{"type": "MeshRenderer", "primitive": "cylinder", "material": {"color": [0.18, 0.2, 0.24, 1]}}]},
        {"name": "TurntableRim", "position": [0, 0.03, 0], "scale": [4.15, 0.04, 4.15],
         "components": [{"type": "MeshRenderer", "primitive": "cylinder", "material": {"color": stripe}}]},
    ]}


def cars():
    return {"name": "Cars", "position": [0, 0.1, 0], "scale": [MODEL_SCALE] * 3,
            "children": [{"name": f"Car{i + 1}", "prefab": f"carModel/Car{i + 1}", "active": False}
                         for i in range(CARS)]}


def scene():
    wheel = {"name": "ColorWheel", "components": [{"type": "ScreenTexture", "texture": "garage/ColorWheel"}]}
    return {"name": "Garage",
            "_about": "The garage. Written by assets/resources/garage/generate_garage.py: edit that and rerun it.",
            "objects": [
                {"name": "StartUp", "components": [{"type": "StartUp"}]},
                {"name": "Directional light", "rotation": [55, 30, 0],
                 "components": [{"type": "Light", "color": [1.0, 0.97, 0.92, 1.0], "intensity": 1.1}]},
                workshop(), cars(), camera(), garage_layer(), wheel,
                {"name": "Toast", "prefab": "dialogs/Toast"},
                {"name": "XPRGarage", "components": [{"type": "ScreenTexture", "pixelInset": [0, 0, 175, 280]},
                                                     {"type": "XPR_Handler", "adTypeId": 1}]},
            ]}


if __name__ == "__main__":
    draw_garage_pictures(HERE)
    with open(os.path.join(SCENES, "Garage.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
