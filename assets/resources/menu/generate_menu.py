#!/usr/bin/env python3
"""Writes the main menu: the scene file assets/scenes/Menu.json (the stand with the equipped
vehicle, the camera, the menu layer "Menu" with its panels) and the menu's pictures in this
folder (the two backgrounds). The retained layout uses the dialogs' building blocks, in
canvas units of the fictitious 800 x 480 screen (450 high on 16:9 screens).

    python3 assets/resources/menu/generate_menu.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)
SCENES = os.path.join(os.path.dirname(RESOURCES), "scenes")
sys.path.insert(0, os.path.join(RESOURCES, "dialogs"))
sys.path.insert(0, RESOURCES)
import generate_dialogs as ui  # noqa: E402
from menu_pictures import draw_pictures  # noqa: E402

M = "Menu"  # the menu layer's root: references below start there
STAR_ON = "dialogs/StarOn"
BAND_MENU = [0.12, 0.32, 0.62, 1]
TEAL = [0.1, 0.55, 0.58, 1]
GOLD = ui.GOLD

# Links out; only https links ever open. Store and social addresses are settings of the menu.
LINKS = {"rateURL": "https://kestrel-run.example/rate",
         "socialURL": "https://kestrel-run.example/community",
         "developerURL": "https://kestrel-run.example/games"}


def menu_call(method):
    return ui.calls((M, "Menu46", method))


def big_button(name, label, y, colour, method, size=24, width=236, height=58):
    return ui.button(name, label, ui.rect((-24, y), (width, height), (1, 0.5), (1, 0.5)), colour, menu_call(method), size)


def small_button(name, label, place, colour, method, size=15):
    return ui.button(name, label, place, colour, menu_call(method), size)


def totals():
    # Compact enough to end above the cross-promotion banner (bottom left, 280 high) on a
    # 16:9 screen too, where the canvas is only 450 high: three lines on the left, the
    # stars to spend on the right.
    lines = []
    for i, (name, colour) in enumerate((("KMtext", [0.24, 0.82, 0.78, 1]), ("Speedtext", ui.ORANGE),
                                        ("Startext", GOLD))):
        y = -16 - i * 24
        lines.append(ui.plate(f"Dot{name}", ui.rect((14, y), (9, 9), (0, 1), (0, 0.5)), colour, rounding=0.5,
                              rim=(0, 0, 0, 0)))
        lines.append(ui.text(name, "", 15, ui.rect((28, y), (-136, 24), (0, 1), (0, 0.5), (1, 1)), ui.WHITE, bold=True))
    stars = ui.node("Stars", [ui.rect((-8, -10), (100, 34), (1, 1), (1, 1))], [
        ui.picture("StarIcon", STAR_ON, ui.rect((2, 0), (30, 30), (0, 0.5), (0, 0.5))),
        ui.text("StarNbLabel", ": 0", 22, ui.rect((36, 0), (-36, 32), (0, 0.5), (0, 0.5), (1, 0.5)), GOLD, bold=True),
    ])
    caption = ui.text("Caption", "stars to spend in the garage", 11, ui.rect((-8, 8), (100, 34), (1, 0), (1, 0)),
                      ui.SOFT, "MiddleCenter", wrap=True)
    return ui.plate("Totals", ui.rect((18, -80), (340, 88), (0, 1), (0, 1)), ui.BOX, rounding=0.1,
                    rim=(1, 1, 1, 0.14), children=lines + [stars, caption])


def main_panel():
    title = ui.node("Title", [ui.rect((22, -10), (420, 70), (0, 1), (0, 1))], [
        ui.text("Name", "KESTREL RUN", 40, ui.rect((0, 10), (0, 44), (0, 0.5), (0, 0.5), (1, 0.5)), ui.WHITE, bold=True),
        ui.text("Tagline", "OFFROAD ISLAND", 15, ui.rect((3, -22), (0, 20), (0, 0.5), (0, 0.5), (1, 0.5)), GOLD, bold=True),
    ])
    buttons = [
        big_button("Play", "PLAY", 118, ui.GREEN, "onClickLoading", 30, 250, 70),
        big_button("Garage", "GARAGE", 38, ui.ORANGE, "onClickGarage"),
        big_button("Options", "OPTIONS", -28, ui.BLUE, "onClickOption"),
        big_button("About", "ABOUT", -94, ui.GREY, "onClickAbout"),
    ]
    links = [
        small_button("MoreGames", "MORE GAMES", ui.rect((-146, 16), (150, 36), (1, 0), (1, 0)), TEAL, "moreGames"),
        small_button("Community", "COMMUNITY", ui.rect((-24, 16), (112, 36), (1, 0), (1, 0)), TEAL, "onClickFB"),
    ]
    # Where the cross-promotion banner goes (XPRi6 draws there, bottom-left, 175 x 280).
    slot = ui.node("BannerSlot", [ui.rect((0, 0), (175, 280), (0, 0), (0, 0))])
    return ui.node("Main", [ui.stretch()], [title, totals(), *buttons, *links, slot])


def centred_panel(name, size, title, band_colour, children, active=False):
    panel = ui.dialog_panel("Panel", ui.rect((0, 0), size), [
        ui.band(ui.text("Title", title, 26, ui.stretch(18, 0, 18, 0), ui.WHITE, "MiddleLeft", True), band_colour),
        *children])
    return ui.node(name, [ui.stretch()], [panel], active)


def opt_call(method, argument=None):
    call = {"target": M + "/Option", "component": "OptionsMenu", "method": method}
    if argument is not None:
        call["argument"] = argument
    return [call]


def row(name, label, y, children):
    """One line of an options page: its label on the left, its control on the right."""
    return ui.node(name, [ui.rect((0, y), (-40, 40), (0, 1), (0.5, 1), (1, 1))], [
        ui.text("Label", label, 18, ui.rect((0, 0), (260, 40), (0, 0.5), (0, 0.5)), ui.WHITE, bold=True), *children])


def toggle(name, label, y, handler):
    return row(name, label, y, [ui.node("Switch", [ui.rect((-113, 0), (44, 40), (1, 0.5), (1, 0.5)),
                                                   {"type": "Toggle", "isOn": False, "onValueChanged": handler}])])


def chooser(name, label, y, method, value_name="Value"):
    """< value >: the arrows step through the choices."""
    return row(name, label, y, [
        ui.button("Less", "<", ui.rect((-230, 0), (40, 36), (1, 0.5), (1, 0.5)), ui.GREY, opt_call(method, -1), 20),
        ui.text(value_name, "", 17, ui.rect((-50, 0), (170, 36), (1, 0.5), (1, 0.5)), ui.GOLD, "MiddleCenter", True),
        ui.button("More", ">", ui.rect((-0, 0), (40, 36), (1, 0.5), (1, 0.5)), ui.GREY, opt_call(method, 1), 20)])


def slider(name, label, y, method):
    return row(name, label, y, [ui.node("Slider", [ui.rect((-4, 0), (260, 30), (1, 0.5), (1, 0.5)),
                                                   {"type": "Slider", "value": 1.0, "fillColor": [0.98, 0.62, 0.16, 1],
                                                    "onValueChanged": opt_call(method)}])])


PAGE_TOP = -124


def page(name, rows, active=False):
    return ui.node(name, [ui.stretch(0, 64, 0, 0)], rows, active)


def keys_page():
    header = ui.node("Header", [ui.rect((0, PAGE_TOP + 4), (-40, 24), (0, 1), (0.5, 1), (1, 1))], [
        ui.text("Keyboard", "KEYBOARD", 13, ui.rect((-200, 0), (150, 24), (1, 0.5), (1, 0.5)), ui.SOFT, "MiddleCenter", True),
        ui.text("Gamepad", "GAMEPAD", 13, ui.rect((-30, 0), (150, 24), (1, 0.5), (1, 0.5)), ui.SOFT, "MiddleCenter", True)])
    rows = [header]
    for i, label in enumerate(ACTIONS):
        y = PAGE_TOP - 26 - i * 33
        rows.append(ui.node(f"Action{i + 1}", [ui.rect((0, y), (-40, 32), (0, 1), (0.5, 1), (1, 1))], [
            ui.text("Label", label, 16, ui.rect((0, 0), (200, 32), (0, 0.5), (0, 0.5)), ui.WHITE, bold=True),
            ui.button("Key", "", ui.rect((-200, 0), (150, 30), (1, 0.5), (1, 0.5)), ui.BOX, opt_call("bindKey", i), 15),
            ui.button("Pad", "", ui.rect((-30, 0), (150, 30), (1, 0.5), (1, 0.5)), ui.BOX, opt_call("bindPad", i), 15)]))
    rows.append(ui.button("Reset", "DEFAULT KEYS", ui.rect((-20, -50), (170, 42), (1, 0), (1, 0)), ui.GREY,
                          opt_call("resetKeys"), 15))
    return page("Keys", rows)


ACTIONS = ["Accelerate", "Brake / reverse", "Steer left", "Steer right", "Light bar", "Camera view"]
TABS = ["DISPLAY", "SOUND", "CONTROLS", "KEYS"]


def option_panel():
    tabs = [ui.button(f"Tab{name.capitalize()}", name, ui.rect((20 + i * 152, -76), (144, 36), (0, 1), (0, 1)), ui.GREY,
                      opt_call("showPage", i), 15) for i, name in enumerate(TABS)]
    display = page("Display", [
        toggle("Fullscreen", "Full screen", PAGE_TOP, opt_call("onClickFullscreen")),
        chooser("Size", "Window size", PAGE_TOP - 40, "changeSize"),
        toggle("Vsync", "Vertical sync", PAGE_TOP - 80, opt_call("onClickVsync")),
        chooser("FrameCap", "Frame cap", PAGE_TOP - 120, "changeFrameCap"),
        chooser("RenderScale", "Render scale", PAGE_TOP - 160, "changeRenderScale"),
        chooser("Quality", "Graphics", PAGE_TOP - 200, "changeQuality")], active=True)
    sound = page("Sound", [
        toggle("Mute", "Mute all sound", PAGE_TOP, menu_call("onClickOptionSound")),
        slider("SoundVolume", "Sound volume", PAGE_TOP - 50, "onSoundVolume"),
        slider("MusicVolume", "Music volume", PAGE_TOP - 100, "onMusicVolume")])
    controls = page("Controls", [
        toggle("Lefthand", "Left-handed controls", PAGE_TOP, menu_call("onClickOptionLefthand")),
        chooser("Scheme", "Touch controls", PAGE_TOP - 50, "changeScheme"),
        chooser("Camera", "Camera view", PAGE_TOP - 100, "changeCamera"),
        toggle("Analytics", "Send usage statistics", PAGE_TOP - 150, opt_call("onClickAnalytics"))])
    wait = ui.node("Wait", [ui.stretch(), {"type": "Image", "color": [0.02, 0.03, 0.06, 0.94], "rounding": 0.06}], [
        ui.text("Text", "", 24, ui.rect((0, 20), (-40, 40)), ui.WHITE, "MiddleCenter", True),
        ui.text("Hint", "Escape cancels", 15, ui.rect((0, -24), (-40, 26)), ui.SOFT, "MiddleCenter"),
        ui.button("Cancel", "CANCEL", ui.rect((0, -80), (150, 42)), ui.GREY, opt_call("cancelWait"), 17)], active=False)
    back = small_button("Back", "BACK", ui.rect((20, 14), (140, 42), (0, 0), (0, 0)), ui.GREY, "onClickBack", 18)
    p = M + "/Option/Panel/"
    options = {"type": "OptionsMenu",
               "pages": [p + n for n in ("Display", "Sound", "Controls", "Keys")],
               "tabs": [p + f"Tab{n.capitalize()}" for n in TABS],
               "optFullscreen": p + "Display/Fullscreen/Switch", "optVsync": p + "Display/Vsync/Switch",
               "txtSize": p + "Display/Size/Value", "txtFrameCap": p + "Display/FrameCap/Value",
               "txtRenderScale": p + "Display/RenderScale/Value",
               "txtQuality": p + "Display/Quality/Value", "txtScheme": p + "Controls/Scheme/Value",
               "txtCamera": p + "Controls/Camera/Value", "optAnalytics": p + "Controls/Analytics/Switch",
               "sliderSound": p + "Sound/SoundVolume/Slider", "sliderMusic": p + "Sound/MusicVolume/Slider",
               "keyLabels": [p + f"Keys/Action{i + 1}/Key/Label" for i in range(len(ACTIONS))],
               "padLabels": [p + f"Keys/Action{i + 1}/Pad/Label" for i in range(len(ACTIONS))],
               "waitPanel": p + "Wait", "waitText": p + "Wait/Text"}
    panel = ui.dialog_panel("Panel", ui.rect((0, 0), (640, 430)), [
        ui.band(ui.text("Title", "OPTIONS", 26, ui.stretch(18, 0, 18, 0), ui.WHITE, "MiddleLeft", True), BAND_MENU),
        *tabs, display, sound, controls, keys_page(), back, wait])
    return ui.node("Option", [ui.stretch(), options], [panel], active=False)


def about_panel():
    # The credits draw themselves with the immediate-mode interface while this panel is up.
    credits = ui.node("Credits", [{"type": "CreditText"}])
    back = small_button("Back", "BACK", ui.rect((20, 16), (140, 44), (0, 0), (0, 0)), ui.GREY, "onClickBack", 19)
    links = [
        small_button("MoreGames", "MORE GAMES", ui.rect((-146, 16), (150, 36), (1, 0), (1, 0)), TEAL, "moreGames"),
        small_button("Community", "COMMUNITY", ui.rect((-24, 16), (112, 36), (1, 0), (1, 0)), TEAL, "onClickFB"),
    ]
    return ui.node("About", [ui.stretch()], [credits, back, *links], active=False)


def loading_panel():
    progress = ui.node("Progress", [ui.rect((0, 96), (440, 22), (0.5, 0), (0.5, 0)),
                                    {"type": "ProgressBar", "color": [0.02, 0.03, 0.05, 0.92],
                                     "fillColor": [0.35, 0.86, 0.3, 1], "value": 0}])
    return centred_panel("Loading", (540, 300), "GET READY", ui.BAND_BRIEF, [
        ui.text("Hint", "The island is waking up. Drive onto a glowing pad to start a mission.", 17,
                ui.rect((0, -96), (-60, 60), (0, 1), (0.5, 1), (1, 1)), ui.SOFT, "MiddleCenter", wrap=True),
        progress,
        small_button("Abort", "BACK", ui.rect((24, 16), (150, 48), (0, 0), (0, 0)), ui.GREY, "onClickPlayAbort", 19),
        small_button("Go", "GO !", ui.rect((-24, 14), (210, 52), (1, 0), (1, 0)), ui.GREEN, "onClickPlay", 25),
        ui.busy("Busy", "Loading", ui.rect((-24, 14), (210, 52), (1, 0), (1, 0))),
    ])


def quit_panel():
    yes_no = ui.node("YN", [ui.rect((0, 18), (-40, 50), (0, 0), (0.5, 0), (1, 0))], [
        small_button("Yes", "YES", ui.rect((-96, 0), (170, 48)), ui.RED, "onClickQuitYes", 20),
        small_button("No", "NO", ui.rect((96, 0), (170, 48)), ui.GREEN, "onClickQuitNo", 20)])
    yes_no_rate = ui.node("YNR", [ui.rect((0, 18), (-40, 50), (0, 0), (0.5, 0), (1, 0))], [
        small_button("Yes", "YES", ui.rect((-150, 0), (136, 48)), ui.RED, "onClickQuitYes", 20),
        small_button("No", "NO", ui.rect((0, 0), (136, 48)), ui.GREEN, "onClickQuitNo", 20),
        small_button("Rate", "RATE", ui.rect((150, 0), (136, 48)), [0.85, 0.62, 0.08, 1], "onClickQuitRate", 20),
        ui.text("RateHint", "Enjoying the drive? A rating helps a lot.", 15,
                ui.rect((0, 10), (0, 26), (0, 1), (0.5, 0), (1, 1)), ui.SOFT, "MiddleCenter")],
        active=False)
    question = ui.node("Question", [ui.stretch()], [
        ui.text("Message", "Leave the island already?", 20, ui.rect((0, -100), (-40, 40), (0, 1), (0.5, 1), (1, 1)),
                ui.WHITE, "MiddleCenter", True),
        yes_no, yes_no_rate])
    # Room for the cross-promotion of the quit dialog (hidden there).
    xpr = ui.node("Xpr", [ui.rect((0, 0), (175, 280), (0, 0), (0, 0))], active=False)
    panel = ui.dialog_panel("Panel", ui.rect((0, 0), (500, 250)), [
        ui.band(ui.text("Title", "QUIT", 26, ui.stretch(18, 0, 18, 0), ui.WHITE, "MiddleLeft", True), ui.BAND_LOST),
        question])
    return ui.node("Pub", [ui.stretch()], [ui.backdrop(), panel, xpr], active=False)


def ads_panel():
    return ui.node("Ads", [ui.stretch(), {"type": "Image", "color": [0.02, 0.03, 0.06, 1]}], [
        ui.text("Label", "...", 22, ui.stretch(), ui.SOFT, "MiddleCenter", True)], active=False)


def menu_layer():
    p = M + "/"
    fields = {"type": "Menu46",
              "uiMenu": p + "Main", "uiOption": p + "Option", "uiAbout": p + "About", "uiLoading": p + "Loading",
              "uiAds": p + "Ads", "uiPub": p + "Pub", "uiPubXpr": p + "Pub/Xpr", "uiPubQuit": p + "Pub/Panel/Question",
              "uiPubQuitYN": p + "Pub/Panel/Question/YN", "uiPubQuitYNR": p + "Pub/Panel/Question/YNR",
              "background": p + "Background", "background1": "menu/Background1", "background2": "menu/Background2",
              "optSound": p + "Option/Panel/Sound/Mute/Switch",
              "optLefthand": p + "Option/Panel/Controls/Lefthand/Switch",
              "Loading": p + "Loading/Panel/Busy/Loading",
              "KMtext": p + "Main/Totals/KMtext", "Speedtext": p + "Main/Totals/Speedtext",
              "Startext": p + "Main/Totals/Startext", "StarNbLabel": p + "Main/Totals/Stars/StarNbLabel",
              "BtGo": p + "Loading/Panel/Go", "BtLoading": p + "Loading/Panel/Busy",
              "loadingProgress": p + "Loading/Panel/Progress", "XPRi6": p + "XPRi6"}
    fields.update(LINKS)
    background = ui.node("Background", [ui.stretch(), {"type": "Image", "sprite": "menu/Background1",
                                                        "raycastTarget": False}])
    banner = ui.node("XPRi6", [{"type": "ScreenTexture", "pixelInset": [0, 0, 175, 280]},
                               {"type": "XPR_Handler", "adTypeId": 1}])
    return {"name": M,
            "components": [{"type": "Canvas", "sortingOrder": 5},
                           {"type": "AudioSource", "clip": "music/menu", "loop": True, "playOnAwake": False,
                            "volume": 0.6},
                           fields],
            "children": [background, main_panel(), option_panel(), about_panel(), loading_panel(), quit_panel(),
                         ads_panel(), banner]}


def world():
    ground = {"name": "Ground", "scale": [8, 1, 8],
              "components": [{"type": "MeshRenderer", "primitive": "plane", "material": {"color": [0.36, 0.46, 0.27, 1]}}]}
    stand = {"name": "Turntable", "position": [0, 0, 0],
             "components": [{"type": "RotateYMenu", "rotationSpeedInit": 30}],
             "children": [
                 {"name": "Disc", "position": [0, 0.08, 0], "scale": [8.4, 0.08, 8.4],
                  "components": [{"type": "MeshRenderer", "primitive": "cylinder",
                                  "material": {"color": [0.22, 0.24, 0.28, 1]}}]},
                 {"name": "Rim", "position": [0, 0.05, 0], "scale": [8.8, 0.05, 8.8],
                  "components": [{"type": "MeshRenderer", "primitive": "cylinder",
                                  "material": {"color": [0.95, 0.6, 0.12, 1]}}]},
                 {"name": "CarMenu", "position": [0, 0.16, 0], "rotation": [0, 0, 0],
                  "components": [{"type": "CarMenu"}]}]}
    return [
        {"name": "StartUp", "components": [{"type": "StartUp", "menuOne": True}]},
        {"name": "Directional light", "rotation": [48, 140, 0],
         "components": [{"type": "Light", "color": [1.0, 0.96, 0.88, 1.0], "intensity": 1.05}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [-0.6, 3.2, 16.5], "rotation": [1.5, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 200,
                         "backgroundColor": [0.42, 0.62, 0.84, 1]},
                        {"type": "AudioListener"}]},
        ground, stand]


def scene():
    return {"name": "Menu",
            "_about": "The main menu. Written by assets/resources/menu/generate_menu.py: edit that and rerun it.",
            "objects": world() + [menu_layer()]}


if __name__ == "__main__":
    draw_pictures(HERE)
    with open(os.path.join(SCENES, "Menu.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
