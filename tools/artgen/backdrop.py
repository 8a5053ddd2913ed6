"""The battle backdrop: a daylight meadow with a distant castle, in four
layers (sky, far hills, near meadow, ground) that each tile horizontally.

Layout, in reference screen pixels (1334 x 750, y down): the camera shows
world y -4..6 at 75 px per unit, so the battle line (world y 0.18) is screen
row 436.5. Each layer is a horizontal band of the screen (LAYERS); its
sidecar JSON sets ppu 75 and a pivot at the screen centre, so every layer
placed at world (x, 1) lands on its rows.

Tiling: every silhouette is a sum of sines whose periods divide the tile
width, sampled one step past both edges, and every object that crosses an
edge is drawn again one tile width away. Shapes run past the edges so the
border pixels are fully covered.
"""

import math
import random

from svgkit import Svg, fmt, mix, poly_d, smooth_d
from style import (INK, OUTLINE_W, P, WHITE, blob, depth_ink, ground_shadow, glow, lit, outline_attrs, shade,
                   sparkle)

W = 1334
H = 750
BATTLE_Y = 436.5          # screen row of the battle line (world y 0.18)
CENTRE_Y = H / 2          # screen row of world y 1, where the layers are placed
SURFACE_Y = 436           # ground top (where feet stand)

# name -> (top row on screen, height); the width is always W.
LAYERS = {
    "Game/bg_sky": (0, 750),
    "Game/bg_far": (150, 370),
    "Game/bg_near": (260, 220),
    "Game/ground": (375, 375),
}

AIR = "#b7dcf2"           # the air colour distant outlines fade into


def sidecar(name):
    top, height = LAYERS[name]
    pivot_y = (top + height - CENTRE_Y) / height
    return {"ppu": 75, "pivot": [0.5, round(pivot_y, 4)]}


class Wave:
    """A periodic height: base + sum of sines (periods W / k) + bumps."""

    def __init__(self, base, terms, bumps=()):
        self.base = base
        self.terms = terms          # (amplitude, k, phase)
        self.bumps = bumps          # (x centre, height (negative = up), width)

    def __call__(self, x):
        y = self.base
        for a, k, ph in self.terms:
            y += a * math.sin(2 * math.pi * k * x / W + ph)
        for xc, amp, sig in self.bumps:
            dx = (x - xc + W / 2) % W - W / 2
            y += amp * math.exp(-(dx / sig) ** 2)
        return y

    def samples(self, n):
        step = W / n
        return [(i * step, self(i * step)) for i in range(-1, n + 2)]


def ridge_fill_d(wave, n, bottom):
    d = smooth_d(wave.samples(n))
    return d + f" L{fmt(W + W / n)} {fmt(bottom)} L{fmt(-W / n)} {fmt(bottom)} Z"


def ridge_line_d(wave, n):
    return smooth_d(wave.samples(n))


def wrap_offsets(x0, x1, margin=4):
    """Tile offsets at which an object spanning x0..x1 must be drawn."""
    offs = [0]
    if x0 < margin:
        offs.append(W)
    if x1 > W - margin:
        offs.append(-W)
    return offs


def draw_wrapped(svg, x0, x1, fn):
    for off in wrap_offsets(x0, x1):
        if off == 0:
            fn()
        else:
            with svg.group(transform=f"translate({fmt(off)} 0)"):
                fn()


def hill(svg, wave, n, bottom, base, ink, shift=70, shade_col=None):
    """A rolling hill band: lit tone, a shade tone below a copy of the ridge
    moved right and down (so slopes facing right darken), and the outline."""
    shade_col = shade_col or shade(base, 0.16)
    svg.path(ridge_fill_d(wave, n, bottom), fill=base)
    xs = [i * W / 200 for i in range(200)]
    drop = max(wave(x) - wave(x - shift) for x in xs) + 10
    under = Wave(wave.base + drop, [(a, k, ph - 2 * math.pi * k * shift / W) for a, k, ph in wave.terms],
                 [(xc + shift, amp, sig) for xc, amp, sig in wave.bumps])
    svg.path(ridge_fill_d(under, n, bottom), fill=shade_col)
    svg.path(ridge_line_d(wave, n), **outline_attrs(ink))


# --- sky --------------------------------------------------------------------

def cloud_parts(cx, base_y, width, rng):
    n = max(3, round(width / 48))
    parts = []
    cap_h = width * 0.2
    parts.append((cx - width / 2, base_y - cap_h, width, cap_h))
    for i in range(n):
        t = (i + 0.5) / n
        hump = math.sin(math.pi * t)
        r = width * (0.1 + 0.12 * hump) * rng.uniform(0.88, 1.12)
        x = cx - width / 2 + width * (0.1 + 0.8 * t)
        y = base_y - cap_h * 0.55 - r * 0.55 - hump * width * 0.05
        parts.append((x, y, r))
    return parts


