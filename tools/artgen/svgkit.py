"""A small SVG writer limited to what the game's SVG rasteriser draws.

The game rasterises SVG with SDL_image (nanosvg inside). It draws paths,
basic shapes, strokes, opacity, and linear/radial gradients whose coordinates
are percentages (object bounding box) or user-space numbers. It ignores
filters and <text>, has no <use>, <clipPath> or <mask>, and draws a gradient
whose coordinates are bare fractions as one flat colour. This writer only
emits that subset: gradients always get percentages or userSpaceOnUse.
"""

import math
import re
from contextlib import contextmanager


def fmt(v):
    """A number as short SVG text (two decimals at most)."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


# --- colours ----------------------------------------------------------------

def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in rgb)


def mix(a, b, t):
    """Colour a moved the fraction t towards colour b."""
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex([x + (y - x) * t for x, y in zip(ra, rb)])


# --- paths ------------------------------------------------------------------

def poly_d(points, closed=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def rrect_d(x, y, w, h, r):
    """A rounded rectangle as a path (for combining with other subpaths)."""
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)} {fmt(y)} H{fmt(x + w - r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + w)} {fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + w - r)} {fmt(y + h)} "
            f"H{fmt(x + r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x)} {fmt(y + h - r)} "
            f"V{fmt(y + r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x + r)} {fmt(y)} Z")


def circle_d(cx, cy, r):
    return (f"M{fmt(cx - r)} {fmt(cy)} A{fmt(r)} {fmt(r)} 0 1 1 {fmt(cx + r)} {fmt(cy)} "
            f"A{fmt(r)} {fmt(r)} 0 1 1 {fmt(cx - r)} {fmt(cy)} Z")


def smooth_d(points, closed=False, tension=1.0, start_move=True):
    """Catmull-Rom curve through the points, as cubic Beziers.

    Open curves use the first and last points only as tangent guides, so the
    curve runs from points[1] to points[-2]; sampling a periodic function one
    step past each end gives identical segments at both ends of a tile.
    """
    k = tension / 6.0
    pts = list(points)
    if closed:
        n = len(pts)
        segs = [(pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) for i in range(n)]
        first = pts[0]
    else:
        segs = [(pts[i - 1], pts[i], pts[i + 1], pts[i + 2]) for i in range(1, len(pts) - 2)]
        first = pts[1]
    out = [f"M{fmt(first[0])} {fmt(first[1])}"] if start_move else [f"L{fmt(first[0])} {fmt(first[1])}"]
    for p0, p1, p2, p3 in segs:
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    if closed:
        out.append("Z")
    return " ".join(out)


def star_points(cx, cy, r_out, r_in, n=5, rot_deg=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot_deg + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --- document ---------------------------------------------------------------

def _attr_name(k):
    return k.rstrip("_").replace("_", "-")


class Svg:
    """One picture: definitions (gradients) and a tree of elements."""

    def __init__(self, width, height, name):
        self.width = width
        self.height = height
        self.prefix = re.sub(r"\W", "_", name)
        self._defs = []
        self._stack = [[]]
        self._count = 0

    def _id(self, kind):
        self._count += 1
        return f"{self.prefix}_{kind}{self._count}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1.0
            extra = f' stop-opacity="{fmt(op)}"' if op < 1.0 else ""
            out.append(f'<stop offset="{fmt(off * 100)}%" stop-color="{col}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2, user=False):
        """Linear gradient. Without user, coordinates are fractions of the
        shape's box and are written as percentages; with user, they are
        picture units (userSpaceOnUse). Stops: (offset 0..1, colour[, opacity])."""
        gid = self._id("l")
        if user:
            coords = f'x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" gradientUnits="userSpaceOnUse"'
        else:
            coords = (f'x1="{fmt(x1 * 100)}%" y1="{fmt(y1 * 100)}%" '
                      f'x2="{fmt(x2 * 100)}%" y2="{fmt(y2 * 100)}%"')
        self._defs.append(f'<linearGradient id="{gid}" {coords}>{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, user=False):
        """Radial gradient; same coordinate rule as linear()."""
        gid = self._id("r")
        if user:
            coords = f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" gradientUnits="userSpaceOnUse"'
        else:
            coords = f'cx="{fmt(cx * 100)}%" cy="{fmt(cy * 100)}%" r="{fmt(r * 100)}%"'
        self._defs.append(f'<radialGradient id="{gid}" {coords}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def el(self, tag, **attrs):
        parts = [tag]
        for k, v in attrs.items():
            if v is None:
                continue
            if isinstance(v, float) and _attr_name(k) in ("opacity", "fill-opacity", "stroke-opacity") and v >= 1.0:
                continue
            parts.append(f'{_attr_name(k)}="{fmt(v)}"')
        self._stack[-1].append("<" + " ".join(parts) + "/>")

    def path(self, d, **a):
        self.el("path", d=d, **a)

    def rect(self, x, y, w, h, rx=None, **a):
        self.el("rect", x=x, y=y, width=w, height=h, rx=rx, **a)

    def circle(self, cx, cy, r, **a):
        self.el("circle", cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def poly(self, points, **a):
        self.el("path", d=poly_d(points), **a)

    @contextmanager
    def group(self, **attrs):
        self._stack.append([])
        try:
            yield self
        finally:
            inner = self._stack.pop()
            head = " ".join(["g"] + [f'{_attr_name(k)}="{fmt(v)}"' for k, v in attrs.items() if v is not None])
            self._stack[-1].append("<" + head + ">" + "".join(inner) + "</g>")

    def fragment(self):
        """(defs, body) for placing this picture inside another (the gallery)."""
        assert len(self._stack) == 1
        return "".join(self._defs), "\n".join(self._stack[0])

    def document(self):
        defs, body = self.fragment()
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        return head + "\n" + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n"
