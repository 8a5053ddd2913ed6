"""Currency icons (coin, diamond, soul stone) and their brighter, sparkly
variants for the floating +N effects.

Each icon is drawn in a 96-unit design box centred on (48, 48) and scaled
into its picture; stroke widths are divided by the scale so the outline stays
OUTLINE_W pixels at any picture size. Rarity shows as glow: the coin has
none, the diamond a soft halo, the soul stone a strong one; every effect
variant glows and sparkles.
"""

import math

from svgkit import Svg, circle_d, fmt, mix
from style import INK, LIGHT, OUTLINE_W, P, WHITE, glow, lit, shade, sparkle


def facet_tone(centre, pts, tones):
    """Pick light/mid/dark for a facet by how much it faces the light."""
    cx = sum(p[0] for p in pts) / len(pts) - centre[0]
    cy = sum(p[1] for p in pts) / len(pts) - centre[1]
    n = math.hypot(cx, cy) or 1.0
    d = (cx * LIGHT[0] + cy * LIGHT[1]) / n
    return tones[0] if d > 0.25 else tones[2] if d < -0.35 else tones[1]


def faceted_star(svg, cx, cy, ro, ri, tones, ow):
    pts = []
    for i in range(10):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + i * 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    for i in range(0, 10, 2):
        tip, prev, nxt = pts[i], pts[i - 1], pts[(i + 1) % 10]
        for side in (prev, nxt):
            tri = [(cx, cy), tip, side]
            svg.poly(tri, fill=facet_tone((cx, cy), tri, tones))
    svg.poly(pts, fill="none", stroke=INK, stroke_width=ow * 0.8, stroke_linejoin="round")


def shine_arc(svg, cx, cy, r, a0, a1, width, opacity=0.85):
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    svg.path(f"M{fmt(p0[0])} {fmt(p0[1])} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(p1[0])} {fmt(p1[1])}", fill="none",
             stroke=WHITE, stroke_width=width, stroke_linecap="round", opacity=opacity)


# --- the three currencies, in design units --------------------------------------

def coin(svg, ow, bright=False):
    k = 0.12 if bright else 0.0
    g_light, g_mid, g_dark = lit(P["gold_light"], k), lit(P["gold"], k), lit(P["gold_dark"], k)
    edge = lit("#b5721a", k)
    h = ow / 2
    fx, fy, r = 46.5, 46.5, 40.5
    ex, ey = fx + 3.5, fy + 4.5
    svg.path(circle_d(ex, ey, r + h) + " " + circle_d(fx, fy, r + h), fill=INK)
    svg.circle(ex, ey, r - h, fill=edge)
    # ridges on the coin's edge
    for a in range(20, 120, 14):
        x1 = ex + (r - h) * math.cos(math.radians(a))
        y1 = ey + (r - h) * math.sin(math.radians(a))
        svg.path(f"M{fmt(x1)} {fmt(y1)} L{fmt(x1 - 3.2)} {fmt(y1 - 4)}", fill="none", stroke=shade(edge, 0.35),
                 stroke_width=ow * 0.6, stroke_linecap="round")
    face = svg.linear([(0.0, g_light), (0.5, g_mid), (1.0, g_dark)], 0.15, 0.1, 0.85, 0.9)
    svg.circle(fx, fy, r - h, fill=face)
    # the recessed middle: darker at the top left, the lit side of the rim
    rec = svg.linear([(0.0, shade(g_mid, 0.18)), (1.0, lit(g_mid, 0.25))], 0.15, 0.1, 0.85, 0.9)
    svg.circle(fx, fy, 30, fill=rec, stroke=INK, stroke_width=ow * 0.7)
    faceted_star(svg, fx, fy + 1, 19, 8.6, (lit(g_light, 0.55), lit(g_mid, 0.1), shade(g_dark, 0.22)), ow)
    if bright:      # a glint sweeping across the face
        rr = r - h - 1
        nx, ny = -math.sqrt(0.5), math.sqrt(0.5)       # normal of the glint's direction
        tx, ty = math.sqrt(0.5), math.sqrt(0.5)
        for d0, d1, op in ((-24, -14, 0.55), (-10, -6, 0.4)):
            pts = []
            for d, sign in ((d0, 1), (d1, 1), (d1, -1), (d0, -1)):
                half = math.sqrt(rr * rr - d * d)
                pts.append((fx + nx * d + tx * half * sign, fy + ny * d + ty * half * sign))
            svg.poly([pts[0], pts[1], pts[2], pts[3]], fill=WHITE, opacity=op)
    shine_arc(svg, fx, fy, 35.5, 198, 252, 4.6)
    svg.circle(fx + 35.5 * math.cos(math.radians(266)), fy + 35.5 * math.sin(math.radians(266)), 2.4, fill=WHITE,
               opacity=0.85)


