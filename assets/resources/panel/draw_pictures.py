#!/usr/bin/env python3
"""Draws the pictures of the instrument panel and the map into this folder: the speed and
odometer plates, the fuel gauge's frame and fill, the map's frame, the player arrow, the
mission marker and the two stars. Shapes are signed distance fields with one pixel of
anti-aliasing, so the pictures stay crisp when the game scales them down. Only the
standard library is used (PNG written with zlib).

    python3 assets/resources/panel/draw_pictures.py

The gauge's window must stay where the panel code expects it: the fill shows between
0.2265625 and 0.95703125 of the frame's width (ToolBoard's fill ends).
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from sdf_shapes import (arc, circle, mix, offset, polygon, rgb, rounded_rect, segment,  # noqa: E402
                        star_points, subtract, vertical)

HERE = os.path.dirname(os.path.abspath(__file__))

PLATE_W, PLATE_H = 256, 50
TEXT_START = 0.296875     # where the plates' text begins, part of the width
FILL_START = 0.2265625    # the gauge's window, parts of the width
FILL_END = 0.95703125


# ---- drawing ------------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied RGBA, 0..1

    def fill(self, sdf, colour):
        """Paints colour (r, g, b, a in 0..1, or a function of x, y) where sdf < 0, over what is there."""
        for y in range(self.h):
            for x in range(self.w):
                cx, cy = x + 0.5, y + 0.5
                cover = min(1.0, max(0.0, 0.5 - sdf(cx, cy)))
                if cover <= 0.0:
                    continue
                r, g, b, a = colour(cx, cy) if callable(colour) else colour
                a *= cover
                p = self.px[y * self.w + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def erase(self, sdf):
        """Clears to transparent where sdf < 0 (windows through a frame)."""
        for y in range(self.h):
            for x in range(self.w):
                cover = min(1.0, max(0.0, 0.5 - sdf(x + 0.5, y + 0.5)))
                if cover > 0.0:
                    p = self.px[y * self.w + x]
                    for i in range(4):
                        p[i] *= 1.0 - cover

    def save(self, name):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0.0:
                    r, g, b = r / a, g / a, b / a
                row += bytes(int(round(min(1.0, max(0.0, v)) * 255)) for v in (r, g, b, a))
            rows.append(bytes(row))
        raw = zlib.compress(b"".join(rows), 9)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(png)


# Signed distances in pixels, negative inside.
# ---- the pictures ---------------------------------------------------------------------------

NAVY_TOP = rgb(46, 62, 92, 0.94)
NAVY_BOTTOM = rgb(16, 22, 38, 0.94)
RIM = rgb(255, 255, 255, 0.45)
WHITE = rgb(255, 255, 255)
SHADOW = rgb(0, 0, 0, 0.35)


PLATE_RADIUS = 8  # square enough that the gauge's fill stays inside the frame's corners


def plate_shape(w, h):
    return rounded_rect(0, 0, w, h, PLATE_RADIUS)


def plate(c, badge_right, badge_top, badge_bottom):
    """The shared plate: a dark glossy rounded bar with a round coloured badge at its left end."""
    w, h = c.w, c.h
    body = plate_shape(w, h)
    c.fill(body, vertical(NAVY_TOP, NAVY_BOTTOM, 0, h))
    c.fill(subtract(body, offset(body, -1.3)), rgb(0, 0, 0, 0.65))
    rim = subtract(offset(body, -1.3), offset(body, -2.5))
    c.fill(rim, lambda x, y: mix(RIM, rgb(255, 255, 255, 0.08), y / h))
    # Gloss over the upper half.
    c.fill(rounded_rect(5, 3, w - 5, h / 2 - 1, 5), rgb(255, 255, 255, 0.09))
    r = (h - 10) / 2
    bx, by = min(badge_right - r - 4, h / 2), h / 2 - 1
    c.fill(circle(bx, by + 1.2, r + 1.5), SHADOW)
    c.fill(circle(bx, by, r + 1.5), WHITE)
    c.fill(circle(bx, by, r), vertical(badge_top, badge_bottom, by - r, by + r))
    c.fill(rounded_rect(bx - r * 0.7, by - r * 0.85, bx + r * 0.7, by - r * 0.1, r * 0.35), rgb(255, 255, 255, 0.22))
    return bx, by, r


def speed_plate():
    c = Canvas(PLATE_W, PLATE_H)
    bx, by, r = plate(c, TEXT_START * PLATE_W, rgb(255, 160, 40), rgb(230, 80, 20))
    dial = r * 0.62
    c.fill(arc(bx, by + 2, dial, 2.6, -30, 210), WHITE)
    for t in (210, 150, 90, 30, -30):
        a = math.radians(t)
        c.fill(segment(bx + (dial - 4) * math.cos(a), by + 2 - (dial - 4) * math.sin(a),
                       bx + (dial - 1.5) * math.cos(a), by + 2 - (dial - 1.5) * math.sin(a), 0.9), WHITE)
    a = math.radians(40)
    c.fill(segment(bx, by + 2, bx + dial * 0.85 * math.cos(a), by + 2 - dial * 0.85 * math.sin(a), 1.5), WHITE)
    c.fill(circle(bx, by + 2, 2.6), WHITE)
    c.save("SpeedTxt.png")


def distance_plate():
    c = Canvas(PLATE_W, PLATE_H)
    bx, by, r = plate(c, TEXT_START * PLATE_W, rgb(60, 210, 200), rgb(20, 130, 150))
    # A road running away to the horizon, with its centre dashes.
    road = polygon([(bx - r * 0.18, by - r * 0.62), (bx + r * 0.18, by - r * 0.62),
                    (bx + r * 0.62, by + r * 0.62), (bx - r * 0.62, by + r * 0.62)])
    c.fill(road, WHITE)
    c.fill(offset(road, -1.6), rgb(70, 80, 96))
    for t0, t1 in ((-0.55, -0.35), (-0.2, 0.05), (0.22, 0.55)):
        c.fill(segment(bx, by + r * t0, bx, by + r * t1, 0.6 + 0.5 * (t0 + 0.6)), WHITE)
    c.save("DistTxt.png")


def gauge_frame():
    w, h = PLATE_W, PLATE_H
    c = Canvas(w, h)
    x0, x1 = FILL_START * w, FILL_END * w
    # The fill is as tall as the frame: above and below the window the frame must be opaque
    # to the last row (the plate itself lets a little through).
    body = plate_shape(w, h)
    c.fill(lambda x, y: max(body(x, y), max(x0 - 1 - x, x - x1 - 1)), rgb(8, 12, 20))
    bx, by, r = plate(c, FILL_START * w, rgb(255, 90, 80), rgb(200, 30, 40))
    # Fuel pump: body, its little window, the nozzle's hose.
    c.fill(rounded_rect(bx - r * 0.42, by - r * 0.55, bx + r * 0.18, by + r * 0.6, 1.6), WHITE)
    c.fill(rounded_rect(bx - r * 0.3, by - r * 0.42, bx + r * 0.06, by - r * 0.12, 0.8), rgb(210, 50, 50))
    c.fill(segment(bx + r * 0.18, by - r * 0.3, bx + r * 0.42, by - r * 0.05, 1.1), WHITE)
    c.fill(segment(bx + r * 0.42, by - r * 0.05, bx + r * 0.42, by + r * 0.4, 1.1), WHITE)
    c.fill(segment(bx + r * 0.42, by + r * 0.4, bx + r * 0.28, by + r * 0.5, 1.1), WHITE)
    # The window the fill shows through: between the fill's ends exactly.
    window = rounded_rect(x0, 9, x1, h - 11, 6)
    c.fill(offset(window, 1.6), rgb(8, 12, 20, 0.9))
    c.erase(lambda x, y: max(window(x, y), max(x0 - x, x - x1)))
    # Glass: a faint highlight over the upper part, and quarter ticks on the rim.
    c.fill(lambda x, y: max(rounded_rect(x0 + 3, 11, x1 - 3, h / 2 - 2, 3)(x, y), max(x0 - x, x - x1)),
           rgb(255, 255, 255, 0.16))
    for k in (1, 2, 3):
        tx = x0 + (x1 - x0) * k / 4
        c.fill(segment(tx, 9.5, tx, 14, 0.8), rgb(255, 255, 255, 0.75))
        c.fill(segment(tx, h - 15.5, tx, h - 11.5, 0.8), rgb(255, 255, 255, 0.75))
    c.save("JaugeWater.png")


def gauge_fill():
    c = Canvas(64, 32)
    top, mid, bottom = rgb(170, 245, 110), rgb(70, 200, 60), rgb(25, 120, 40)
    c.fill(lambda x, y: -1.0, lambda x, y: mix(top, mid, y / 14) if y < 14 else mix(mid, bottom, (y - 14) / 18))
    c.fill(lambda x, y: (y - 9) if y > 3 else 3 - y, rgb(255, 255, 255, 0.35))
    c.save("JaugeFill.png")


def map_frame():
    s = 256
    c = Canvas(s, s)
    border = 11
    outer = rounded_rect(0, 0, s, s, 4)
    inner = rounded_rect(border, border, s - border, s - border, 16)
    c.fill(subtract(outer, inner), vertical(rgb(52, 70, 104), rgb(18, 26, 44), 0, s))
    c.fill(subtract(offset(inner, 2.5), inner), rgb(255, 255, 255, 0.85))
    c.fill(subtract(outer, offset(outer, -1.5)), rgb(0, 0, 0, 0.6))
    # A soft shade inside the rim so the map reads as set into the frame.
    c.fill(subtract(inner, offset(inner, -6)), rgb(0, 0, 0, 0.18))
    c.save("MapFrame.png")


def player_arrow():
    s = 64
    c = Canvas(s, s)
    points = [(32, 5), (52, 56), (32, 44), (12, 56)]  # tip, right, notch, left: pointing up
    arrow = polygon(points)
    c.fill(offset(polygon([(x, y + 2.5) for x, y in points]), 4.5), rgb(0, 0, 0, 0.4))
    c.fill(offset(arrow, 4.0), WHITE)
    c.fill(arrow, vertical(rgb(255, 120, 60), rgb(220, 40, 30), 5, 56))
    c.fill(polygon([points[0], points[2], points[3]]), rgb(255, 255, 255, 0.18))
    c.save("MapPlayer.png")


def mission_marker():
    s = 64
    c = Canvas(s, s)
    c.fill(circle(32, 34, 29), rgb(0, 0, 0, 0.35))
    c.fill(circle(32, 32, 29), WHITE)
    c.fill(circle(32, 32, 24.5), vertical(rgb(70, 160, 255), rgb(20, 70, 190), 8, 57))
    c.fill(rounded_rect(14, 10, 50, 30, 10), rgb(255, 255, 255, 0.18))
    c.save("MapLevel.png")


def star(name, fill_top, fill_bottom, edge):
    s = 32
    c = Canvas(s, s)
    shape = polygon(star_points(16, 17, 14.5, 6.4))
    c.fill(offset(polygon(star_points(16, 18.5, 14.5, 6.4)), 1.8), rgb(0, 0, 0, 0.35))
    c.fill(offset(shape, 1.8), edge)
    c.fill(shape, vertical(fill_top, fill_bottom, 3, 30))
    c.save(name)


if __name__ == "__main__":
    speed_plate()
    distance_plate()
    gauge_frame()
    gauge_fill()
    map_frame()
    player_arrow()
    mission_marker()
    star("StarOn.png", rgb(255, 236, 110), rgb(245, 160, 20), rgb(120, 60, 0))
    star("StarOff.png", rgb(150, 156, 170, 0.85), rgb(90, 96, 110, 0.85), rgb(30, 34, 44, 0.9))
