#!/usr/bin/env python3
"""Writes the driving scene's dialog resources into this folder:

  Canvas.json            the dialog layer "Canvas" with PauseBox, WinBox, LostBox and
                         LoadingMissionBox (briefing and refuel), and the win/lost banner view
  GarageProposition.json the pickup suggestion shown over the driving screen
  GarageMessage.json     the one-time suggestion to visit the garage
  Toast.json             the toast line

Layouts are in canvas units of the fictitious 800 x 480 screen (y up, from the anchors); on a
wider-than-tall-enough screen the canvas is 450 high, so every panel fits in 450.

    python3 assets/resources/dialogs/generate_dialogs.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = [1, 1, 1, 1]
INK = [0, 0, 0, 0.85]
GOLD = [1, 0.86, 0.35, 1]
SOFT = [0.82, 0.87, 0.95, 1]
GREEN = [0.16, 0.66, 0.27, 1]
BLUE = [0.18, 0.45, 0.82, 1]
RED = [0.8, 0.17, 0.13, 1]
ORANGE = [0.95, 0.52, 0.1, 1]
GREY = [0.3, 0.34, 0.42, 1]
BAND_PAUSE = [0.16, 0.38, 0.72, 1]
BAND_WIN = [0.14, 0.56, 0.24, 1]
BAND_LOST = [0.7, 0.13, 0.1, 1]
BAND_BRIEF = [0.92, 0.48, 0.08, 1]
BOX = [0, 0, 0, 0.28]

STAR_ON = "dialogs/StarOn"
STAR_OFF = "dialogs/StarOff"


# ---- building blocks ------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(left=0, bottom=0, right=0, top=0):
    """Fills the parent, inset by the margins."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(bottom + top)]}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(name, value, size, place, colour=WHITE, align="MiddleLeft", bold=False, wrap=False):
    return node(name, [place, {"type": "Text", "text": value, "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
                               "alignment": align, "wordWrap": wrap, "color": colour, "outlineColor": INK,
                               "outlineWidth": 0.08, "raycastTarget": False}])


def plate(name, place, colour, rounding=0.3, rim=(1, 1, 1, 0.45), rim_width=0.04, children=None, active=True):
    return node(name, [place, {"type": "Image", "color": colour, "rounding": rounding, "borderColor": list(rim),
                               "borderWidth": rim_width}], children, active)


