"""Mesh building for the vehicle generator: flat-shaded solids (boxes, side-profile prisms,
arches) and smooth lathed parts (tyres), written as the engine's mesh resources (flat
"vertices", "normals", "colors" and "triangles" arrays). The engine's space is left-handed:
x right, y up, z forward."""
import math

# Vertex colours multiply the material's colour: the paint mesh is white (the paint colour
# comes from its material), the trim mesh carries its own shades under a white material.
WHITE = (1.0, 1.0, 1.0)
BLACK_PLASTIC = (0.09, 0.09, 0.1)
DARK_STEEL = (0.22, 0.22, 0.24)
STEEL = (0.45, 0.46, 0.48)
CHROME = (0.86, 0.86, 0.9)
GRILLE = (0.05, 0.05, 0.06)
BED_LINER = (0.14, 0.14, 0.15)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _unit(a):
    length = math.sqrt(_dot(a, a)) or 1.0
    return (a[0] / length, a[1] / length, a[2] / length)


def _mean(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n, sum(p[2] for p in points) / n)


class MeshBuilder:
    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def _vertex(self, p, n, c):
        self.vertices.append(p)
        self.normals.append(n)
        self.colors.append(c)
        return len(self.vertices) - 1

    def face(self, points, color, outward_from=None):
        """A flat convex polygon with its own vertices; its normal faces away from
        `outward_from` (the solid's centre) when given."""
        n = _unit(_cross(_sub(points[1], points[0]), _sub(points[2], points[0])))
        if _dot(n, n) < 0.5:
            return
        if outward_from is not None and _dot(n, _sub(_mean(points), outward_from)) < 0:
            n = (-n[0], -n[1], -n[2])
        first = len(self.vertices)
        for p in points:
            self._vertex(p, n, color)
        for i in range(1, len(points) - 1):
            self.triangles += [first, first + i, first + i + 1]

    def solid(self, faces, color):
        """A closed convex solid given by its faces (point lists): flat shaded."""
        centre = _mean([p for f in faces for p in f])
        for f in faces:
            self.face(f, color, centre)

    def box(self, centre, size, color, yaw=0.0, pitch=0.0):
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

        def at(x, y, z):
            y, z = y * cp - z * sp, y * sp + z * cp  # about x
            x, z = x * cy + z * sy, -x * sy + z * cy  # about y
            return (centre[0] + x, centre[1] + y, centre[2] + z)

        c = [[[at(sx * hx, sy_ * hy, sz * hz) for sz in (-1, 1)] for sy_ in (-1, 1)] for sx in (-1, 1)]
        faces = [
            [c[0][0][0], c[0][0][1], c[0][1][1], c[0][1][0]],
            [c[1][0][0], c[1][0][1], c[1][1][1], c[1][1][0]],
            [c[0][0][0], c[0][0][1], c[1][0][1], c[1][0][0]],
            [c[0][1][0], c[0][1][1], c[1][1][1], c[1][1][0]],
            [c[0][0][0], c[0][1][0], c[1][1][0], c[1][0][0]],
            [c[0][0][1], c[0][1][1], c[1][1][1], c[1][0][1]],
        ]
        self.solid(faces, color)

    def prism(self, profile, color, x_centre=0.0, caps=True):
        """A solid from a convex side profile: points (z, y, half width) in order round the
        outline; each point stands at +-half width on x. Flat shaded."""
        left = [(x_centre - hw, y, z) for z, y, hw in profile]
        right = [(x_centre + hw, y, z) for z, y, hw in profile]
        faces = [left, right] if caps else []
        for i in range(len(profile)):
            j = (i + 1) % len(profile)
            faces.append([left[i], left[j], right[j], right[i]])
        centre = _mean(left + right)
        for f in faces:
            self.face(f, color, centre)

    def arch(self, centre, inner, outer, x0, x1, color, start=2.0, end=178.0, segments=10):
        """A wheel arch: part of a ring about the x axis over a wheel, from x0 to x1; angles
        in degrees from the forward direction over the top. Flat shaded."""
        cx, cy, cz = centre
        angles = [math.radians(start + (end - start) * i / segments) for i in range(segments + 1)]

        def ring(radius, x):
            return [(x, cy + radius * math.sin(a), cz + radius * math.cos(a)) for a in angles]

        oi, oo, ii, io = ring(outer, x0), ring(outer, x1), ring(inner, x0), ring(inner, x1)
        for k in range(segments):
            mid_a = (angles[k] + angles[k + 1]) / 2
            radial = (0.0, math.sin(mid_a), math.cos(mid_a))
            self._quad_facing([oo[k], oo[k + 1], oi[k + 1], oi[k]], radial, color)  # top
            self._quad_facing([ii[k], ii[k + 1], io[k + 1], io[k]], (0.0, -radial[1], -radial[2]), color)
            outside = (1.0, 0.0, 0.0) if x1 > x0 else (-1.0, 0.0, 0.0)
            self._quad_facing([io[k], io[k + 1], oo[k + 1], oo[k]], outside, color)  # outer lip
            self._quad_facing([ii[k], ii[k + 1], oi[k + 1], oi[k]], (-outside[0], 0.0, 0.0), color)
        for k in (0, segments):
            tangent = (0.0, math.cos(angles[k]), -math.sin(angles[k]))
            if k == 0:
                tangent = (0.0, -tangent[1], -tangent[2])
            self._quad_facing([oi[k], oo[k], io[k], ii[k]], tangent, color)

    def _quad_facing(self, points, direction, color):
        n = _unit(_cross(_sub(points[1], points[0]), _sub(points[2], points[0])))
        if _dot(n, direction) < 0:
            n = (-n[0], -n[1], -n[2])
        first = len(self.vertices)
        for p in points:
            self._vertex(p, n, color)
        self.triangles += [first, first + 1, first + 2, first, first + 2, first + 3]

    def lathe(self, profile, segments, color, radial_scale=None):
        """A smooth part turned about the x axis: profile points (x, r, nx, nr) with their
        normals in the (x, radius) plane. `radial_scale(ring, segment)` may vary the radius
        (tread blocks)."""
        rows = []
        for ring, (x, r, nx, nr) in enumerate(profile):
            n_len = math.hypot(nx, nr) or 1.0
            row = []
            for s in range(segments + 1):
                a = 2 * math.pi * s / segments
                k = radial_scale(ring, s % segments) if radial_scale else 1.0
                p = (x, r * k * math.sin(a), r * k * math.cos(a))
                n = (nx / n_len, nr / n_len * math.sin(a), nr / n_len * math.cos(a))
                row.append(self._vertex(p, n, color))
            rows.append(row)
        for ring in range(len(rows) - 1):
            for s in range(segments):
                a, b, c, d = rows[ring][s], rows[ring][s + 1], rows[ring + 1][s + 1], rows[ring + 1][s]
                self.triangles += [a, b, c, a, c, d]

    def disc(self, x, radius, segments, color, facing):
        """A flat disc on the plane x = const, facing +x (facing > 0) or -x."""
        centre = self._vertex((x, 0.0, 0.0), (math.copysign(1.0, facing), 0.0, 0.0), color)
        ring = [self._vertex((x, radius * math.sin(2 * math.pi * s / segments),
                              radius * math.cos(2 * math.pi * s / segments)),
                             (math.copysign(1.0, facing), 0.0, 0.0), color) for s in range(segments)]
        for s in range(segments):
            self.triangles += [centre, ring[s], ring[(s + 1) % segments]]

    def to_json(self):
        def flat(rows, digits=4):
            return [round(v, digits) for row in rows for v in row]
        return {"vertices": flat(self.vertices), "normals": flat(self.normals, 3),
                "colors": flat(self.colors, 3), "triangles": self.triangles}