def build_sky():
    svg = Svg(W, H, "bg_sky")
    g = svg.linear([(0.0, P["sky_top"]), (0.28, "#5aa5ea"), (0.46, P["sky_mid"]), (0.58, "#cdebf4"),
                    (0.7, P["sky_haze"]), (1.0, "#ffe3ad")], 0, 0, 0, H, user=True)
    svg.rect(-4, -4, W + 8, H + 8, fill=g)

    # The sun, top left: the light of every sprite comes from here.
    sx, sy = 236, 118
    for a0, a1, length in ((12, 18, 760), (27, 35, 700), (45, 51, 640), (62, 67, 560)):
        p0 = (sx + length * math.cos(math.radians(a0)), sy + length * math.sin(math.radians(a0)))
        p1 = (sx + length * math.cos(math.radians(a1)), sy + length * math.sin(math.radians(a1)))
        end = (sx + ((p0[0] + p1[0]) / 2 - sx) * 0.85, sy + ((p0[1] + p1[1]) / 2 - sy) * 0.85)
        fade = svg.linear([(0.0, "#fff8dc", 0.2), (0.55, "#fff8dc", 0.08), (1.0, "#fff8dc", 0.0)],
                          sx, sy, end[0], end[1], user=True)
        svg.poly([(sx, sy), p0, p1], fill=fade)
    glow(svg, sx, sy, 215, "#fff4c4", 0.85)
    svg.circle(sx, sy, 66, fill=WHITE, opacity=0.28)
    sun = svg.radial([(0.0, WHITE), (0.7, P["sun"]), (1.0, "#ffe58c")], 0.4, 0.4, 0.6)
    svg.circle(sx, sy, 52, fill=sun)

    rng = random.Random(11)
    ink = depth_ink(0.58, "#9fd0f2")
    clouds = [(520, 150, 230), (890, 92, 150), (1165, 205, 270), (70, 262, 190), (715, 262, 170),
              (1300, 64, 120), (360, 48, 96)]
    for cx, by, w in clouds:
        parts = cloud_parts(cx, by, w, rng)
        x0 = min((p[0] - p[2]) if len(p) == 3 else p[0] for p in parts)
        x1 = max((p[0] + p[2]) if len(p) == 3 else p[0] + p[2] for p in parts)
        draw_wrapped(svg, x0, x1, lambda parts=parts: blob(svg, parts, P["cloud"], ink=ink,
                                                           shade_col=P["cloud_shade"], shift=0.26))

    # a few birds, far away
    for bx, by, s in ((700, 70, 1.0), (727, 84, 0.8), (676, 90, 0.7), (748, 62, 0.6)):
        d = (f"M{fmt(bx - 8 * s)} {fmt(by)} Q{fmt(bx - 4 * s)} {fmt(by - 6 * s)} {fmt(bx)} {fmt(by)} "
             f"Q{fmt(bx + 4 * s)} {fmt(by - 6 * s)} {fmt(bx + 8 * s)} {fmt(by)}")
        svg.path(d, fill="none", stroke="#42538a", stroke_width=2.2, stroke_linecap="round",
                 stroke_linejoin="round", opacity=0.75)
    return svg


# --- far hills and the castle -----------------------------------------------

MOUNTAIN_PEAKS = [(70, 232), (255, 205), (430, 252), (615, 196), (800, 244), (995, 214), (1180, 238)]


