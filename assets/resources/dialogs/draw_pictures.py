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
import zlib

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


def rgb(r, g, b, a=1.0):
    return (r / 255.0, g / 255.0, b / 255.0, a)


def mix(c1, c2, t):
    t = min(1.0, max(0.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / max(1e-6, y1 - y0))


# ---- shapes: signed distances in pixels, negative inside --------------------------------------

def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, ex, ey = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
        return math.hypot(px - ex * t, py - ey * t) - r
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(px - ex * t, py - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, radius, thickness, start_deg, end_deg):
    """A ring between two angles (degrees, 0 to the right, counter-clockwise on screen)."""
    def d(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = start_deg % 360, end_deg % 360
        within = lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
        if within:
            return abs(math.hypot(x - cx, y - cy) - radius) - thickness / 2
        ends = [(cx + radius * math.cos(math.radians(t)), cy - radius * math.sin(math.radians(t))) for t in (lo, hi)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - thickness / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def offset(f, by):
    return lambda x, y: f(x, y) - by


def rotated(f, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def d(x, y):
        dx, dy = x - cx, y - cy
        return f(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return d


def star_points(cx, cy, outer, inner, points=5):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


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