def tyre_mesh():
    """A tyre of radius 1 and width 1 about the x axis: rounded shoulders, knobbly tread."""
    m = MeshBuilder()
    profile = [(-0.5, 0.6, -1.0, 0.0), (-0.5, 0.82, -1.0, 0.2), (-0.44, 0.95, -0.6, 0.8), (-0.3, 1.0, -0.1, 1.0),
               (0.3, 1.0, 0.1, 1.0), (0.44, 0.95, 0.6, 0.8), (0.5, 0.82, 1.0, 0.2), (0.5, 0.6, 1.0, 0.0)]

    def tread(ring, segment):
        if ring in (3, 4):
            return 1.0 if segment % 2 == 0 else 0.95
        if ring in (2, 5):
            return 1.0 if segment % 2 == 1 else 0.97
        return 1.0
    m.lathe(profile, 20, WHITE, tread)
    return m.to_json()


def rim_mesh():
    """A wheel rim of radius 1 seen from +x: a lip, a dished face, six spokes and a hub."""
    m = MeshBuilder()
    m.lathe([(0.5, 1.0, 0.0, 1.0), (0.5, 1.0, 1.0, 0.0), (0.5, 0.88, 1.0, 0.0), (0.5, 0.88, 0.0, -1.0),
             (0.3, 0.88, 0.0, -1.0)], 18, CHROME)
    m.disc(0.22, 0.9, 18, DARK_STEEL, 1)
    for k in range(6):
        a = 2 * math.pi * k / 6
        y, z = 0.55 * math.sin(a), 0.55 * math.cos(a)
        m.box((0.35, y, z), (0.16, 0.66, 0.2), STEEL, 0.0, -math.degrees(a) + 90.0)
    m.lathe([(0.46, 0.3, 0.0, 1.0), (0.5, 0.3, 1.0, 0.3), (0.52, 0.12, 1.0, 0.1), (0.52, 0.0, 1.0, 0.0)], 12,
            CHROME)
    return m.to_json()