def mountains(svg, bottom):
    ink = depth_ink(0.6, AIR)
    rock, rock_shade = P["mountain"], shade(P["mountain"], 0.12)
    rng = random.Random(5)
    base_pts = []
    for i, (x, y) in enumerate(MOUNTAIN_PEAKS):
        nx = MOUNTAIN_PEAKS[(i + 1) % len(MOUNTAIN_PEAKS)][0] + (W if i == len(MOUNTAIN_PEAKS) - 1 else 0)
        base_pts.append(("peak", x, y))
        base_pts.append(("valley", (x + nx) / 2 + rng.uniform(-20, 20), 300 + rng.uniform(-10, 14)))
    pts = []
    for off in (-W, 0, W):
        pts += [(k, x + off, y) for k, x, y in base_pts]
    pts = [p for p in pts if -320 < p[1] < W + 320]
    line = [(x, y) for _, x, y in pts]
    svg.path(poly_d(line + [(line[-1][0], bottom), (line[0][0], bottom)]), fill=rock)
    for i, (kind, x, y) in enumerate(pts):
        if kind != "peak" or i == 0 or i + 1 >= len(pts):
            continue
        _, lx, ly = pts[i - 1]
        _, rx, ry = pts[i + 1]
        # shade on the face turned away from the light
        svg.poly([(x, y), (rx, ry), (rx, bottom), (x + (rx - x) * 0.12, bottom)], fill=rock_shade)
        # a crease on the lit face
        svg.path(f"M{fmt(x - 4)} {fmt(y + 20)} L{fmt(x - (x - lx) * 0.35)} {fmt(y + (ly - y) * 0.62)}",
                 fill="none", stroke=ink, stroke_width=2, stroke_linecap="round", opacity=0.45)
        if y < 246:
            ys = y + 30
            tl = (ys - y) / (ly - y)
            tr = (ys - y) / (ry - y)
            xl, xr = x + (lx - x) * tl, x + (rx - x) * tr
            cap = [(x, y), (xr, ys)]
            teeth = 4
            for j in range(1, teeth * 2):
                t = j / (teeth * 2)
                cap.append((xr + (xl - xr) * t, ys + (9 if j % 2 else -1)))
            cap.append((xl, ys))
            svg.poly(cap, fill=P["snow"], stroke=ink, stroke_width=2, stroke_linejoin="round")
            svg.poly([(x, y), (xr, ys), (xr + (xl - xr) * 0.25, ys + 8), (x + (xr - x) * 0.12, ys + 3)],
                     fill="#d8e1f6")
    svg.path(poly_d(line, closed=False), **outline_attrs(ink))


def tiny_tree(svg, x, y, s, leaf, ink, kind):
    """A distant tree standing at (x, y), s = size."""
    ground_shadow(svg, x + s * 0.5, y, s * 0.9, s * 0.22, 0.16)
    svg.rect(x - s * 0.12, y - s * 1.1, s * 0.24, s * 1.1, fill=mix(P["bark"], AIR, 0.45), stroke=ink,
             stroke_width=2)
    if kind == "round":
        parts = [(x, y - s * 1.7, s * 0.85), (x - s * 0.5, y - s * 1.25, s * 0.55), (x + s * 0.5, y - s * 1.3, s * 0.6)]
    else:        # a poplar
        parts = [(x, y - s * 1.35, s * 0.55), (x, y - s * 1.9, s * 0.5), (x, y - s * 2.4, s * 0.38)]
    blob(svg, parts, leaf, ink=ink, ow=2.0, shade_col=shade(leaf, 0.14), shine=False)


def castle(svg, cx, by, s, ink):
    """The distant castle, standing on (cx, by); s scales a 200-unit-high design."""
    wall, wall_shade = P["castle_wall"], shade(P["castle_wall"], 0.14)
    roof, roof_shade = P["castle_roof"], shade(P["castle_roof"], 0.16)
    window = "#6f6aa0"
    ow = 2.5

    def X(u):
        return cx + u * s

    def Y(v):
        return by - v * s

    def box(u0, u1, v0, v1, merlons=0):
        pts = [(X(u0), Y(v0)), (X(u0), Y(v1))]
        if merlons:
            step = (u1 - u0) / (2 * merlons - 1)
            for i in range(2 * merlons - 1):
                top = v1 if i % 2 == 0 else v1 - 9
                a, b = u0 + i * step, u0 + (i + 1) * step
                pts += [(X(a), Y(top)), (X(b), Y(top))]
                nxt = v1 - 9 if i % 2 == 0 else v1
                if i < 2 * merlons - 2:
                    pts.append((X(b), Y(nxt)))
        pts += [(X(u1), Y(v1)), (X(u1), Y(v0))]
        svg.poly(pts, fill=wall)
        svg.rect(X(u1 - (u1 - u0) * 0.32), Y(v1 - (9 if merlons else 0)), (u1 - u0) * 0.32 * s,
                 (v1 - v0 - (9 if merlons else 0)) * s, fill=wall_shade)
        svg.poly(pts, **outline_attrs(ink, ow))

    def cone(u0, u1, v0, apex, flag=False):
        um = (u0 + u1) / 2
        ov = 5
        svg.poly([(X(u0 - ov), Y(v0)), (X(um), Y(apex)), (X(u1 + ov), Y(v0))], fill=roof)
        svg.poly([(X(um), Y(apex)), (X(u1 + ov), Y(v0)), (X(um + (u1 - u0) * 0.1), Y(v0))], fill=roof_shade)
        svg.poly([(X(u0 - ov), Y(v0)), (X(um), Y(apex)), (X(u1 + ov), Y(v0))], **outline_attrs(ink, ow))
        if flag:
            svg.path(f"M{fmt(X(um))} {fmt(Y(apex))} V{fmt(Y(apex + 26))}", fill="none", stroke=ink,
                     stroke_width=2, stroke_linecap="round")
            svg.poly([(X(um), Y(apex + 26)), (X(um + 22), Y(apex + 20)), (X(um), Y(apex + 13))],
                     fill="#ea6470", stroke=ink, stroke_width=1.8, stroke_linejoin="round")

    def arch_window(u, v, w, h):
        r = w / 2
        d = (f"M{fmt(X(u - r))} {fmt(Y(v))} V{fmt(Y(v + h - r))} A{fmt(r * s)} {fmt(r * s)} 0 0 1 "
             f"{fmt(X(u + r))} {fmt(Y(v + h - r))} V{fmt(Y(v))} Z")
        svg.path(d, fill=window)

    ground_shadow(svg, cx + 10 * s, by + 2, 140 * s, 12 * s, 0.18)
    # back: the central keep and its spire
    box(-36, 36, 60, 150, merlons=4)
    arch_window(-14, 110, 10, 18)
    arch_window(14, 110, 10, 18)
    box(-14, 14, 150, 178)
    cone(-14, 14, 178, 232, flag=True)
    arch_window(0, 156, 8, 14)
    # the curtain wall with its gate
    box(-82, 82, 0, 70, merlons=7)
    gate = (f"M{fmt(X(-16))} {fmt(Y(0))} V{fmt(Y(24))} A{fmt(16 * s)} {fmt(16 * s)} 0 0 1 {fmt(X(16))} "
            f"{fmt(Y(24))} V{fmt(Y(0))} Z")
    svg.path(gate, fill="#5a5288")
    svg.path(gate, **outline_attrs(ink, ow))
    # side towers
    box(-104, -64, 0, 118)
    cone(-104, -64, 118, 168, flag=True)
    arch_window(-84, 78, 10, 18)
    box(64, 104, 0, 108)
    cone(64, 104, 108, 154, flag=True)
    arch_window(84, 70, 10, 18)