def picture(name, sprite, place, raycast=False):
    return node(name, [place, {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": raycast}])


def calls(*targets):
    return [{"target": t, "component": c, "method": m} for t, c, m in targets]


def button(name, label, place, colour, on_click, size=20, mission_operation=None, label_name="Label", active=True,
           also=()):
    """A rounded plate with a bold label; pressing it runs on_click (a list of calls). With
    mission_operation the button calls that operation of the mission manager, then the `also`
    operations ("Object:Component.method") of objects outside this resource."""
    components = [place, {"type": "Image", "color": colour, "rounding": 0.32, "borderColor": [1, 1, 1, 0.55],
                          "borderWidth": 0.05}]
    if mission_operation is not None:
        components.append({"type": "MissionButton", "operation": mission_operation, "also": list(also)})
        on_click = calls(("", "MissionButton", "Press"))
    components.append({"type": "Button", "onClick": on_click})
    return node(name, components, [text(label_name, label, size, stretch(6, 2, 6, 2), align="MiddleCenter", bold=True)],
                active)


def busy(name, label_name, place):
    """The grey plate that stands where Go will appear while the screen 'loads'."""
    return plate(name, place, GREY, children=[text(label_name, "LOADING", 20, stretch(6, 2, 6, 2), SOFT, "MiddleCenter", True)])


def backdrop():
    # Dims the world and keeps touches from reaching the controls under the dialog.
    return node("Backdrop", [stretch(), {"type": "Image", "color": [0.0, 0.02, 0.05, 0.5]}])


def band(title_node, colour, children=()):
    return plate("Band", rect((0, -8), (-16, 56), (0, 1), (0.5, 1), (1, 1)), colour, rounding=0.22,
                 rim=(1, 1, 1, 0.35), rim_width=0.03, children=[title_node, *children])


def dialog_panel(name, place, children, active=True):
    return node(name, [place, {"type": "Panel"}], children, active)


def goal_rows(prefix_name, top, width, names):
    """Three goal lines, each behind as many small stars as it earns (3, 2, 1)."""
    rows = []
    for i, (stars, text_name) in enumerate(zip((3, 2, 1), names)):
        y = -top - i * 30
        icons = [picture(f"Star{k + 1}", STAR_ON, rect((12 + k * 21, 0), (20, 20), (0, 0.5)))
                 for k in range(stars)]
        rows.append(node(f"{prefix_name}{stars}", [rect((0, y), (width, 28), (0.5, 1), (0.5, 1))],
                         icons + [text(text_name, "", 17, rect((80, 0), (width - 90, 28), (0, 0.5), (0, 0.5)), WHITE)]))
    return rows


# ---- the four panels ------------------------------------------------------------------------

def pause_box():
    scheme_buttons = []
    for i, (name, handler, sprite) in enumerate((("CtrlGyro", "onClick_ControlGyro", "dialogs/CtrlGyro2"),
                                                 ("CtrlButton", "onClick_ControlButton", "dialogs/CtrlButton1"),
                                                 ("CtrlWheel", "onClick_ControlWheel", "dialogs/CtrlWheel2"))):
        scheme_buttons.append(node(name, [rect((-92 + i * 92, 4), (72, 72)),
                                          {"type": "Image", "sprite": sprite, "preserveAspect": True},
                                          {"type": "Button", "onClick": calls(("PauseBox", "PauseGui", handler))}]))
    controls = plate("Controls", rect((-140, 30), (270, 150)), BOX, rounding=0.1, rim=(1, 1, 1, 0.12), children=[
        text("Caption", "CONTROLS", 14, rect((0, -14), (-20, 20), (0, 1), (0.5, 1), (1, 1)), GOLD, "MiddleCenter", True),
        *scheme_buttons,
        text("Text", "Control : Buttons", 17, rect((0, 18), (-20, 26), (0, 0), (0.5, 0), (1, 0)), WHITE, "MiddleCenter", True),
    ])
    quality = plate("Quality", rect((140, 30), (270, 150)), BOX, rounding=0.1, rim=(1, 1, 1, 0.12), children=[
        text("Caption", "GRAPHICS", 14, rect((0, -14), (-20, 20), (0, 1), (0.5, 1), (1, 1)), GOLD, "MiddleCenter", True),
        text("Low", "Low", 13, rect((30, -8), (60, 20), (0, 0.5)), SOFT, "MiddleCenter"),
        text("High", "High", 13, rect((-30, -8), (60, 20), (1, 0.5)), SOFT, "MiddleCenter"),
        node("Slider", [rect((0, 16), (220, 30)),
                        {"type": "Slider", "value": 0.5, "fillColor": [0.98, 0.62, 0.16, 1],
                         "onValueChanged": calls(("PauseBox", "PauseGui", "onClick_Quality"))}]),
        text("Text", "Quality : Normal", 17, rect((0, 18), (-20, 26), (0, 0), (0.5, 0), (1, 0)), WHITE, "MiddleCenter", True),
    ])
    buttons = [
        button("Resume", "RESUME", rect((0, -78), (260, 50)), GREEN, calls(("PauseBox", "PauseGui", "onClick_Resume")), 23),
        button("Respawn", "Respawn", rect((-180, -136), (164, 42)), BLUE,
               calls(("PauseBox", "PauseGui", "onClick_Retry")), 17),
        node("InMission", [rect((0, -136), (164, 42))], [
            button("Restart", "RESTART", stretch(), ORANGE, calls(("PauseBox", "PauseGui", "onClick_Abort")), 17)]),
        node("InFreeRide", [rect((0, -136), (164, 42))], [
            button("Garage", "GARAGE", stretch(), ORANGE, calls(("PauseBox", "PauseGui", "onClick_Garage")), 17)]),
        button("Home", "HOME", rect((180, -136), (164, 42)), RED, calls(("PauseBox", "PauseGui", "onClick_Home")), 17),
    ]
    panel = dialog_panel("Panel", rect((0, -24), (600, 350)), [
        band(text("Title", "PAUSED", 27, stretch(18, 0, 18, 0), WHITE, "MiddleLeft", True), BAND_PAUSE),
        controls, quality, *buttons])
    gui = {"type": "PauseGui",
           "textQuality": "PauseBox/Panel/Quality/Text", "textControl": "PauseBox/Panel/Controls/Text",
           "textRespawn": "PauseBox/Panel/Respawn/Label",
           "imgCtrlButton": "PauseBox/Panel/Controls/CtrlButton", "imgCtrlWheel": "PauseBox/Panel/Controls/CtrlWheel",
           "imgCtrlGyro": "PauseBox/Panel/Controls/CtrlGyro",
           "ctrlButton1": "dialogs/CtrlButton1", "ctrlButton2": "dialogs/CtrlButton2",
           "ctrlWheel1": "dialogs/CtrlWheel1", "ctrlWheel2": "dialogs/CtrlWheel2",
           "ctrlGyro1": "dialogs/CtrlGyro1", "ctrlGyro2": "dialogs/CtrlGyro2",
           "sliderQuality": "PauseBox/Panel/Quality/Slider",
           "inMission": "PauseBox/Panel/InMission", "inFreeRide": "PauseBox/Panel/InFreeRide"}
    return node("PauseBox", [stretch(), gui], [backdrop(), panel])


def win_box():
    # The middle star sits higher and larger, as on a podium.
    stars = [picture(f"Star{i + 1}", STAR_OFF, rect((x, y), (s, s), (0.5, 1)))
             for i, (x, y, s) in enumerate(((-92, -84, 68), (0, -72, 84), (92, -84, 68)))]
    panel = dialog_panel("Panel", rect((-18, 18), (470, 372), (1, 0)), [
        band(text("Title", "WELL DONE!", 27, stretch(18, 0, 18, 0), WHITE, "MiddleLeft", True), BAND_WIN),
        *stars,
        text("Score", "", 21, rect((0, -162), (-30, 30), (0, 1), (0.5, 1), (1, 1)), GOLD, "MiddleCenter", True),
        plate("Goals", rect((0, -198), (-40, 98), (0, 1), (0.5, 1), (1, 1)), BOX, rounding=0.12, rim=(1, 1, 1, 0.12),
              children=goal_rows("Goal", 6, 420, ("Text3", "Text2", "Text1"))),
        button("Retry", "RETRY", rect((-112, 16), (176, 46), (0.5, 0), (0.5, 0)), BLUE, None, 19,
               mission_operation="onClickRetryMission"),
        button("Continue", "CONTINUE", rect((100, 16), (200, 50), (0.5, 0), (0.5, 0)), GREEN, None, 21,
               mission_operation="onClickWinEndMission"),
    ])
    gui = {"type": "WinGui",
           "Star1": "WinBox/Panel/Star1", "Star2": "WinBox/Panel/Star2", "Star3": "WinBox/Panel/Star3",
           "StarOn": STAR_ON, "StarOff": STAR_OFF,
           "audioWin": "WinBox/AudioWin", "audioStar": "WinBox/AudioStar",
           "myScore": "WinBox/Panel/Score", "goalScore3": "WinBox/Panel/Goals/Goal3/Text3",
           "goalScore2": "WinBox/Panel/Goals/Goal2/Text2", "goalScore1": "WinBox/Panel/Goals/Goal1/Text1",
           "XPRi6": "XPRAdvertWinLost", "i6Ads": "XPRAdvertWinLost"}
    sounds = [node("AudioWin", [{"type": "AudioSource", "clip": "sfx/win", "playOnAwake": False}]),
              node("AudioStar", [{"type": "AudioSource", "clip": "sfx/star", "playOnAwake": False}])]
    return node("WinBox", [stretch(), gui], [backdrop(), panel, *sounds])


def lost_box():
    warning = plate("Warning", rect((30, -80), (64, 64), (0, 1)), RED, rounding=0.5, rim=(1, 1, 1, 0.9), rim_width=0.07,
                    children=[text("Mark", "!", 40, stretch(), WHITE, "MiddleCenter", True)])
    panel = dialog_panel("Panel", rect((-18, 18), (470, 290), (1, 0)), [
        band(text("Title", "TRY AGAIN!", 27, stretch(18, 0, 18, 0), WHITE, "MiddleLeft", True), BAND_LOST),
        warning,
        text("Message", "So close! Every run teaches the track a little better.", 17,
             rect((48, -80), (-150, 64), (0, 1), (0.5, 1), (1, 1)), SOFT, "MiddleLeft", wrap=True),
        button("Retry", "Retry Mission", rect((0, 78), (300, 50), (0.5, 0), (0.5, 0)), GREEN, None, 21,
               mission_operation="onClickLostEndRetry"),
        button("Abort", "ABORT MISSION", rect((-82, 20), (218, 44), (0.5, 0), (0.5, 0)), RED, None, 17,
               mission_operation="onClickLostEndAbort"),
        button("Home", "MENU", rect((140, 20), (150, 44), (0.5, 0), (0.5, 0)), GREY,
               calls(("LostBox", "LostGui", "onClick_Home")), 17),
    ])
    gui = {"type": "LostGui", "myRetry": "LostBox/Panel/Retry/Label", "myBTAbortMission": "LostBox/Panel/Abort",
           "XPRi6": "XPRAdvertWinLost", "i6Ads": "XPRAdvertWinLost"}
    return node("LostBox", [stretch(), gui, {"type": "AudioSource", "clip": "sfx/fail", "playOnAwake": False}],
                [backdrop(), panel])


def briefing_panel():
    stars = [picture(f"Star{i + 1}", STAR_OFF, rect((-112 + i * 38, 0), (36, 36), (1, 0.5))) for i in range(3)]
    lines = []
    for i in range(3):
        y = -124 - i * 26
        lines.append(plate(f"Dot{i + 1}", rect((28, y), (8, 8), (0, 1), (0, 0.5)), GOLD, rounding=0.5, rim=(0, 0, 0, 0)))
        lines.append(text(f"Label{i + 1}", "", 16, rect((42, y), (-62, 26), (0, 1), (0, 0.5), (1, 1)), WHITE))
    goals = plate("Goals", rect((0, -208), (-40, 100), (0, 1), (0.5, 1), (1, 1)), BOX, rounding=0.12,
                  rim=(1, 1, 1, 0.12), children=goal_rows("Goal", 8, 540, ("Text3", "Text2", "Text1")))
    return dialog_panel("UILoadingMission", rect((0, -6), (620, 380)), [
        band(text("Title", "", 25, stretch(18, 0, 140, 0), WHITE, "MiddleLeft", True), BAND_BRIEF, [
            text("Name", "", 15, stretch(18, 0, 140, 0), SOFT, "LowerRight"), *stars]),
        text("Objective", "", 19, rect((0, -90), (-40, 32), (0, 1), (0.5, 1), (1, 1)), GOLD, "MiddleLeft", True),
        *lines, goals,
        button("Back", "BACK", rect((24, 16), (150, 46), (0, 0), (0, 0)), GREY, None, 19,
               mission_operation="onClickAbortMission"),
        button("Go", "GO !", rect((-24, 14), (210, 52), (1, 0), (1, 0)), GREEN, None, 25,
               mission_operation="onClickLaunchMission", active=False),
        busy("Busy", "Loading", rect((-24, 14), (210, 52), (1, 0), (1, 0))),
    ])


def refuel_panel():
    stats = []
    for i, (name, colour) in enumerate((("Distance", [0.24, 0.82, 0.78, 1]), ("Speed", ORANGE), ("Stars", GOLD))):
        y = -22 - i * 30
        stats.append(plate(f"Dot{name}", rect((20, y), (10, 10), (0, 1), (0, 0.5)), colour, rounding=0.5, rim=(0, 0, 0, 0)))
        stats.append(text(name, "", 18, rect((36, y), (-50, 28), (0, 1), (0, 0.5), (1, 1)), WHITE, "MiddleLeft", True))
    progress = plate("Progress", rect((0, 96), (460, 24), (0.5, 0), (0.5, 0)), [0.02, 0.03, 0.05, 0.92], rounding=0.5,
                     rim=(1, 1, 1, 0.3), rim_width=0.08, children=[
                         node("Fill", [stretch(4, 4, 4, 4),
                                       {"type": "Image", "color": [0.35, 0.86, 0.3, 1], "imageType": "Filled",
                                        "fillAmount": 0, "rounding": 0.5, "raycastTarget": False}])])
    return dialog_panel("UIRefuel", rect((0, -6), (560, 350)), [
        band(text("Title", "OUT OF FUEL", 27, stretch(18, 0, 18, 0), WHITE, "MiddleLeft", True), BAND_LOST),
        text("Hint", "The tank is filling up. Here is how far you have come:", 16,
             rect((0, -86), (-40, 26), (0, 1), (0.5, 1), (1, 1)), SOFT),
        plate("Totals", rect((0, -112), (-40, 112), (0, 1), (0.5, 1), (1, 1)), BOX, rounding=0.12, rim=(1, 1, 1, 0.12),
              children=stats),
        progress,
        button("Garage", "GARAGE", rect((24, 16), (160, 46), (0, 0), (0, 0)), BLUE,
               calls(("PauseBox", "PauseGui", "onClick_GarageInterstitial")), 19),
        button("Go", "GO !", rect((-24, 14), (210, 52), (1, 0), (1, 0)), GREEN, None, 25,
               mission_operation="onClickLoadingRefuelEnd", active=False),
        busy("Busy", "Loading", rect((-24, 14), (210, 52), (1, 0), (1, 0))),
    ], active=False)


def loading_box():
    b, r = "LoadingMissionBox/UILoadingMission", "LoadingMissionBox/UIRefuel"
    gui = {"type": "LoadingMissionGui",
           "NbMission": f"{b}/Band/Title", "NameMission": f"{b}/Band/Name",
           "goalScore3": f"{b}/Goals/Goal3/Text3", "goalScore2": f"{b}/Goals/Goal2/Text2",
           "goalScore1": f"{b}/Goals/Goal1/Text1",
           "Label1": f"{b}/Label1", "Label2": f"{b}/Label2", "Label3": f"{b}/Label3",
           "Objective": f"{b}/Objective", "Loading": f"{b}/Busy/Loading",
           "Star1": f"{b}/Band/Star1", "Star2": f"{b}/Band/Star2", "Star3": f"{b}/Band/Star3",
           "StarOn": STAR_ON, "StarOff": STAR_OFF,
           "BtGo": f"{b}/Go", "BtLoading": f"{b}/Busy",
           "UILoadingMission": b, "UIRefuel": r,
           "foregroundProgress": f"{r}/Progress/Fill",
           "BtGoFUEL": f"{r}/Go", "BtLoadingFUEL": f"{r}/Busy", "LoadingFUEL": f"{r}/Busy/Loading",
           "KMtext": f"{r}/Totals/Distance", "Speedtext": f"{r}/Totals/Speed", "Startext": f"{r}/Totals/Stars"}
    return node("LoadingMissionBox", [stretch(), gui], [backdrop(), briefing_panel(), refuel_panel()])


def canvas():
    layer = {"type": "ManageDialog", "Canvas": ".", "PauseUI": "PauseBox", "WinUI": "WinBox", "LostUI": "LostBox",
             "LoadingMission": "LoadingMissionBox"}
    # The cross-promotion banner of the win and lost dialogs shows slot 2.
    banner = node("XPRAdvertWinLost", [{"type": "ScreenTexture", "pixelInset": [6, 224, 250, 250]},
                                       {"type": "XPR_Handler", "adTypeId": 2}], active=False)
    return {"name": "Canvas",
            "_about": "The dialog layer of the driving scene. Written by generate_dialogs.py: edit that and rerun it.",
            "components": [{"type": "Canvas", "sortingOrder": 10}, layer, {"type": "UIActive"}],
            "children": [pause_box(), win_box(), lost_box(), loading_box(), banner]}


# ---- the small panels over the driving screen -----------------------------------------------

def garage_proposition():
    panel = dialog_panel("Panel", rect((0, -40), (420, 150)), [
        text("Message", "This mission needs a pickup truck. Get one in the garage?", 18,
             rect((0, -16), (-40, 60), (0, 1), (0.5, 1), (1, 1)), WHITE, "MiddleCenter", True, wrap=True),
        button("Garage", "GARAGE", rect((-90, 18), (160, 46), (0.5, 0), (0.5, 0)), GREEN,
               calls((".", "garageProposition", "onClick_Garage")), 19),
        button("Close", "NO THANKS", rect((90, 18), (160, 46), (0.5, 0), (0.5, 0)), GREY,
               calls((".", "garageProposition", "close")), 17),
    ])
    return {"name": "GarageProposition",
            "_about": "The pickup suggestion. Written by generate_dialogs.py: edit that and rerun it.",
            "active": False,
            "components": [{"type": "Canvas", "sortingOrder": 12}, {"type": "garageProposition"}],
            "children": [panel]}


def garage_message():
    panel = dialog_panel("Panel", rect((0, 10), (440, 206)), [
        band(text("Title", "NEW TRUCKS!", 24, stretch(18, 0, 18, 0), WHITE, "MiddleLeft", True), BAND_BRIEF),
        text("Message", "Your stars can unlock new vehicles and paint in the garage. Have a look?", 17,
             rect((0, -74), (-40, 56), (0, 1), (0.5, 1), (1, 1)), WHITE, "MiddleCenter", wrap=True),
        button("Ok", "GO TO GARAGE", rect((-100, 18), (190, 46), (0.5, 0), (0.5, 0)), GREEN, None, 17,
               mission_operation="clickOk", also=["PauseBox:PauseGui.onClick_GarageGameplay"]),
        button("Cancel", "LATER", rect((110, 18), (150, 46), (0.5, 0), (0.5, 0)), GREY, None, 17,
               mission_operation="clickCancel"),
    ])
    return {"name": "GarageMessage",
            "_about": "The one-time garage suggestion. Written by generate_dialogs.py: edit that and rerun it.",
            "active": False,
            "components": [{"type": "Canvas", "sortingOrder": 12}],
            "children": [panel]}


def toast():
    line = plate("Plate", rect((0, 64), (520, 44), (0.5, 0)), [0.03, 0.04, 0.07, 0.86], rounding=0.5,
                 rim=(1, 1, 1, 0.35), rim_width=0.05,
                 children=[text("Text", "", 18, stretch(16, 0, 16, 0), WHITE, "MiddleCenter", True)])
    return {"name": "Toast",
            "_about": "The toast line. Written by generate_dialogs.py: edit that and rerun it.",
            "components": [{"type": "Canvas", "sortingOrder": 20}, {"type": "Toast"}],
            "children": [line]}


def write(name, data):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("Canvas.json", canvas())
    write("GarageProposition.json", garage_proposition())
    write("GarageMessage.json", garage_message())
    write("Toast.json", toast())
