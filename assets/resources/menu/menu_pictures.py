"""Pictures of the menu and the garage, drawn with the standard library only: the two menu
backgrounds, the garage's colour wheel (a hue circle, white in the middle, its pixels read on
a 280 x 280 grid) and its page dots."""
import colorsys
import math
import os
import struct
import zlib


def write_png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1; row 0 is the top."""
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            row += bytes(int(round(min(1.0, max(0.0, v)) * 255)) for v in pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def smooth(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def background_main(x, y, w=128, h=64):
    """Clear in the middle (the vehicle shows through), shaded at the sides and the top
    where the totals and the buttons sit."""
    u, v = (x + 0.5) / w, (y + 0.5) / h
    side = max(1 - smooth(0.0, 0.42, u), smooth(0.62, 1.0, u))
    top = 1 - smooth(0.0, 0.3, v)
    a = min(0.62, 0.55 * side + 0.35 * top)
    return (0.02, 0.05, 0.1, a)


def background_other(x, y, w=128, h=64):
    """Opaque: a deep blue evening sky over a dark teal band, faint diagonal stripes."""
    u, v = (x + 0.5) / w, (y + 0.5) / h
    top, bottom = (0.07, 0.13, 0.25), (0.03, 0.2, 0.22)
    stripe = 0.015 * (1 if int((u * 12 + v * 6)) % 2 else 0)
    return tuple(a + (b - a) * v + stripe for a, b in zip(top, bottom)) + (1.0,)


def colour_wheel(x, y, size=280):
    """Hue around the circle, saturation from the middle out; clear outside the circle with
    one pixel of anti-aliasing. The picture's row 0 is the top, as the game samples it."""
    r = size / 2
    dx, dy = x + 0.5 - r, r - (y + 0.5)
    d = math.hypot(dx, dy)
    hue = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
    sat = min(1.0, d / (r - 2))
    red, green, blue = colorsys.hsv_to_rgb(hue, sat, 1.0)
    cover = min(1.0, max(0.0, r - 1 - d + 0.5))
    return (red, green, blue, cover)


def dot(x, y, size, fill):
    r = size / 2
    d = math.hypot(x + 0.5 - r, y + 0.5 - r)
    cover = min(1.0, max(0.0, r - 1 - d + 0.5))
    return fill[:3] + (fill[3] * cover,)


def draw_pictures(folder):
    write_png(os.path.join(folder, "Background1.png"), 128, 64, background_main)
    write_png(os.path.join(folder, "Background2.png"), 128, 64, background_other)


def draw_garage_pictures(folder):
    write_png(os.path.join(folder, "ColorWheel.png"), 280, 280, colour_wheel)
    write_png(os.path.join(folder, "PointOn.png"), 24, 24, lambda x, y: dot(x, y, 24, (1.0, 0.86, 0.35, 1.0)))
    write_png(os.path.join(folder, "PointOff.png"), 24, 24, lambda x, y: dot(x, y, 24, (1.0, 1.0, 1.0, 0.35)))