def build_far():
    top, height = LAYERS["Game/bg_far"]
    svg = Svg(W, height, "bg_far")
    bottom = top + height + 6
    with svg.group(transform=f"translate(0 {-top})"):
        mountains(svg, bottom)
        ink_a = depth_ink(0.52, AIR)
        castle_x = 960
        hill_a = Wave(344, [(12, 2, 0.7), (8, 5, 2.1), (4, 9, 0.4)], bumps=[(castle_x, -34, 120)])
        hill(svg, hill_a, 46, bottom, P["hill_far"], ink_a, shift=80)
        leaf_a = mix(P["leaf"], AIR, 0.5)
        rng = random.Random(7)
        spots = [40, 78, 190, 228, 262, 410, 452, 640, 672, 700, 1150, 1190, 1290]
        for x in spots:
            s = rng.uniform(9, 12)
            kind = "poplar" if rng.random() < 0.35 else "round"
            draw_wrapped(svg, x - 2 * s, x + 2 * s,
                         lambda x=x, s=s, kind=kind: tiny_tree(svg, x, hill_a(x) + 5, s, leaf_a, ink_a, kind))
        castle(svg, castle_x, hill_a(castle_x) + 8, 0.6, depth_ink(0.45, AIR))

        ink_b = depth_ink(0.42, AIR)
        hill_b = Wave(404, [(10, 3, 1.3), (6, 7, 0.2), (3, 11, 2.5)])
        hill(svg, hill_b, 58, bottom, P["hill_mid"], ink_b, shift=70)
        leaf_b = mix(P["leaf"], AIR, 0.3)
        for x in (120, 150, 340, 560, 590, 615, 820, 880, 1060, 1095, 1250):
            s = rng.uniform(11, 15)
            kind = "poplar" if rng.random() < 0.3 else "round"
            draw_wrapped(svg, x - 2 * s, x + 2 * s,
                         lambda x=x, s=s, kind=kind: tiny_tree(svg, x, hill_b(x) + 6, s, leaf_b, ink_b, kind))
    return svg


# --- near meadow ------------------------------------------------------------

NEAR_INK = mix(INK, "#2f5a2a", 0.18)


