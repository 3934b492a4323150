#!/usr/bin/env python3
"""Lays out the missions with computer-driven cars as mission resources: the race 6 round
the Lake Circuit, the chases 2, 9 and 21, and the wrong-way road 11 (M<n>-prefab.json next
to this file).

Like the checkpoint courses everything stands on the island, asked of course_ground:

    python3 generate_ai_missions.py --ground BUILD/course_ground

The cars' routes are waypoint paths along the island's roads (a Waypoints_Holder whose
points carry the route groups, AIChecks, with candidate points across the road); this
script is the tool that lays them out.
"""
import argparse
import json
import math
import os
import subprocess

import generate_courses as gc
from generate_courses import obj, look, r3, heading

HERE = os.path.dirname(os.path.abspath(__file__))


class Island:
    """Roads, pads and speed cameras as course_ground tells them."""

    def __init__(self, tool):
        with open(os.path.join(HERE, "..", "..", "world", "island.json")) as f:
            names = [road["name"] for road in json.load(f)["roads"]]
        request = json.dumps({"points": [], "roads": names})
        done = subprocess.run([tool], input=request, capture_output=True, text=True, check=True)
        answer = json.loads(done.stdout)
        self.roads = answer["roads"]
        self.pads = {p["id"]: p for p in answer["pads"]}
        self.radars = {r["name"]: r["at"] for r in answer.get("radars", [])}
        self.bridges = answer.get("bridges", [])


# ---- roads as polylines -----------------------------------------------------------------

class Line:
    """A road's centre line (x, y, z) from one sample on, in a chosen direction."""

    def __init__(self, road, start_near=None, towards=None, reverse=False, closed=None):
        pts = [tuple(c) for c in road["centre"]]
        self.closed = road["closed"] if closed is None else closed
        if reverse:
            pts.reverse()
        if start_near is not None:
            i = min(range(len(pts)), key=lambda k: math.dist((pts[k][0], pts[k][2]), start_near))
            if self.closed:
                pts = pts[i:] + pts[:i]
                if towards is not None and not self._heads(pts, towards):
                    pts = [pts[0]] + list(reversed(pts[1:]))
            else:
                pts = pts[i:]
        self.pts = pts
        if self.closed:
            self.pts = pts + [pts[0]]
        self.cum = [0.0]
        for a, b in zip(self.pts, self.pts[1:]):
            self.cum.append(self.cum[-1] + math.dist((a[0], a[2]), (b[0], b[2])))
        self.length = self.cum[-1]

    @staticmethod
    def _heads(pts, yaw):
        h = heading((pts[0][0], pts[0][2]), (pts[3][0], pts[3][2]))
        return abs((h - yaw + 180.0) % 360.0 - 180.0) < 90.0

    def at(self, d, side=0.0):
        """Point `d` metres along (wrapping on a loop), `side` metres to the right; and the heading."""
        if self.closed:
            d %= self.length
        d = max(0.0, min(d, self.length))
        k = 1
        while k < len(self.cum) - 1 and self.cum[k] < d:
            k += 1
        a, b = self.pts[k - 1], self.pts[k]
        seg = self.cum[k] - self.cum[k - 1]
        t = 0.0 if seg == 0 else (d - self.cum[k - 1]) / seg
        x, y, z = (a[i] + (b[i] - a[i]) * t for i in range(3))
        yaw = heading((a[0], a[2]), (b[0], b[2]))
        r = math.radians(yaw)
        return (x + math.cos(r) * side, y, z - math.sin(r) * side), yaw


def join(*lines):
    """Several open lines one after the other, as one line."""
    out = Line.__new__(Line)
    out.closed = False
    out.pts = []
    for line in lines:
        for p in line.pts:
            if not out.pts or math.dist((p[0], p[2]), (out.pts[-1][0], out.pts[-1][2])) > 0.5:
                out.pts.append(p)
    out.cum = [0.0]
    for a, b in zip(out.pts, out.pts[1:]):
        out.cum.append(out.cum[-1] + math.dist((a[0], a[2]), (b[0], b[2])))
    out.length = out.cum[-1]
    return out


# ---- cars and their routes --------------------------------------------------------------

