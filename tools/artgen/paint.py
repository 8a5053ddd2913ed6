"""Drawing helpers shared by the battle families (hero, weapons, armor,
headwear, enemies, effects, pets), built on style.py's rules.

- part(): one outlined shape with the house two-tone: its own colour on the
  top-left side and shade() of it on the bottom-right, split by a hard edge
  (a gradient with a doubled stop, in box fractions written as percentages,
  which the rasteriser draws). A rotated group turns its gradients with it,
  so callers inside rotate(a) pass rot=a and the split is turned back to
  face the real light.
- Entry/anim helpers: the catalogue's record for a picture, and the JSON of
  a frame animation.
"""

import math

from svgkit import Svg, circle_d, fmt, mix
from style import INK, OUTLINE_W, WHITE, glow, lit, shade, sparkle


class Pic:
    """A catalogue picture: the Svg, its description (None: a frame, left out
    of the docs' table), its sidecar (ppu/pivot) and whether the gallery
    shows it."""

    def __init__(self, svg, desc=None, side=None, show=True):
        self.svg, self.desc, self.side, self.show = svg, desc, side, show


def anim_json(frames, fps, loop=True):
    return {"fps": fps, "loop": loop, "frames": list(frames)}


def light_dir(rot=0.0):
    """The light's direction (towards the bottom right, the way the shade
    falls) in the coordinates of a group rotated by rot degrees."""
    a = math.radians(45.0 - rot)
    return math.cos(a), math.sin(a)


def tone(svg, base, rot=0.0, cut=0.56, dark=None, soft=False):
    """Two-tone fill: base on the lit side, shade on the far side."""
    dx, dy = light_dir(rot)
    x1, y1 = 0.5 - dx * 0.5, 0.5 - dy * 0.5
    x2, y2 = 0.5 + dx * 0.5, 0.5 + dy * 0.5
    dark = dark or shade(base)
    if soft:
        stops = [(0.0, lit(base, 0.25)), (cut, base), (1.0, dark)]
    else:
        stops = [(0.0, lit(base, 0.12)), (cut, base), (cut + 0.001, dark), (1.0, shade(dark, 0.1))]
    return svg.linear(stops, x1, y1, x2, y2)


def part(svg, d, base, rot=0.0, ow=OUTLINE_W, cut=0.56, ink=INK, soft=False, dark=None, opacity=None):
    """One shape: two-tone fill, then its outline."""
    svg.path(d, fill=tone(svg, base, rot, cut, dark, soft), opacity=opacity)
    if ow:
        svg.path(d, fill="none", stroke=ink, stroke_width=ow, stroke_linejoin="round", stroke_linecap="round",
                 opacity=opacity)


def flat(svg, d, fill, ow=OUTLINE_W, ink=INK, opacity=None):
    svg.path(d, fill=fill, opacity=opacity)
    if ow:
        svg.path(d, fill="none", stroke=ink, stroke_width=ow, stroke_linejoin="round", stroke_linecap="round",
                 opacity=opacity)


def ball(svg, cx, cy, r, base, ow=OUTLINE_W, shine=True, rot=0.0):
    """A round two-tone ball: shade fill, lit disc moved to the light."""
    h = ow / 2
    svg.circle(cx, cy, r + h, fill=INK)
    svg.circle(cx, cy, r - h, fill=shade(base))
    dx, dy = light_dir(rot)
    s = r * 0.16
    svg.circle(cx - dx * s, cy - dy * s, max(0.5, r - h - s * 1.05), fill=base)
    if shine:
        svg.ellipse(cx - dx * r * 0.42, cy - dy * r * 0.42, r * 0.26, r * 0.15, fill=WHITE, opacity=0.45,
                    transform=f"rotate({fmt(-45 - rot)} {fmt(cx - dx * r * 0.42)} {fmt(cy - dy * r * 0.42)})")


def line(svg, pts, colour=INK, w=2.0, opacity=None, closed=False):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + (" Z" if closed else "")
    svg.path(d, fill="none", stroke=colour, stroke_width=w, stroke_linecap="round", stroke_linejoin="round",
             opacity=opacity)


def eye(svg, cx, cy, r, look=(-1.0, 0.0), iris="#1d1030", white=WHITE, angry=0.0, ow=2.0):
    """A cartoon eye: white, pupil looking along look, a shine; angry > 0
    draws a brow slanting down towards look's side."""
    svg.circle(cx, cy, r, fill=white, stroke=INK, stroke_width=ow)
    pr = r * 0.55
    px, py = cx + look[0] * r * 0.32, cy + look[1] * r * 0.32
    svg.circle(px, py, pr, fill=iris)
    svg.circle(px - pr * 0.35, py - pr * 0.4, pr * 0.35, fill=WHITE)
    if angry:
        s = 1 if look[0] < 0 else -1
        x0, x1 = cx - r * 1.15, cx + r * 1.15
        ya, yb = cy - r * (1.05 + 0.5 * angry), cy - r * (1.05 - 0.2 * angry)
        y0, y1 = (yb, ya) if s > 0 else (ya, yb)
        line(svg, [(x0, y0), (x1, y1)], INK, max(2.2, r * 0.45))


def glow_eye(svg, cx, cy, r, colour):
    glow(svg, cx, cy, r * 2.6, colour, 0.7)
    svg.circle(cx, cy, r, fill=lit(colour, 0.5), stroke=INK, stroke_width=1.6)
    svg.circle(cx - r * 0.3, cy - r * 0.3, r * 0.35, fill=WHITE)


def sparkles(svg, pts, colour=WHITE, ink=None, opacity=1.0):
    for x, y, r in pts:
        sparkle(svg, x, y, r, colour=colour, ink=ink, opacity=opacity, ow=1.5)


def empty_svg(name, size=8):
    return Svg(size, size, name)


def dashed_slot(svg, size, ghost="chest"):
    """The empty-slot look: a faint dashed outline of a chest plate (or of a
    helm / fist) on transparent ground."""
    s = size / 96.0
    with svg.group(transform=f"scale({fmt(s)})"):
        if ghost == "chest":
            d = ("M30 22 Q38 28 48 28 Q58 28 66 22 L80 30 L76 48 L70 46 L70 76 Q48 84 26 76 L26 46 L20 48 "
                 "L16 30 Z")
        else:
            d = circle_d(48, 48, 28)
        svg.path(d, fill=WHITE, opacity=0.08)
        svg.path(d, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="6 5", stroke_linejoin="round",
                 stroke_linecap="round", opacity=0.45)
        svg.path("M48 34 V70", fill="none", stroke=WHITE, stroke_width=2.5, stroke_dasharray="4 5",
                 stroke_linecap="round", opacity=0.3)


def rarity_glow(svg, cx, cy, r, level, colour):
    """Glow under an icon that grows with rarity (0 none .. 4 strongest)."""
    if level <= 0:
        return
    glow(svg, cx, cy, r * (0.75 + 0.08 * level), colour, 0.22 + 0.16 * level)


def tier_mix(a, b, t):
    return mix(a, b, max(0.0, min(1.0, t)))
