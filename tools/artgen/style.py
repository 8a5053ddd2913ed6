"""The house style shared by every generated picture: palette, outline,
light direction, the two-tone shading rule, and the drawing helpers built on
them (blobs, sparkles, glows, shadows).

Rules every family follows:
- Outline: INK, OUTLINE_W (3 px at the 1334 x 750 reference size), round
  joins, drawn last so fills never eat into it. Backdrop layers tint the ink
  towards the air colour with distance (depth_ink).
- Light comes from the top left (LIGHT). Every shape gets two tones: its own
  colour on the lit side and shade() of it on the bottom-right side; a white
  highlight (opacity 0.2 to 0.5) sits towards the top left, a shadow of INK
  (opacity about 0.25) falls to the bottom right.
- Rarer things glow: coin none, diamond a soft halo, soul stone a strong one.
  Glows are radial gradients fading to opacity 0 (the rasteriser has no blur).
"""

import math

from svgkit import circle_d, fmt, mix, rrect_d

# --- shared parameters ------------------------------------------------------

INK = "#1d1030"            # outline and darkest shadow (the title's ink)
OUTLINE_W = 3.0            # px at reference size
LIGHT = (-math.sqrt(0.5), -math.sqrt(0.5))   # unit vector towards the light
LIGHT_MIX = 0.35           # lit tone: mix(base, white, LIGHT_MIX)
SHADE_MIX = 0.30           # shade tone: mix(base, INK, SHADE_MIX)
SHADOW_OPACITY = 0.25
WHITE = "#ffffff"

# --- palette (name -> colour); docs/art.md lists it -------------------------

PALETTE = {
    # shared
    "ink": INK,
    "gold_light": "#ffe79a",
    "gold": "#f4b93c",
    "gold_dark": "#d99a2b",
    "gold_deep": "#9c5c16",
    # daylight sky and air
    "sky_top": "#3a84dc",
    "sky_mid": "#86c8f2",
    "sky_haze": "#fff1cc",
    "sun": "#fff6d2",
    "cloud": "#ffffff",
    "cloud_shade": "#d2e2f6",
    # distance
    "mountain": "#b3c3ea",
    "snow": "#f7faff",
    "hill_far": "#a4d6ae",
    "hill_mid": "#8fcc8a",
    "castle_wall": "#e3ddf0",
    "castle_roof": "#d9808e",
    # near meadow and ground
    "meadow": "#7fca52",
    "leaf": "#5cb547",
    "leaf_dark": "#3f9a44",
    "bark": "#8a5a34",
    "grass": "#86d655",
    "earth": "#c48b55",
    "earth_deep": "#6c4227",
    "stone": "#c7b59a",
    # UI
    "wood": "#a86d38",
    "wood_dark": "#6b3f1e",
    "parchment": "#fbefcf",
    "parchment_edge": "#e8cf98",
    "night": "#1a1230",        # translucent bars
    "button_gold": "#f2ae2e",
    "button_blue": "#3f86ea",
    "button_green": "#4cb83c",
    "button_red": "#e4473a",
    # currencies
    "diamond": "#4fb2ff",
    "soul": "#a35cf0",
    "soul_glow": "#d6a6ff",
}

P = PALETTE


def lit(c, t=LIGHT_MIX):
    return mix(c, WHITE, t)


def shade(c, t=SHADE_MIX):
    return mix(c, INK, t)


def depth_ink(depth, air):
    """Outline colour for a backdrop layer: INK pulled towards the air colour
    by depth (0 = in front, 1 = lost in the haze)."""
    return mix(INK, air, depth)


def toward_light(x, y, d):
    return x + LIGHT[0] * d, y + LIGHT[1] * d


# --- helpers ----------------------------------------------------------------

def outline_attrs(ink=INK, w=OUTLINE_W):
    return dict(fill="none", stroke=ink, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def _blob_part_d(part, grow, dx=0.0, dy=0.0):
    """One part of a blob, grown (or shrunk, grow < 0) and moved."""
    if len(part) == 3:
        cx, cy, r = part
        return circle_d(cx + dx, cy + dy, max(0.5, r + grow))
    x, y, w, h = part        # a capsule: rectangle with fully round ends
    w2, h2 = max(1.0, w + 2 * grow), max(1.0, h + 2 * grow)
    return rrect_d(x - grow + dx, y - grow + dy, w2, h2, h2 / 2)


def blob(svg, parts, base, ink=INK, ow=OUTLINE_W, shade_col=None, shine=True, shift=0.22):
    """A union of circles (cx, cy, r) and capsules (x, y, w, h): clouds, tree
    crowns, bushes. One clean outer outline, and two-tone shading: the shade
    tone fills the union, the lit tone fills the same parts moved towards the
    light and shrunk so they stay inside, leaving a shade crescent on the
    bottom-right edge."""
    shade_col = shade_col or shade(base)
    h = ow / 2
    svg.path(" ".join(_blob_part_d(p, h) for p in parts), fill=ink)
    svg.path(" ".join(_blob_part_d(p, -h) for p in parts), fill=shade_col)
    lit_d = []
    for p in parts:
        r = p[2] if len(p) == 3 else p[3] / 2
        s = r * shift
        dx, dy = LIGHT[0] * s, LIGHT[1] * s
        lit_d.append(_blob_part_d(p, -h - s * 1.04, dx, dy))
    svg.path(" ".join(lit_d), fill=base)
    if shine:
        circles = [p for p in parts if len(p) == 3] or [(p[0] + p[3] / 2, p[1] + p[3] / 2, p[3] / 2) for p in parts]
        cx, cy, r = min(circles, key=lambda c: (c[0] - c[2]) + 1.6 * (c[1] - c[2]))
        x, y = toward_light(cx, cy, r * 0.45)
        svg.ellipse(x, y, r * 0.28, r * 0.16, fill=WHITE, opacity=0.4,
                    transform=f"rotate(-40 {fmt(x)} {fmt(y)})")


def sparkle_d(cx, cy, r, waist=0.0):
    """A four-pointed sparkle with concave sides."""
    w = r * waist
    return (f"M{fmt(cx)} {fmt(cy - r)} Q{fmt(cx + w)} {fmt(cy - w)} {fmt(cx + r)} {fmt(cy)} "
            f"Q{fmt(cx + w)} {fmt(cy + w)} {fmt(cx)} {fmt(cy + r)} "
            f"Q{fmt(cx - w)} {fmt(cy + w)} {fmt(cx - r)} {fmt(cy)} "
            f"Q{fmt(cx - w)} {fmt(cy - w)} {fmt(cx)} {fmt(cy - r)} Z")


def sparkle(svg, cx, cy, r, colour=WHITE, opacity=1.0, ink=None, ow=2.0):
    if ink:
        svg.path(sparkle_d(cx, cy, r + ow * 1.2, 0.12), fill=ink, opacity=opacity)
    svg.path(sparkle_d(cx, cy, r, 0.12), fill=colour, opacity=opacity)


def glow(svg, cx, cy, r, colour, strength=0.6):
    """A soft halo: a radial gradient fading to nothing at r."""
    g = svg.radial([(0.0, colour, strength), (0.45, colour, strength * 0.55), (0.75, colour, strength * 0.18),
                    (1.0, colour, 0.0)], cx, cy, r, user=True)
    svg.circle(cx, cy, r, fill=g)


def ground_shadow(svg, cx, cy, rx, ry, opacity=SHADOW_OPACITY):
    """A contact shadow, pushed away from the light (bottom right)."""
    svg.ellipse(cx + rx * 0.18, cy, rx, ry, fill=INK, opacity=opacity)
