#!/usr/bin/env python3
"""Draws the launcher icon (com.brindle.Kestrelrun.png, 256 x 256): a truck on an orange
badge under a gold star. Only the standard library is used.

    python3 dist/draw_icon.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "assets", "resources", "menu"))
from menu_pictures import write_png  # noqa: E402

S = 256


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def star(x, y, cx, cy, r):
    a = math.atan2(y - cy, x - cx) + math.pi / 2
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = r * (0.45 + 0.55 * abs(2 * k - 1) ** 1.6)
    return math.hypot(x - cx, y - cy) - edge


def cover(d):
    return min(1.0, max(0.0, 0.5 - d))


def over(dst, src, a):
    return tuple(s * a + d * (1 - a) for s, d in zip(src, dst))


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    c = (0.0, 0.0, 0.0)
    alpha = cover(rounded_box(px, py, 8, 8, 248, 248, 48))
    t = py / S
    c = (0.96 - 0.1 * t, 0.55 - 0.2 * t, 0.12)
    shapes = [
        (rounded_box(px, py, 40, 132, 216, 176, 10), (0.12, 0.13, 0.16)),   # chassis
        (rounded_box(px, py, 118, 92, 200, 140, 10), (0.72, 0.05, 0.04)),   # cab
        (rounded_box(px, py, 132, 100, 188, 122, 4), (0.2, 0.28, 0.36)),    # window
        (rounded_box(px, py, 40, 118, 118, 140, 6), (0.72, 0.05, 0.04)),    # bed
    ]
    for cx in (72, 120, 184):
        shapes.append((math.hypot(px - cx, py - 184) - 24, (0.06, 0.06, 0.07)))
        shapes.append((math.hypot(px - cx, py - 184) - 10, (0.78, 0.78, 0.8)))
    shapes.append((star(px, py, 128, 58, 34), (1.0, 0.86, 0.3)))
    for d, colour in shapes:
        c = over(c, colour, cover(d))
    return c + (alpha,)


if __name__ == "__main__":
    write_png(os.path.join(HERE, "com.brindle.Kestrelrun.png"), S, S, pixel)