def near_bridge(x, z, bridges, margin):
    """Whether (x, z) lies on one of `bridges` or within `margin` metres before or after it."""
    for b in bridges:
        fx, _, fz = b["from"]
        tx, _, tz = b["to"]
        length = math.dist((fx, fz), (tx, tz))
        if length < 1e-3:
            continue
        ux, uz = (tx - fx) / length, (tz - fz) / length
        along = (x - fx) * ux + (z - fz) * uz
        across = abs((x - fx) * uz - (z - fz) * ux)
        if -margin <= along <= length + margin and across <= b["width"]:
            return True
    return False


def route(name, line, start, end, spacing, lanes, reach, loop=False, bridges=(), bridge_lanes=None, bridge_reach=None):
    """A waypoint path along `line` from `start` to `end` metres: every `spacing` metres a
    point carrying a route group whose candidate points lie `lanes` metres across the road.
    On and near `bridges` the groups come twice as often, with `bridge_lanes` and
    `bridge_reach`: the cars line up with the deck before they drive onto it instead of
    cutting across its railing's end."""
    points, d, k = [], start, 0
    while d <= end + 1e-6:
        (x, y, z), yaw = line.at(d)
        k += 1
        on_bridge = bridge_lanes is not None and near_bridge(x, z, bridges, 25.0)
        across = bridge_lanes if on_bridge else lanes
        candidates = [obj(f"p{j + 1}", (s * math.cos(math.radians(yaw)), 0.0, -s * math.sin(math.radians(yaw))))
                      for j, s in enumerate(across)]
        points.append(obj(f"w{k}", (x, y + 0.5, z), yaw, children=candidates,
                          components=[{"type": "Waypoint"}, {"type": "AIChecks", "minDistanceOK": bridge_reach if on_bridge else reach}]))
        d += spacing / 2 if on_bridge else spacing
    for p in points:  # the candidate points sit relative to their group
        for c in p["children"]:
            c["position"] = r3(c["position"])
    holder = obj(name, components=[{"type": "Waypoints_Holder", "checksMod": True, "circleChecks": loop,
                                    "waypoints": [f"{name}/w{i + 1}" for i in range(len(points))]}],
                 children=points)
    return holder, f"{name}/w1"


def ai_car(name, body, at, yaw, first_check, speed, extra=None, colour=None, sets=None):
    x, y, z = at
    brain = {"type": "AIMain", "firstCheck": first_check, "balloonExplode": "missions/Explosion"}
    brain.update(extra or {})
    node = {"prefab": f"car/{body}", "name": name, "position": r3((x, y + 0.7, z)), "rotation": [0, round(yaw % 360, 3), 0],
            "set": {"WheeledVehicle": {"maxForwardSpeed": speed}}, "components": [{"type": "AIMoveToPoint"}, brain]}
    if sets:
        node["set"].update(sets)
    if colour:
        node["children"] = [obj("Stripe", (0, 1.52, -0.35), scale=(1.2, 0.06, 2.9), components=[look("box", colour)])]
    return node


def gate(name, line, d, width, next_path=None, prev_path=None):
    (x, y, z), yaw = line.at(d)
    g = gc.gate_panel(name, (x, z), yaw, width, next_path, prev_path)
    g["position"] = r3((x, y + 1.5, z))
    g["components"][-1]["StayActive"] = True
    return g


# ---- 6: the race round Lake Verity --------------------------------------------------------

RED = [0.85, 0.12, 0.1, 1.0]
YELLOW = [0.95, 0.8, 0.1, 1.0]
GREEN = [0.15, 0.7, 0.2, 1.0]