def round_tree(svg, x, y, s, rng, ink=NEAR_INK):
    """A round cartoon tree standing at (x, y); s ~ crown radius."""
    ground_shadow(svg, x + s * 0.6, y + 2, s * 1.3, s * 0.24, 0.22)
    trunk_h = s * 1.5
    tw = s * 0.34
    d = (f"M{fmt(x - tw * 0.5)} {fmt(y + 3)} Q{fmt(x - tw * 0.35)} {fmt(y - trunk_h * 0.5)} {fmt(x - tw * 0.3)} "
         f"{fmt(y - trunk_h)} L{fmt(x + tw * 0.3)} {fmt(y - trunk_h)} Q{fmt(x + tw * 0.35)} "
         f"{fmt(y - trunk_h * 0.5)} {fmt(x + tw * 0.5)} {fmt(y + 3)} Z")
    svg.path(d, fill=P["bark"])
    svg.path(f"M{fmt(x + tw * 0.08)} {fmt(y + 3)} Q{fmt(x + tw * 0.14)} {fmt(y - trunk_h * 0.5)} {fmt(x + tw * 0.12)} "
             f"{fmt(y - trunk_h)} L{fmt(x + tw * 0.3)} {fmt(y - trunk_h)} Q{fmt(x + tw * 0.35)} "
             f"{fmt(y - trunk_h * 0.5)} {fmt(x + tw * 0.5)} {fmt(y + 3)} Z", fill=shade(P["bark"], 0.25))
    svg.path(d, **outline_attrs(ink))
    cy = y - trunk_h - s * 0.55
    parts = [(x, cy - s * 0.35, s), (x - s * 0.78, cy + s * 0.2, s * 0.7), (x + s * 0.8, cy + s * 0.15, s * 0.75),
             (x - s * 0.2, cy + s * 0.45, s * 0.72), (x + s * 0.35, cy - s * 0.9, s * 0.55)]
    leaf = P["leaf"] if rng.random() < 0.6 else mix(P["leaf"], "#9ad04a", 0.35)
    blob(svg, parts, leaf, ink=ink, shade_col=P["leaf_dark"])
    if rng.random() < 0.5:      # a few fruits
        for fx, fy in ((x - s * 0.5, cy), (x + s * 0.55, cy - s * 0.1), (x + s * 0.1, cy + s * 0.5)):
            svg.circle(fx, fy, s * 0.11, fill="#ff7a5c", stroke=ink, stroke_width=1.6)


def pine_tree(svg, x, y, s, ink=NEAR_INK):
    ground_shadow(svg, x + s * 0.5, y + 2, s * 1.0, s * 0.2, 0.22)
    svg.rect(x - s * 0.14, y - s * 0.7, s * 0.28, s * 0.74, fill=P["bark"], stroke=ink, stroke_width=OUTLINE_W)
    green, dark = "#4aa65a", "#327c4a"
    for i, (w, ybot, ytop) in enumerate(((1.0, 0.7, 1.9), (0.8, 1.35, 2.5), (0.58, 1.95, 3.05))):
        yb, yt = y - ybot * s, y - ytop * s
        pts = [(x - w * s, yb), (x, yt), (x + w * s, yb)]
        d = (f"M{fmt(pts[0][0])} {fmt(yb)} L{fmt(x - s * 0.05)} {fmt(yt + 3)} Q{fmt(x)} {fmt(yt - 2)} "
             f"{fmt(x + s * 0.05)} {fmt(yt + 3)} L{fmt(pts[2][0])} {fmt(yb)} "
             f"Q{fmt(x)} {fmt(yb + s * 0.18)} {fmt(pts[0][0])} {fmt(yb)} Z")
        svg.path(d, fill=green)
        svg.poly([(x + s * 0.04, yt + 3), (x + w * s, yb), (x + w * s * 0.3, yb + s * 0.12)], fill=dark)
        svg.path(d, **outline_attrs(ink))


def bush(svg, x, y, s, ink=NEAR_INK, berries=False):
    parts = [(x - s * 0.7, y - s * 0.45, s * 0.6), (x, y - s * 0.7, s * 0.75), (x + s * 0.75, y - s * 0.45, s * 0.58),
             (x - s * 1.25, y - s * 0.55, s * 2.5, s * 0.6)]
    blob(svg, parts, mix(P["leaf"], "#a8d84a", 0.2), ink=ink, shade_col=P["leaf_dark"])
    if berries:
        for bx, by in ((x - s * 0.4, y - s * 0.6), (x + s * 0.3, y - s * 0.85), (x + s * 0.7, y - s * 0.4)):
            svg.circle(bx, by, 3, fill="#ff6d8a", stroke=ink, stroke_width=1.4)


def flower(svg, x, y, colour, r=3.2):
    for i in range(5):
        a = math.radians(-90 + i * 72)
        svg.circle(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.75, fill=colour)
    svg.circle(x, y, r * 0.6, fill="#ffcf3a")