def diamond(svg, ow, bright=False):
    k = 0.22 if bright else 0.0
    glow(svg, 48, 50, 47, "#9fe0ff", 0.5 if bright else 0.32)
    y0 = 3.0
    T0, Tm, T1 = (29, 14 + y0), (48, 14 + y0), (67, 14 + y0)
    G0, g1, Gm, g2, G1 = (7, 38 + y0), (32, 38 + y0), (48, 38 + y0), (64, 38 + y0), (89, 38 + y0)
    C = (48, 88 + y0)
    tone = [lit(c, k) for c in ("#e8f7ff", "#bfe6ff", "#8fd0ff", "#5fbcff", "#3d9cf0", "#2f80d8", "#1f5fb0",
                                "#2a6fc8")]
    facets = [
        ((G0, T0, g1), tone[1]), ((T0, Tm, g1), tone[0]), ((Tm, g2, g1), tone[2]), ((Tm, T1, g2), tone[3]),
        ((T1, G1, g2), tone[4]),
        ((G0, g1, C), tone[3]), ((g1, Gm, C), tone[4]), ((Gm, g2, C), tone[5]), ((g2, G1, C), tone[6]),
    ]
    for pts, col in facets:
        svg.poly(pts, fill=col)
    edge = mix(tone[6], INK, 0.25)
    lines = [(T0, g1), (Tm, g1), (Tm, g2), (T1, g2), (G0, G1), (g1, C), (Gm, C), (g2, C)]
    d = " ".join(f"M{fmt(a[0])} {fmt(a[1])} L{fmt(b[0])} {fmt(b[1])}" for a, b in lines)
    svg.path(d, fill="none", stroke=edge, stroke_width=ow * 0.55, stroke_linecap="round", opacity=0.75)
    # light streaks on the lit facets
    svg.poly([(T0[0] + 4, T0[1] + 4), (Tm[0] - 3, Tm[1] + 3), (g1[0] + 1, g1[1] - 8)], fill=WHITE, opacity=0.7)
    svg.poly([(G0[0] + 8, G0[1] + 4), (g1[0] - 3, g1[1] + 4), (C[0] - 8, C[1] - 18)], fill=WHITE, opacity=0.35)
    svg.poly([T0, T1, G1, C, G0], fill="none", stroke=INK, stroke_width=ow, stroke_linejoin="round")
    sparkle(svg, T0[0] + 3, T0[1] + 1, 7.5, ink=INK, ow=ow * 0.5)


def _rot(p, o, deg):
    a = math.radians(deg)
    x, y = p[0] - o[0], p[1] - o[1]
    return (o[0] + x * math.cos(a) - y * math.sin(a), o[1] + x * math.sin(a) + y * math.cos(a))


def crystal(svg, cx, top, bottom, half_w, tilt, base, ow, pivot):
    """A hexagonal crystal, pointed at both ends, rotated by tilt degrees
    about pivot: lit left face, shaded right face, two-tone caps."""
    cap = half_w * 1.15
    ridge = cx + half_w * 0.12
    P0 = (cx, top)
    UL, UR = (cx - half_w, top + cap), (cx + half_w, top + cap)
    LL, LR = (cx - half_w * 0.92, bottom - cap * 0.9), (cx + half_w * 0.92, bottom - cap * 0.9)
    B = (cx, bottom)
    R1, R2 = (ridge, top + cap * 1.05), (ridge, bottom - cap * 0.95)
    pts = {k: _rot(v, pivot, tilt) for k, v in
           dict(P0=P0, UL=UL, UR=UR, LL=LL, LR=LR, B=B, R1=R1, R2=R2).items()}
    q = lambda *names: [pts[n] for n in names]  # noqa: E731
    light, mid, dark, deep = lit(base, 0.42), lit(base, 0.12), shade(base, 0.18), shade(base, 0.42)
    svg.poly(q("UL", "R1", "R2", "LL"), fill=mid)
    svg.poly(q("R1", "UR", "LR", "R2"), fill=dark)
    svg.poly(q("P0", "UL", "R1"), fill=light)
    svg.poly(q("P0", "R1", "UR"), fill=lit(base, 0.22))
    svg.poly(q("LL", "R2", "B"), fill=dark)
    svg.poly(q("R2", "LR", "B"), fill=deep)
    edge = mix(deep, INK, 0.2)
    inner = [("UL", "R1"), ("R1", "UR"), ("R1", "R2"), ("LL", "R2"), ("R2", "LR"), ("P0", "R1"), ("R2", "B")]
    d = " ".join(f"M{fmt(pts[a][0])} {fmt(pts[a][1])} L{fmt(pts[b][0])} {fmt(pts[b][1])}" for a, b in inner)
    svg.path(d, fill="none", stroke=edge, stroke_width=ow * 0.5, stroke_linecap="round", opacity=0.7)
    # a streak of light down the lit face
    s0 = _rot((cx - half_w * 0.62, top + cap * 1.3), pivot, tilt)
    s1 = _rot((cx - half_w * 0.58, bottom - cap * 1.6), pivot, tilt)
    svg.path(f"M{fmt(s0[0])} {fmt(s0[1])} L{fmt(s1[0])} {fmt(s1[1])}", fill="none", stroke=WHITE,
             stroke_width=max(ow * 0.9, half_w * 0.2), stroke_linecap="round", opacity=0.55)
    svg.poly(q("P0", "UR", "LR", "B", "LL", "UL"), fill="none", stroke=INK, stroke_width=ow, stroke_linejoin="round")