def race(island):
    """The opponents wait on the grid just ahead of the player, before the finish gate: they
    cross it first (their lap count starts there) and the player overtakes them."""
    start = island.pads[6]["start"]
    line = Line(island.roads["Lake Circuit"], start_near=(start[0], start[2]), towards=start[3])
    lap = line.length
    finish_at = 45.0
    count = 12
    spots = [160.0 + (lap + finish_at - 160.0) * i / (count - 1) for i in range(count)]
    names = [f"Mission/Gate{i + 1}" for i in range(count)]  # the referee is the gates' parent
    gates = [gate(f"Gate{i + 1}", line, d, 13.0, names[i + 1] if i + 1 < count else None, names[i - 1] if i > 0 else None)
             for i, d in enumerate(spots)]
    spacing = 22.0
    holder, _ = route("RaceLine", line, 0.0, lap - spacing / 2, spacing, [-2.6, 2.6], 9.0, loop=True,
                      bridges=island.bridges, bridge_lanes=[-1.4, 1.4], bridge_reach=5.0)
    # They pull away one after the other once the race is on, as the truck comes by: the
    # front car first and fastest, so that none has to find its way past one still waiting
    # on the grid or catches the one ahead (they drove bumper to bumper, pushing each other).
    grid = [(30.0, -2.6, "AICar1", RED, 1.5), (21.0, 2.6, "AICar2", YELLOW, 2.5), (12.0, -2.6, "AICar1", GREEN, 3.5)]
    cars = []
    for i, (d, side, body, colour, wait) in enumerate(grid):
        at, yaw = line.at(d, side)
        first = f"RaceLine/w{int(d // spacing) + 2}"  # the first group ahead of the car
        cars.append(ai_car(f"Opponent{i + 1}", body, at, yaw, first, 19.0 - i * 0.5, {"modeCourse": 1, "waitBegin": wait}, colour))
    referee = obj("Mission", components=[{"type": "RaceCheckpoint", "firstCheck": names[0],
                                          "AIcars": [f"Opponents/Opponent{i + 1}" for i in range(len(cars))]},
                                         gc.mission_sound()], children=gates)
    return {"name": "M6-prefab", "children": [referee, holder, obj("Opponents", children=cars)]}


# ---- 2, 9, 21: chases -----------------------------------------------------------------

SMOKE_GREY = [0.25, 0.25, 0.25, 0.75]


def damage_effects():
    """Smoke, then fire, switched on as the chased car's health goes."""
    smoke = obj("Smoke", (0, 1.4, 1.6), active=False, components=[
        {"type": "ParticleSystem", "emissionRate": 14, "maxParticles": 60, "startLifetime": 2.0, "startSpeed": 1.5,
         "startSize": 0.9, "endSizeFactor": 2.5, "startColor": SMOKE_GREY, "endColor": [0.4, 0.4, 0.4, 0],
         "coneAngle": 15, "shapeRadius": 0.4, "gravityModifier": -0.05}])
    smoke["rotation"] = [-90, 0, 0]
    fire = obj("Fire", (0, 1.3, 1.6), active=False, components=[
        {"type": "ParticleSystem", "emissionRate": 30, "maxParticles": 60, "startLifetime": 0.7, "startSpeed": 2.5,
         "startSize": 0.8, "endSizeFactor": 0.4, "startColor": [1, 0.6, 0.1, 1], "endColor": [0.9, 0.1, 0.0, 0],
         "coneAngle": 12, "shapeRadius": 0.4, "gravityModifier": -0.1, "additive": True}])
    fire["rotation"] = [-90, 0, 0]
    return [smoke, fire]


def radar_star(name, at):
    x, y, z = at
    return obj(name, (x, y + 1.4, z), components=[{"type": "SphereCollider", "isTrigger": True, "radius": 2.4},
                                                  {"type": "RadarStar"}, gc.mission_sound()],
               children=[obj("Shape", scale=(1.6, 1.6, 1.6), components=[look("sphere", gc.STAR_GOLD, shader="unlit")])])


def chase(number, line, lead, star_at, speed, traffic_light=False, end_before=0.0):
    """The fleeing car `lead` metres ahead of the player's start, its route to the end of
    `line`; the bonus star on the road `star_at` metres along."""
    holder, _ = route("Escape", line, lead + 14.0, line.length - end_before, 14.0, [0.0], 6.0)
    at, yaw = line.at(lead)
    car = ai_car("Fugitive", "AICar2", at, yaw, "Escape/w1", speed, {"modeCourse": 1, "canExplose": True},
                 [0.1, 0.1, 0.12, 1.0])
    car["components"].append({"type": "RadarCollide"})
    car.setdefault("children", []).extend(damage_effects())
    star_pos, _ = line.at(star_at)
    referee = obj("Mission", components=[
        {"type": "RadarMain", "myAICar": "Fugitive", "smoke": "Fugitive/Smoke", "fire": "Fugitive/Fire",
         "isTraficLight": traffic_light, "TimeToArrest": 5.0}, gc.mission_sound()],
        children=[radar_star("Star", star_pos)])
    return {"name": f"M{number}-prefab", "children": [referee, holder, car]}


