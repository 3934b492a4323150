#!/usr/bin/env python3
"""Draws the pictures of the on-screen driving controls: the throttle and steering slider
tracks, their knob, the steering wheel, the light-bar button (lights off and on) and the map
button. Shapes are distance fields with one-pixel anti-aliasing, composed back to front, so
the pictures stay crisp at the sizes the layout gives them. Run it again after a change:

    python3 assets/resources/controls/generate_controls.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMG = os.path.join(os.path.dirname(HERE), "img")

WHITE = (255, 255, 255)
DARK = (14, 18, 26)
FORWARD = (120, 232, 130)   # the throttle's "go" half
REVERSE = (255, 122, 92)    # and its reverse half
ACCENT = (255, 146, 28)     # the orange the skin uses for pressed buttons
SIREN_BLUE = (70, 150, 255)
SIREN_RED = (255, 64, 52)


# ---- distance fields (negative inside, in pixels) ------------------------------------------

def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_round_rect(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def sd_segment(x, y, ax, ay, bx, by, half_thickness):
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    h = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * h, py - dy * h) - half_thickness


def sd_polyline(x, y, points, half_thickness):
    return min(sd_segment(x, y, *points[i], *points[i + 1], half_thickness) for i in range(len(points) - 1))


def sd_polygon(x, y, points):
    d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
    s = 1.0
    j = len(points) - 1
    for i in range(len(points)):
        ex, ey = points[j][0] - points[i][0], points[j][1] - points[i][1]
        wx, wy = x - points[i][0], y - points[i][1]
        h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        bx, by = wx - ex * h, wy - ey * h
        d = min(d, bx * bx + by * by)
        c1, c2, c3 = y >= points[i][1], y < points[j][1], ex * wy > ey * wx
        if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
            s = -s
        j = i
    return s * math.sqrt(d)


def coverage(d, soft=1.0):
    return max(0.0, min(1.0, 0.5 - d / soft))


# ---- pictures ------------------------------------------------------------------------------

class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # straight alpha, 0..1

    def layer(self, shape, colour, soft=1.0):
        """Paints `colour(x, y)` (r, g, b, a in 0..255) where `shape(x, y)` is inside."""
        for j in range(self.height):
            y = j + 0.5
            for i in range(self.width):
                x = i + 0.5
                a = coverage(shape(x, y), soft)
                if a <= 0.0:
                    continue
                r, g, b, ca = colour(x, y) if callable(colour) else colour
                a *= ca / 255.0
                p = self.px[j * self.width + i]
                out_a = a + p[3] * (1.0 - a)
                if out_a <= 0.0:
                    continue
                for k, c in enumerate((r, g, b)):
                    p[k] = (c / 255.0 * a + p[k] * p[3] * (1.0 - a)) / out_a
                p[3] = out_a

    def save(self, path):
        rows = bytearray()
        for j in range(self.height):
            rows.append(0)
            for i in range(self.width):
                p = self.px[j * self.width + i]
                rows.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                    + chunk(b"IEND", b""))
        print("wrote", os.path.relpath(path, os.path.dirname(os.path.dirname(os.path.dirname(HERE)))))


def rgba(c, a):
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(len(a)))


def chevron(cx, cy, size, pointing):
    """Three points of an arrow head pointing "up", "down", "left" or "right"."""
    dx, dy = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}[pointing]
    tip = (cx + dx * size * 0.5, cy + dy * size * 0.5)
    back = (cx - dx * size * 0.5, cy - dy * size * 0.5)
    side = (-dy * size * 0.8, dx * size * 0.8)
    return [(back[0] + side[0], back[1] + side[1]), tip, (back[0] - side[0], back[1] - side[1])]


def slider_track(width, height, vertical):
    """A translucent capsule with a groove, a zero line and arrows at both ends."""
    pic = Picture(width, height)
    cx, cy = width / 2.0, height / 2.0
    hw, hh = cx - 3.0, cy - 3.0
    radius = min(hw, hh)
    along = (lambda x, y: y / height) if vertical else (lambda x, y: x / width)
    body = lambda x, y: sd_round_rect(x, y, cx, cy, hw, hh, radius)
    pic.layer(lambda x, y: body(x, y) - 2.0, (0, 0, 0, 60), soft=5.0)  # soft outer shadow
    pic.layer(body, lambda x, y: rgba(mix((34, 42, 56), DARK, along(x, y) if vertical else 0.5), 150))
    # A lighter sheen along the top/left inner edge gives the plate some depth.
    sheen = (lambda x, y: max(body(x, y), -(x - cx + hw * 0.25))) if vertical else \
        (lambda x, y: max(body(x, y), y - cy + hh * 0.25))
    pic.layer(sheen, (255, 255, 255, 22), soft=6.0)
    pic.layer(lambda x, y: abs(body(x, y) + 2.5) - 2.0, (255, 255, 255, 225))
    # The groove the knob runs in.
    groove_len = (height if vertical else width) / 2.0 - radius * 1.55
    if vertical:
        groove = lambda x, y: sd_round_rect(x, y, cx, cy, 7.0, groove_len, 7.0)
    else:
        groove = lambda x, y: sd_round_rect(x, y, cx, cy, groove_len, 7.0, 7.0)
    pic.layer(groove, (0, 0, 0, 120))
    pic.layer(lambda x, y: abs(groove(x, y)) - 0.8, (255, 255, 255, 60))
    # Tick marks every tenth of the travel, the zero line longer and brighter.
    for k in range(-4, 5):
        t = k / 10.0
        length = 22.0 if k == 0 else 10.0
        thick = 2.4 if k == 0 else 1.4
        alpha = 230 if k == 0 else 110
        if vertical:
            py = cy + t * groove_len * 2.0
            seg = ((cx - 12 - length, py), (cx - 12, py)), ((cx + 12, py), (cx + 12 + length, py))
        else:
            px = cx + t * groove_len * 2.0
            seg = ((px, cy - 12 - length), (px, cy - 12)), ((px, cy + 12), (px, cy + 12 + length))
        for (a, b) in seg:
            pic.layer(lambda x, y, a=a, b=b: sd_segment(x, y, *a, *b, thick), (255, 255, 255, alpha))
    # Arrows in the ends.
    arrow = radius * 0.55
    end = radius * 0.95
    if vertical:
        ends = [((cx, end), "up", FORWARD), ((cx, end + arrow * 0.9), "up", FORWARD),
                ((cx, height - end), "down", REVERSE)]
    else:
        ends = [((end, cy), "left", WHITE), ((width - end, cy), "right", WHITE)]
    for (px, py), way, colour in ends:
        pts = chevron(px, py, arrow, way)
        pic.layer(lambda x, y, pts=pts: sd_polyline(x, y, pts, 4.5) - 1.5, (0, 0, 0, 90), soft=3.0)
        pic.layer(lambda x, y, pts=pts: sd_polyline(x, y, pts, 4.5), rgba(colour, 240))
    return pic


def knob(size):
    pic = Picture(size, size)
    c = size / 2.0
    r = size * 0.40
    pic.layer(lambda x, y: sd_circle(x, y, c, c + size * 0.035, r + 2), (0, 0, 0, 110), soft=size * 0.07)
    body = lambda x, y: sd_circle(x, y, c, c, r)
    # Lit from the top left: a bright dome fading to a cool grey.
    light = lambda x, y: ((x - c) + (y - c)) / (2.0 * r) * 0.5 + 0.5
    pic.layer(body, lambda x, y: rgba(mix((252, 252, 252), (150, 158, 172), light(x, y)), 255))
    inner = lambda x, y: sd_circle(x, y, c, c, r * 0.68)
    pic.layer(inner, lambda x, y: rgba(mix((168, 176, 190), (240, 242, 246), light(x, y)), 255))
    pic.layer(lambda x, y: abs(sd_circle(x, y, c, c, r * 0.80)) - size * 0.022, rgba(ACCENT, 255))
    pic.layer(lambda x, y: abs(body(x, y) + 1.0) - 1.2, (255, 255, 255, 230))
    pic.layer(lambda x, y: sd_circle(x, y, c, c, r * 0.16), (60, 66, 78, 200))
    return pic


def steering_wheel(size):
    pic = Picture(size, size)
    c = size / 2.0
    rim_r, rim_w = size * 0.405, size * 0.10
    rim = lambda x, y: abs(sd_circle(x, y, c, c, rim_r)) - rim_w / 2.0
    pic.layer(lambda x, y: rim(x, y) - 2.0, (0, 0, 0, 90), soft=size * 0.03)
    # Spokes to the left, the right (dipping a little) and down, under the hub and the rim.
    spoke_end = rim_r - rim_w * 0.2
    spokes = [(-math.cos(math.radians(12)), math.sin(math.radians(12))),
              (math.cos(math.radians(12)), math.sin(math.radians(12))), (0.0, 1.0)]
    for dx, dy in spokes:
        seg = (c, c, c + dx * spoke_end, c + dy * spoke_end)
        pic.layer(lambda x, y, s=seg: sd_segment(x, y, *s, size * 0.052) - 1.5, (0, 0, 0, 110), soft=3.0)
        pic.layer(lambda x, y, s=seg: sd_segment(x, y, *s, size * 0.052),
                  lambda x, y: rgba(mix((112, 118, 130), (58, 62, 72), (y - c) / size + 0.5), 255))
        pic.layer(lambda x, y, s=seg: sd_segment(x, y, *s, size * 0.014), (255, 255, 255, 40))
    # The rim: dark leather, lighter towards the top, with stitched grip bumps.
    pic.layer(rim, lambda x, y: rgba(mix((92, 98, 110), (30, 32, 38), (y / size) * 1.2), 255))
    for k in range(36):
        a = math.radians(k * 10 + 5)
        bx, by = c + math.sin(a) * rim_r, c - math.cos(a) * rim_r
        ex, ey = c + math.sin(a) * (rim_r + rim_w * 0.32), c - math.cos(a) * (rim_r + rim_w * 0.32)
        pic.layer(lambda x, y, s=(bx, by, ex, ey): sd_segment(x, y, *s, 1.1), (0, 0, 0, 70))
    pic.layer(lambda x, y: abs(sd_circle(x, y, c, c, rim_r + rim_w / 2.0 - 1.5)) - 1.2, (255, 255, 255, 120))
    pic.layer(lambda x, y: abs(sd_circle(x, y, c, c, rim_r - rim_w / 2.0 + 1.0)) - 0.9, (255, 255, 255, 60))
    # The straight-ahead mark at twelve o'clock shows how far the wheel is turned.
    pic.layer(lambda x, y: sd_round_rect(x, y, c, c - rim_r, size * 0.028, rim_w * 0.56, size * 0.02),
              rgba(ACCENT, 255))
    # The hub with its emblem.
    hub = lambda x, y: sd_circle(x, y, c, c, size * 0.135)
    pic.layer(lambda x, y: hub(x, y) - 2.0, (0, 0, 0, 120), soft=4.0)
    pic.layer(hub, lambda x, y: rgba(mix((96, 102, 116), (40, 44, 52), (y - c) / (size * 0.27) + 0.5), 255))
    pic.layer(lambda x, y: abs(hub(x, y) + 2.0) - 1.2, (255, 255, 255, 110))
    emblem = chevron(c, c + size * 0.008, size * 0.09, "up")
    pic.layer(lambda x, y: sd_polyline(x, y, emblem, size * 0.016), rgba(ACCENT, 255))
    return pic


def round_plate(pic, c, r):
    pic.layer(lambda x, y: sd_circle(x, y, c, c + 2, r + 1), (0, 0, 0, 70), soft=6.0)
    pic.layer(lambda x, y: sd_circle(x, y, c, c, r),
              lambda x, y: rgba(mix((44, 52, 66), DARK, (y - c) / (2 * r) + 0.5), 175))
    pic.layer(lambda x, y: abs(sd_circle(x, y, c, c, r - 2.5)) - 2.0, (255, 255, 255, 225))


def light_bar_button(size, lit):
    """A round button with a roof light bar; lit: blue and red lenses glowing."""
    pic = Picture(size, size)
    c = size / 2.0
    round_plate(pic, c, size * 0.45)
    bar_y = c + size * 0.04
    hw, hh = size * 0.30, size * 0.095
    if lit:
        for lx, colour in ((c - hw * 0.5, SIREN_BLUE), (c + hw * 0.5, SIREN_RED)):
            pic.layer(lambda x, y, lx=lx: sd_circle(x, y, lx, bar_y, size * 0.10), rgba(colour, 170), soft=size * 0.22)
            # Short rays above each lens.
            for k in (-1, 0, 1):
                a = math.radians(k * 32)
                s = (lx + math.sin(a) * size * 0.13, bar_y - math.cos(a) * size * 0.13,
                     lx + math.sin(a) * size * 0.21, bar_y - math.cos(a) * size * 0.21)
                pic.layer(lambda x, y, s=s: sd_segment(x, y, *s, size * 0.018), rgba(colour, 235))
    # The mount and the bar's housing.
    pic.layer(lambda x, y: sd_round_rect(x, y, c, bar_y + hh + size * 0.04, hw * 0.7, size * 0.03, size * 0.015),
              (150, 156, 168, 255))
    pic.layer(lambda x, y: sd_round_rect(x, y, c, bar_y, hw, hh, hh * 0.9), (70, 74, 84, 255))
    lens_hw = hw * 0.46
    for lx, colour in ((c - hw * 0.5, SIREN_BLUE), (c + hw * 0.5, SIREN_RED)):
        shade = colour if lit else mix(colour, (60, 64, 74), 0.72)
        bright = mix(shade, WHITE, 0.55) if lit else mix(shade, WHITE, 0.12)
        pic.layer(lambda x, y, lx=lx: sd_round_rect(x, y, lx, bar_y, lens_hw - 2.0, hh - 3.0, hh * 0.7),
                  lambda x, y, s=shade, b=bright: rgba(mix(b, s, (y - (bar_y - hh)) / (2 * hh)), 255))
    pic.layer(lambda x, y: abs(sd_round_rect(x, y, c, bar_y, hw, hh, hh * 0.9)) - 1.0, (255, 255, 255, 150))
    return pic


def map_button(size):
    """A rounded plate with a folded map and a location pin."""
    pic = Picture(size, size)
    c = size / 2.0
    plate = lambda x, y: sd_round_rect(x, y, c, c, size * 0.44, size * 0.44, size * 0.12)
    pic.layer(lambda x, y: plate(x, y) - 1.0, (0, 0, 0, 70), soft=6.0)
    pic.layer(plate, lambda x, y: rgba(mix((44, 52, 66), DARK, y / size), 175))
    pic.layer(lambda x, y: abs(plate(x, y) + 2.5) - 2.0, (255, 255, 255, 225))
    left, right, top, bottom = size * 0.22, size * 0.78, size * 0.30, size * 0.76
    w = (right - left) / 3.0
    shades = [(104, 170, 96), (140, 200, 120), (96, 160, 200)]
    for k in range(3):
        x0, x1 = left + k * w, left + (k + 1) * w
        lift = size * 0.05 if k % 2 == 0 else 0.0
        pts = [(x0, top + lift), (x1, top + size * 0.05 - lift), (x1, bottom + size * 0.05 - lift), (x0, bottom + lift)]
        pic.layer(lambda x, y, p=pts: sd_polygon(x, y, p), rgba(shades[k], 245))
        pic.layer(lambda x, y, p=pts: abs(sd_polygon(x, y, p)) - 0.8, (255, 255, 255, 150))
    # A dashed route across the panels.
    for k in range(5):
        t0, t1 = k / 5.0, k / 5.0 + 0.1
        s = (left + (right - left) * t0, bottom - (bottom - top) * (0.2 + 0.5 * t0),
             left + (right - left) * t1, bottom - (bottom - top) * (0.2 + 0.5 * t1))
        pic.layer(lambda x, y, s=s: sd_segment(x, y, *s, size * 0.015), (255, 255, 255, 230))
    pin_x, pin_y, pin_r = size * 0.63, size * 0.36, size * 0.085
    tip = [(pin_x - pin_r * 0.8, pin_y + pin_r * 0.5), (pin_x, pin_y + pin_r * 2.3), (pin_x + pin_r * 0.8, pin_y + pin_r * 0.5)]
    pin = lambda x, y: min(sd_circle(x, y, pin_x, pin_y, pin_r), sd_polygon(x, y, tip))
    pic.layer(lambda x, y: pin(x, y) - 1.5, (0, 0, 0, 110), soft=3.0)
    pic.layer(pin, rgba(SIREN_RED, 255))
    pic.layer(lambda x, y: sd_circle(x, y, pin_x, pin_y, pin_r * 0.4), (255, 255, 255, 255))
    return pic


def main():
    os.makedirs(IMG, exist_ok=True)
    slider_track(128, 352, vertical=True).save(os.path.join(HERE, "throttle_track.png"))
    slider_track(352, 128, vertical=False).save(os.path.join(HERE, "steer_track.png"))
    knob(128).save(os.path.join(HERE, "knob.png"))
    steering_wheel(256).save(os.path.join(HERE, "wheel.png"))
    map_button(128).save(os.path.join(HERE, "map_button.png"))
    light_bar_button(128, lit=False).save(os.path.join(IMG, "break0.png"))
    light_bar_button(128, lit=True).save(os.path.join(IMG, "break1.png"))


if __name__ == "__main__":
    main()