def soulstone(svg, ow, bright=False):
    base = lit(P["soul"], 0.2 if bright else 0.0)
    glow(svg, 48, 50, 48, P["soul_glow"], 0.8 if bright else 0.62)
    glow(svg, 48, 52, 30, "#f3e2ff", 0.45 if bright else 0.3)
    # small crystals behind, leaning out
    crystal(svg, 48, 34, 84, 8.5, -34, mix(base, "#6a3fd8", 0.3), ow, (48, 84))
    crystal(svg, 48, 38, 84, 7.5, 30, mix(base, "#6a3fd8", 0.3), ow, (48, 84))
    crystal(svg, 48, 7, 88, 15, 0, base, ow, (48, 88))
    # the soul inside: a small flame-like wisp with a bright core
    svg.path("M48 36 C56 44 57 52 52 58 C49 62 43 62 41 57 C39 52 44 50 45 46 C46 43 47 40 48 36 Z",
             fill="#f6e8ff", opacity=0.75)
    svg.circle(47.5, 54, 4.2, fill=WHITE, opacity=0.9)
    # rock base the cluster grows from
    rock = "#6d5a7e"
    d = "M30 86 Q31 78 40 79 Q48 75 57 79 Q66 78 67 86 Q48 92 30 86 Z"
    svg.path(d, fill=rock)
    svg.path("M48 77.5 Q57 78 61 80 Q66 80 67 86 Q58 89 50 89.5 Z", fill=shade(rock, 0.25))
    svg.path(d, fill="none", stroke=INK, stroke_width=ow, stroke_linejoin="round")
    sparkle(svg, 27, 22, 6.5, colour=WHITE, ink=None)
    sparkle(svg, 73, 40, 4.5, colour="#fbeaff")


DRAW = {"coin": coin, "diamond": diamond, "soulstone": soulstone}
FX_GLOW = {"coin": "#ffe27a", "diamond": "#9fe0ff", "soulstone": P["soul_glow"]}


def build_icon(kind, size=96):
    svg = Svg(size, size, kind)
    s = size / 96.0
    with svg.group(transform=f"scale({fmt(s)})"):
        DRAW[kind](svg, OUTLINE_W / s)
    return svg


def build_fx(kind, size=64):
    """The effect variant: brighter, with a halo and sparkles around."""
    svg = Svg(size, size, kind + "_fx")
    c = size / 2
    glow(svg, c, c, c, FX_GLOW[kind], 1.0)
    s = size * 0.88 / 96.0
    off = c - 48 * s
    with svg.group(transform=f"translate({fmt(off)} {fmt(off)}) scale({fmt(s)})"):
        DRAW[kind](svg, OUTLINE_W / s, bright=True)
    sparkle(svg, size * 0.85, size * 0.16, size * 0.14, ink=INK, ow=1.4)
    sparkle(svg, size * 0.1, size * 0.66, size * 0.1, ink=INK, ow=1.2)
    sparkle(svg, size * 0.86, size * 0.86, size * 0.07)
    return svg


DESCRIPTIONS = {
    "Coin/coin": ("Gold coin: thick ridged edge to the bottom right, raised rim, embossed faceted star, shine arc. "
                  "No glow."),
    "Coin/diamond": "Blue brilliant-cut diamond, facets lit from the top left, a sparkle, a soft blue halo.",
    "Coin/soulstone": "Purple soul crystal cluster on a rock with a glowing wisp inside; strong violet glow.",
    "Coin/coin_fx": "Floating +N effect: brighter coin with a gold halo and sparkles.",
    "Coin/diamond_fx": "Floating +N effect: brighter diamond with a blue halo and sparkles.",
    "Coin/soulstone_fx": "Floating +N effect: brighter soul crystal with a violet halo and sparkles.",
}


def build_all():
    items = {}
    for k in ("coin", "diamond", "soulstone"):
        items[f"Coin/{k}"] = build_icon(k)
    for k in ("coin", "diamond", "soulstone"):
        items[f"Coin/{k}_fx"] = build_fx(k)
    return {k: (v, DESCRIPTIONS[k]) for k, v in items.items()}