def chase_lines(island):
    roads = island.roads
    s2, s9, s21 = (island.pads[n]["start"] for n in (2, 9, 21))
    # 2: north up the North Road to the airstrip, west along the runway, down the forest track.
    north = Line(roads["North Road"], start_near=(s2[0], s2[2]))
    runway = Line(roads["Runway"], reverse=True)
    runway.pts = [p for p in runway.pts if p[0] > -1000.0]
    apron = Line(roads["Apron Road"], reverse=True)
    forest = Line(roads["Forest Track North"], reverse=True)
    line2 = join(north, runway, apron, forest)
    # 9: the Hill Track north and west to the ranger station, then the Ranger Road west.
    hill = Line(roads["Hill Track"], start_near=(s9[0], s9[2]))
    ranger = Line(roads["Ranger Road"], reverse=True)
    line9 = join(hill, ranger)
    # 21: from the Millbrook junction east along the East Road to the farm.
    line21 = Line(roads["East Road"], start_near=(s21[0], s21[2]))
    return line2, line9, line21


# ---- 11: the wrong-way road -------------------------------------------------------------

TRAFFIC_COLOURS = [[0.2, 0.35, 0.8, 1], [0.85, 0.85, 0.85, 1], [0.75, 0.2, 0.6, 1], [0.2, 0.6, 0.6, 1],
                   [0.9, 0.5, 0.1, 1], [0.3, 0.3, 0.3, 1]]


def wrong_way(island):
    start = island.pads[11]["start"]
    road = island.roads["South Road"]
    ahead = Line(road, start_near=(start[0], start[2]), reverse=True)  # the player's way, to the depot
    end_at = 560.0
    (ex, ey, ez), eyaw = ahead.at(end_at)
    # The oncoming traffic drives the other way, toward Millbrook, keeping to its two lanes.
    back = Line(road)
    start_along = min(range(len(back.pts)), key=lambda k: math.dist((back.pts[k][0], back.pts[k][2]), (start[0], start[2])))
    start_d = back.cum[start_along]
    spacing = 16.0
    holder, _ = route("Lanes", back, 8.0, back.length - 4.0, spacing, [-2.9, 2.9], 7.0)
    cars = []
    for k, d_player in enumerate([70, 120, 165, 215, 260, 330, 380, 430, 480, 525]):
        d = start_d - d_player  # along the road toward the depot from the player's start
        side = 2.9 if k % 2 == 0 else -2.9
        at, yaw = back.at(d, side)
        first = f"Lanes/w{int((d - 8.0) // spacing) + 2}"
        body = "AICar1" if k % 3 else "AICar2"
        cars.append(ai_car(f"Traffic{k + 1}", body, at, yaw, first, 11.0 + (k % 3),
                           {"modeCourse": 1, "waitBeginDist": 160.0},
                           TRAFFIC_COLOURS[k % len(TRAFFIC_COLOURS)]))
    bridge = next(b for b in island.bridges if b["road"] == "South Road")
    fx, fy, fz = bridge["from"]
    tx, ty, tz = bridge["to"]
    length = math.dist((fx, fz), (tx, tz))
    fall = obj("FallBridge", ((fx + tx) / 2, fy - 6.5, (fz + tz) / 2), heading((fx, fz), (tx, tz)),
               components=[{"type": "BoxCollider", "isTrigger": True, "size": [40.0, 9.0, max(length - 8.0, 4.0)]},
                           {"type": "FallBridge"}])
    referee = obj("Mission", components=[{"type": "DodgeMain", "balloonExplode": "missions/Explosion"}, gc.mission_sound()])
    traffic = obj("Traffic", components=[{"type": "ControlAI", "allAI": [f"Traffic/Traffic{k + 1}" for k in range(len(cars))]}],
                  children=cars)
    gate = gc.end_gate((ex, ez), eyaw, 12.0, False)
    for part in gate:  # the generator's ground heights are not asked here: stand on the road
        if "position" in part:
            part["position"][1] = round(ey + 5.0, 3)
        for child in part.get("children", []):
            child["position"][1] = round(ey + 2.7, 3)
    return {"name": "M11-prefab", "children": [referee, holder, traffic, fall] + gate}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ground", required=True, help="the course_ground program")
    args = parser.parse_args()
    island = Island(args.ground)
    line2, line9, line21 = chase_lines(island)
    missions = {6: race(island),
                2: chase(2, line2, 50.0, 80.0, 24.0),
                9: chase(9, line9, 50.0, 80.0, 20.0),
                21: chase(21, line21, 45.0, 70.0, 22.0, traffic_light=True),
                11: wrong_way(island)}
    gc.write_prefabs(missions)


if __name__ == "__main__":
    main()
