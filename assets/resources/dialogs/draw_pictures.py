#!/usr/bin/env python3
"""Draws the pictures of the mission dialogs into this folder: the rating stars (lit and
unlit), the three control-scheme buttons (selected and not), and the HUD's direction arrow
(img/fleche). Shapes are signed distance fields with one pixel of anti-aliasing, so they stay
crisp when the dialogs scale them down. Only the standard library is used.

    python3 assets/resources/dialogs/draw_pictures.py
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
IMG = os.path.join(os.path.dirname(HERE), "img")


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied RGBA, 0..1

    def fill(self, sdf, colour):
        """Paints colour (r, g, b, a, or a function of x, y) where sdf < 0, over what is there."""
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

    def save(self, path):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0.0:
                    r, g, b = r / a, g / a, b / a
                row += bytes(int(round(min(1.0, max(0.0, v)) * 255)) for v in (r, g, b, a))
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# ---- shapes: signed distances in pixels, negative inside --------------------------------------

def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def rotated(f, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def d(x, y):
        dx, dy = x - cx, y - cy
        return f(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return d


def arrow_head(tip_x, tip_y, towards_deg, size):
    """A filled triangle whose tip is at (tip_x, tip_y), pointing along towards_deg (screen, y down)."""
    a = math.radians(towards_deg)
    bx, by = tip_x - size * math.cos(a), tip_y - size * math.sin(a)
    nx, ny = -math.sin(a) * size * 0.6, math.cos(a) * size * 0.6
    return polygon([(tip_x, tip_y), (bx + nx, by + ny), (bx - nx, by - ny)])


WHITE = rgb(255, 255, 255)
SHADOW = rgb(0, 0, 0, 0.35)


# ---- rating stars ---------------------------------------------------------------------------

def rating_star(name, fill_top, fill_bottom, edge, gloss):
    s = 128
    c = Canvas(s, s)
    outer, inner = 58, 25
    shape = polygon(star_points(64, 68, outer, inner))
    c.fill(offset(polygon(star_points(64, 73, outer, inner)), 5), rgb(0, 0, 0, 0.35))
    c.fill(offset(shape, 5), edge)
    c.fill(shape, vertical(fill_top, fill_bottom, 10, 118))
    # A highlight on the upper left arms, so the star reads as a shiny badge.
    c.fill(lambda x, y: max(shape(x, y) + 4, (y - 62) * 1.0, (x - 78) * 1.0), gloss)
    c.save(os.path.join(HERE, name))


# ---- control-scheme buttons -----------------------------------------------------------------

SELECTED = (rgb(255, 176, 48), rgb(232, 104, 16), rgb(255, 255, 255), rgb(255, 255, 255))
UNSELECTED = (rgb(58, 72, 100), rgb(26, 34, 54), rgb(150, 164, 190), rgb(196, 206, 224))


def scheme_plate(c, colours):
    top, bottom, rim, _ = colours
    s = c.w
    body = rounded_rect(4, 4, s - 4, s - 4, 22)
    c.fill(offset(rounded_rect(4, 8, s - 4, s - 1, 22), 0), SHADOW)
    c.fill(body, vertical(top, bottom, 4, s - 4))
    c.fill(subtract(body, offset(body, -3.5)), rim)
    c.fill(rounded_rect(14, 10, s - 14, s * 0.42, 14), rgb(255, 255, 255, 0.12))


def scheme_buttons(name, colours):
    s = 112
    c = Canvas(s, s)
    scheme_plate(c, colours)
    ink = colours[3]
    for cx, towards in ((36, 180), (76, 0)):
        key = rounded_rect(cx - 18, 38, cx + 18, 74, 8)
        c.fill(subtract(key, offset(key, -3)), ink)
        tip = cx + (9 if towards == 0 else -9)
        c.fill(arrow_head(tip, 56, towards, 16), ink)
    c.save(os.path.join(HERE, name))


def scheme_wheel(name, colours):
    s = 112
    c = Canvas(s, s)
    scheme_plate(c, colours)
    ink = colours[3]
    cx, cy = 56, 57
    c.fill(ring(cx, cy, 30, 8), ink)
    c.fill(circle(cx, cy, 8), ink)
    for ex, ey in ((cx - 28, cy), (cx + 28, cy), (cx, cy + 28)):  # left, right and lower spokes
        c.fill(segment(cx, cy, ex, ey, 3.5), ink)
    c.save(os.path.join(HERE, name))


def scheme_gyro(name, colours):
    s = 112
    c = Canvas(s, s)
    scheme_plate(c, colours)
    ink = colours[3]
    cx, cy = 56, 58
    phone = rotated(rounded_rect(cx - 28, cy - 14, cx + 28, cy + 14, 5), cx, cy, -18)
    c.fill(subtract(phone, offset(phone, -3.5)), ink)
    c.fill(rotated(circle(cx + 21, cy, 2.6), cx, cy, -18), ink)
    # Tilt arrows curving over and under the phone.
    c.fill(arc(cx, cy, 38, 4, 55, 125), ink)
    c.fill(arrow_head(cx + 38 * math.cos(math.radians(50)), cy - 38 * math.sin(math.radians(50)), 45, 11), ink)
    c.fill(arc(cx, cy, 38, 4, 235, 305), ink)
    c.fill(arrow_head(cx - 38 * math.cos(math.radians(50)), cy + 38 * math.sin(math.radians(50)), 225, 11), ink)
    c.save(os.path.join(HERE, name))


# ---- the HUD's direction arrow --------------------------------------------------------------

def direction_arrow():
    s = 64
    c = Canvas(s, s)
    points = [(32, 4), (56, 34), (41, 34), (41, 58), (23, 58), (23, 34), (8, 34)]  # pointing up
    shape = polygon(points)
    c.fill(offset(polygon([(x, y + 2.5) for x, y in points]), 3.5), rgb(0, 0, 0, 0.4))
    c.fill(offset(shape, 3.0), WHITE)
    c.fill(shape, vertical(rgb(255, 222, 70), rgb(245, 130, 20), 4, 58))
    c.fill(lambda x, y: max(shape(x, y) + 2, x - 32), rgb(255, 255, 255, 0.2))
    os.makedirs(IMG, exist_ok=True)
    c.save(os.path.join(IMG, "fleche.png"))


if __name__ == "__main__":
    rating_star("StarOn.png", rgb(255, 238, 120), rgb(246, 158, 16), rgb(110, 54, 0), rgb(255, 255, 255, 0.28))
    rating_star("StarOff.png", rgb(98, 108, 128, 0.9), rgb(56, 62, 78, 0.9), rgb(20, 24, 34, 0.9),
                rgb(255, 255, 255, 0.08))
    scheme_buttons("CtrlButton1.png", SELECTED)
    scheme_buttons("CtrlButton2.png", UNSELECTED)
    scheme_wheel("CtrlWheel1.png", SELECTED)
    scheme_wheel("CtrlWheel2.png", UNSELECTED)
    scheme_gyro("CtrlGyro1.png", SELECTED)
    scheme_gyro("CtrlGyro2.png", UNSELECTED)
    direction_arrow()