def build_near():
    top, height = LAYERS["Game/bg_near"]
    svg = Svg(W, height, "bg_near")
    bottom = top + height + 6
    rng = random.Random(21)
    meadow = Wave(398, [(7, 2, 0.4), (5, 5, 1.9), (3, 9, 0.8)])
    with svg.group(transform=f"translate(0 {-top})"):
        # trees behind the crest (their feet hidden by the meadow)
        for x, s in ((240, 17), (905, 19), (1120, 15)):
            draw_wrapped(svg, x - 3 * s, x + 3 * s, lambda x=x, s=s: round_tree(svg, x, meadow(x) + 12, s, rng))
        hill(svg, meadow, 46, bottom, P["meadow"], NEAR_INK, shift=90, shade_col=shade(P["meadow"], 0.12))
        # a lighter band of grass near the crest, catching the light
        for x in range(0, W, 23):
            xx = x + rng.uniform(0, 12)
            yy = meadow(xx) + rng.uniform(14, 34)
            draw_wrapped(svg, xx - 6, xx + 6, lambda xx=xx, yy=yy: svg.path(
                f"M{fmt(xx - 5)} {fmt(yy)} Q{fmt(xx - 1)} {fmt(yy - 4)} {fmt(xx)} {fmt(yy - 9)} "
                f"Q{fmt(xx + 1)} {fmt(yy - 4)} {fmt(xx + 5)} {fmt(yy)} Z", fill=shade(P["meadow"], 0.2), opacity=0.5))
        # trees on the meadow
        for x, s, kind in ((95, 27, "round"), (330, 22, "pine"), (372, 17, "pine"), (560, 30, "round"),
                           (742, 21, "round"), (1010, 24, "pine"), (1216, 28, "round")):
            y = meadow(x) + 10
            if kind == "round":
                draw_wrapped(svg, x - 2.2 * s, x + 2.2 * s, lambda x=x, y=y, s=s: round_tree(svg, x, y, s, rng))
            else:
                draw_wrapped(svg, x - 1.2 * s, x + 1.6 * s, lambda x=x, y=y, s=s: pine_tree(svg, x, y, s))
        for x, s, b in ((180, 18, True), (455, 14, False), (650, 20, True), (835, 16, False), (1105, 19, True),
                        (1300, 15, False)):
            y = meadow(x) + 18
            draw_wrapped(svg, x - 1.5 * s, x + 1.5 * s, lambda x=x, y=y, s=s, b=b: bush(svg, x, y, s, berries=b))
        for i in range(46):
            x = rng.uniform(0, W)
            y = rng.uniform(meadow(x) + 22, 470)
            col = rng.choice(["#ffffff", "#ffe66d", "#ff9ab8", "#c9a6ff"])
            draw_wrapped(svg, x - 6, x + 6, lambda x=x, y=y, col=col: flower(svg, x, y, col, rng.uniform(2.4, 3.4)))
    return svg


# --- ground -----------------------------------------------------------------

def stone(svg, x, y, r, rng, col=P["stone"], ink=INK, ow=2.5):
    n = 9
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * rng.uniform(0.82, 1.05)
        pts.append((x + math.cos(a) * rr * 1.25, y + math.sin(a) * rr * 0.85))
    d = smooth_d(pts, closed=True)
    svg.path(d, fill=shade(col, 0.25))
    cx, cy = x - r * 0.14, y - r * 0.16
    lit_pts = [(cx + (px - x) * 0.8, cy + (py - y) * 0.76) for px, py in pts]
    svg.path(smooth_d(lit_pts, closed=True), fill=col)
    svg.ellipse(x - r * 0.45, y - r * 0.38, r * 0.32, r * 0.16, fill=WHITE, opacity=0.35,
                transform=f"rotate(-25 {fmt(x - r * 0.45)} {fmt(y - r * 0.38)})")
    svg.path(d, **outline_attrs(ink, ow))


def buried_gem(svg, x, y, s, col):
    glow(svg, x, y, s * 2.6, lit(col, 0.5), 0.45)
    pts = [(x, y - s * 1.3), (x + s * 0.7, y - s * 0.3), (x + s * 0.45, y + s), (x - s * 0.45, y + s),
           (x - s * 0.7, y - s * 0.3)]
    svg.poly(pts, fill=col)
    svg.poly([(x, y - s * 1.3), (x + s * 0.7, y - s * 0.3), (x + s * 0.45, y + s), (x, y + s * 0.2)],
             fill=shade(col, 0.25))
    svg.poly([(x, y - s * 1.3), (x - s * 0.7, y - s * 0.3), (x - s * 0.15, y)], fill=lit(col, 0.45))
    svg.poly(pts, **outline_attrs(INK, 2.2))
    sparkle(svg, x - s * 0.5, y - s * 1.1, s * 0.75)


def grass_tuft(svg, x, y, s, rng, col):
    blades = []
    n = rng.choice((3, 4, 5))
    for i in range(n):
        t = (i - (n - 1) / 2) / max(1, n - 1)
        bx = x + t * s * 1.6
        h = s * rng.uniform(0.9, 1.5) * (1.15 - abs(t) * 0.5)
        lean = t * s * 0.7 + rng.uniform(-2, 2)
        blades.append(f"M{fmt(bx - s * 0.28)} {fmt(y + 2)} Q{fmt(bx + lean * 0.3)} {fmt(y - h * 0.5)} "
                      f"{fmt(bx + lean)} {fmt(y - h)} Q{fmt(bx + lean * 0.2 + s * 0.1)} {fmt(y - h * 0.4)} "
                      f"{fmt(bx + s * 0.28)} {fmt(y + 2)} Z")
    d = " ".join(blades)
    svg.path(d, fill="none", stroke=INK, stroke_width=OUTLINE_W * 1.6, stroke_linejoin="round")
    svg.path(d, fill=col)


def build_ground():
    top, height = LAYERS["Game/ground"]
    svg = Svg(W, height, "ground")
    bottom = top + height + 6
    rng = random.Random(33)
    surface = Wave(SURFACE_Y, [(1.2, 4, 0.3), (0.8, 11, 1.7)])
    cap_depth = 30
    earth = P["earth"]
    strata = [
        (Wave(SURFACE_Y + 122, [(8, 3, 0.9), (5, 7, 2.2)]), mix(earth, P["earth_deep"], 0.32)),
        (Wave(SURFACE_Y + 210, [(9, 2, 2.4), (5, 6, 0.5)]), mix(earth, P["earth_deep"], 0.66)),
        (Wave(SURFACE_Y + 282, [(7, 4, 1.1), (4, 9, 2.9)]), P["earth_deep"]),
    ]
    with svg.group(transform=f"translate(0 {-top})"):
        svg.rect(-8, SURFACE_Y + 6, W + 16, bottom - SURFACE_Y, fill=earth)
        for wave, col in strata:
            svg.path(ridge_fill_d(wave, 46, bottom), fill=col)
            svg.path(ridge_line_d(wave, 46), fill="none", stroke=INK, stroke_width=2, opacity=0.28)
            # a lit lip on top of each layer
            lip = Wave(wave.base + 5, wave.terms)
            svg.path(ridge_line_d(lip, 46), fill="none", stroke=lit(col, 0.18), stroke_width=3, opacity=0.6)
        # pebbles
        for i in range(90):
            x = rng.uniform(0, W)
            y = rng.uniform(SURFACE_Y + 44, H - 4)
            r = rng.uniform(1.6, 3.6)
            draw_wrapped(svg, x - 6, x + 6, lambda x=x, y=y, r=r: svg.ellipse(
                x, y, r * 1.3, r, fill=INK if rng.random() < 0.6 else lit(earth, 0.3), opacity=0.22))
        # roots hanging under the grass
        for x in (150, 470, 690, 1010, 1240):
            length = rng.uniform(40, 70)
            curl = rng.uniform(-14, 14)
            y0 = SURFACE_Y + cap_depth - 4
            d = (f"M{fmt(x)} {fmt(y0)} C{fmt(x + curl)} {fmt(y0 + length * 0.4)} {fmt(x - curl)} "
                 f"{fmt(y0 + length * 0.7)} {fmt(x + curl * 0.6)} {fmt(y0 + length)} M{fmt(x + curl * 0.3)} "
                 f"{fmt(y0 + length * 0.45)} q{fmt(10)} {fmt(6)} {fmt(14)} {fmt(18)}")

            def root(d=d):
                svg.path(d, fill="none", stroke=INK, stroke_width=6, stroke_linecap="round")
                svg.path(d, fill="none", stroke="#8d5a33", stroke_width=2.6, stroke_linecap="round")
            draw_wrapped(svg, x - 30, x + 30, root)
        # stones and a few buried gems
        for x, y, r in ((90, 560, 17), (300, 520, 11), (420, 640, 22), (610, 560, 13), (780, 700, 18),
                        (880, 530, 15), (1060, 620, 20), (1200, 545, 12), (1290, 700, 16), (240, 705, 14),
                        (540, 715, 10), (980, 735, 12)):
            draw_wrapped(svg, x - r * 1.4, x + r * 1.4, lambda x=x, y=y, r=r: stone(svg, x, y, r, rng))
        for x, y, s, col in ((355, 600, 7, P["diamond"]), (735, 610, 6, P["soul"]), (1150, 690, 7, P["diamond"]),
                             (40, 665, 6, P["soul"])):
            draw_wrapped(svg, x - s * 3, x + s * 3, lambda x=x, y=y, s=s, col=col: buried_gem(svg, x, y, s, col))

        # the grass cap: shadow, body, lit top band, outline
        scallops = []
        x = 0.0
        widths = [rng.uniform(26, 46) for _ in range(40)]
        scale = W / sum(widths)
        for w in widths:
            scallops.append((x, w * scale, rng.uniform(6, 13)))
            x += w * scale
        ext = ([(x0 - W, w, dp) for x0, w, dp in scallops[-4:]] + scallops +
               [(x0 + W, w, dp) for x0, w, dp in scallops[:4]])
        y_cap = SURFACE_Y + cap_depth

        def cap_d(dy=0.0):
            top_d = smooth_d([(x, y + dy) for x, y in surface.samples(58)])
            # scallops, right to left
            parts = [f"L{fmt(ext[-1][0] + ext[-1][1])} {fmt(y_cap + dy)}"]
            for x0, w, dp in reversed(ext):
                parts.append(f"Q{fmt(x0 + w / 2)} {fmt(y_cap + dy + dp * 2)} {fmt(x0)} {fmt(y_cap + dy)}")
            return top_d + f" L{fmt(ext[-1][0] + ext[-1][1])} {fmt(surface(0) + dy)} " + " ".join(parts) + " Z"

        svg.path(cap_d(9), fill=INK, opacity=0.28)
        svg.path(cap_d(), fill=P["grass"])
        band = [(x, y + 9) for x, y in surface.samples(58)]
        svg.path(smooth_d(band), fill="none", stroke=lit(P["grass"], 0.4), stroke_width=7, stroke_linecap="round")
        svg.path(cap_d(), fill="none", stroke=INK, stroke_width=OUTLINE_W, stroke_linejoin="round")
        # darker blades on the cap for texture
        for i in range(70):
            x = rng.uniform(0, W)
            y = surface(x) + rng.uniform(16, 26)
            draw_wrapped(svg, x - 5, x + 5, lambda x=x, y=y: svg.path(
                f"M{fmt(x - 3)} {fmt(y)} L{fmt(x)} {fmt(y - 7)} L{fmt(x + 3)} {fmt(y)} Z",
                fill=shade(P["grass"], 0.2), opacity=0.55))
        # tufts and flowers standing on the surface
        for i in range(24):
            x = (i + rng.uniform(0.1, 0.9)) * W / 24
            s = rng.uniform(6.5, 9.5)
            draw_wrapped(svg, x - 3 * s, x + 3 * s,
                         lambda x=x, s=s: grass_tuft(svg, x, surface(x) + 1, s, rng, P["grass"]))
        for x, col in ((205, "#ffffff"), (598, "#ffe66d"), (930, "#ff9ab8"), (1270, "#ffffff")):
            def fl(x=x, col=col):
                y = surface(x) - 9
                svg.path(f"M{fmt(x)} {fmt(surface(x) + 2)} Q{fmt(x - 2)} {fmt(y + 5)} {fmt(x)} {fmt(y)}", fill="none",
                         stroke=INK, stroke_width=4, stroke_linecap="round")
                svg.path(f"M{fmt(x)} {fmt(surface(x) + 2)} Q{fmt(x - 2)} {fmt(y + 5)} {fmt(x)} {fmt(y)}", fill="none",
                         stroke="#3f9a44", stroke_width=1.8, stroke_linecap="round")
                svg.circle(x, y, 5.5, fill=INK)
                flower(svg, x, y, col, 3.0)
            draw_wrapped(svg, x - 8, x + 8, fl)
    return svg


DESCRIPTIONS = {
    "Game/bg_sky": ("Daylight sky: blue to warm haze, sun at the top left, outlined cartoon clouds, birds. Tiles "
                    "horizontally."),
    "Game/bg_far": ("Far layer, screen rows 150-520: snowy blue mountains, two rows of hazy hills with small trees, "
                    "the castle. Tiles horizontally."),
    "Game/bg_near": ("Near layer, screen rows 260-480: green meadow crest with round trees, pines, bushes and "
                     "flowers. Tiles horizontally."),
    "Game/ground": ("Ground strip, screen rows 375-750: grass cap whose top (image row 61, screen row 436) is the "
                    "battle line, layered earth with stones, roots and buried gems. Tiles horizontally."),
}


def build_all():
    return {
        "Game/bg_sky": build_sky(),
        "Game/bg_far": build_far(),
        "Game/bg_near": build_near(),
        "Game/ground": build_ground(),
    }
