"""The UI kit: panel frame, balance bar, buttons, close button, progress bar,
tip banner and badge. All drawn flat with the INK outline and a top-left
gloss; the UI stretches pictures to their rects, so nothing here depends on
an exact aspect (round parts stay small, bands run along the long side)."""

import math

from svgkit import Svg, circle_d, fmt, mix, rrect_d
from style import INK, OUTLINE_W, P, WHITE, lit, outline_attrs, shade, sparkle_d

BUTTON_COLOURS = {
    "gold": P["button_gold"],
    "blue": P["button_blue"],
    "green": P["button_green"],
    "red": P["button_red"],
}


def gloss_rim(svg, d, width=2.5, strength=0.7):
    """A light rim on the lit (top-left) side of a shape, fading out to the
    bottom right."""
    g = svg.linear([(0.0, WHITE, strength), (0.45, WHITE, strength * 0.35), (0.8, WHITE, 0.0)], 0, 0, 0.7, 1)
    svg.path(d, fill="none", stroke=g, stroke_width=width, stroke_linejoin="round")


def build_button(colour_name, w=240, h=96):
    base = BUTTON_COLOURS[colour_name]
    svg = Svg(w, h, f"button_{colour_name}")
    x0, y0 = 2.0, 2.0
    bw, bh = w - 4.0, h - 4.0
    r = 28
    lip = 9
    outer = rrect_d(x0, y0, bw, bh, r)
    body = rrect_d(x0, y0, bw, bh - lip, r)
    svg.path(outer, fill=shade(base, 0.42))
    fill = svg.linear([(0.0, lit(base, 0.32)), (0.55, base), (1.0, shade(base, 0.12))], 0, y0, 0, y0 + bh - lip,
                      user=True)
    svg.path(body, fill=fill)
    # the body's lower edge over the lip
    svg.path(body, fill="none", stroke=INK, stroke_width=2, opacity=0.35)
    gloss_rim(svg, rrect_d(x0 + 4.5, y0 + 4.5, bw - 9, bh - lip - 9, r - 4.5), 3, 0.75)
    # glossy upper half
    g = svg.linear([(0.0, WHITE, 0.5), (1.0, WHITE, 0.06)], 0, 0, 0, 1)
    svg.path(rrect_d(x0 + 9, y0 + 6, bw - 18, (bh - lip) * 0.42, 18), fill=g)
    # the top-left spot of light
    svg.path(rrect_d(x0 + 16, y0 + 9, 46, 10, 5), fill=WHITE, opacity=0.85)
    svg.circle(x0 + 72, y0 + 14, 4.2, fill=WHITE, opacity=0.8)
    svg.path(outer, **outline_attrs())
    return svg


def round_body(svg, cx, cy, r, base, lip=5.0):
    """A round pressable body over a darker lip, one outline around both."""
    h = OUTLINE_W / 2
    svg.path(circle_d(cx, cy + lip, r + h) + " " + circle_d(cx, cy, r + h), fill=INK)
    svg.circle(cx, cy + lip, r - h, fill=shade(base, 0.42))
    g = svg.linear([(0.0, lit(base, 0.35)), (0.6, base), (1.0, shade(base, 0.14))], 0.2, 0, 0.8, 1)
    svg.circle(cx, cy, r - h, fill=g)
    svg.circle(cx, cy, r - h, fill="none", stroke=INK, stroke_width=2, opacity=0.3)


def top_left_shine(svg, cx, cy, r, strength=0.8):
    """Arc of light inside a round shape's top-left edge, plus a dot."""
    rr = r * 0.78
    a0, a1 = math.radians(195), math.radians(250)
    p0 = (cx + rr * math.cos(a0), cy + rr * math.sin(a0))
    p1 = (cx + rr * math.cos(a1), cy + rr * math.sin(a1))
    svg.path(f"M{fmt(p0[0])} {fmt(p0[1])} A{fmt(rr)} {fmt(rr)} 0 0 1 {fmt(p1[0])} {fmt(p1[1])}", fill="none",
             stroke=WHITE, stroke_width=max(3.0, r * 0.12), stroke_linecap="round", opacity=strength)
    a2 = math.radians(268)
    svg.circle(cx + rr * math.cos(a2) + r * 0.1, cy + rr * math.sin(a2), max(2.0, r * 0.06), fill=WHITE,
               opacity=strength)


def build_button_round(size=112):
    svg = Svg(size, size, "button_round")
    c = size / 2
    r = c - 7
    cy = c - 3
    round_body(svg, c, cy, r, P["gold"], lip=5)
    # the blue centre, like the title's shield
    ir = r * 0.74
    g = svg.linear([(0.0, "#7aa6ff"), (0.55, "#4f7be0"), (1.0, "#233f8f")], 0.15, 0, 0.85, 1)
    svg.circle(c, cy, ir, fill=g, stroke=INK, stroke_width=OUTLINE_W)
    svg.path(f"M{fmt(c - ir * 0.78)} {fmt(cy - ir * 0.1)} A{fmt(ir * 0.8)} {fmt(ir * 0.8)} 0 0 1 "
             f"{fmt(c + ir * 0.55)} {fmt(cy - ir * 0.62)} Q{fmt(c - ir * 0.1)} {fmt(cy - ir * 0.35)} "
             f"{fmt(c - ir * 0.78)} {fmt(cy - ir * 0.1)} Z", fill=WHITE, opacity=0.28)
    top_left_shine(svg, c, cy, r, 0.85)
    return svg


def build_close(size=72):
    svg = Svg(size, size, "close")
    c = size / 2
    r = c - 5.5
    cy = c - 2.5
    round_body(svg, c, cy, r, P["button_red"], lip=4)
    top_left_shine(svg, c, cy, r, 0.8)
    k = r * 0.42
    d = (f"M{fmt(c - k)} {fmt(cy - k)} L{fmt(c + k)} {fmt(cy + k)} "
         f"M{fmt(c + k)} {fmt(cy - k)} L{fmt(c - k)} {fmt(cy + k)}")
    svg.path(d, fill="none", stroke=INK, stroke_width=15, stroke_linecap="round")
    svg.path(d, fill="none", stroke=WHITE, stroke_width=8.5, stroke_linecap="round")
    return svg


def build_badge(size=64):
    svg = Svg(size, size, "badge")
    c = size / 2
    r = c - 3
    gold = svg.linear([(0.0, P["gold_light"]), (1.0, P["gold_dark"])], 0.1, 0, 0.9, 1)
    svg.circle(c, c, r, fill=gold)
    red = svg.linear([(0.0, lit(P["button_red"], 0.3)), (0.6, P["button_red"]), (1.0, shade(P["button_red"], 0.2))],
                     0.2, 0, 0.8, 1)
    svg.circle(c, c, r - 6, fill=red, stroke=INK, stroke_width=2.5)
    top_left_shine(svg, c, c, r - 6, 0.75)
    svg.circle(c, c, r, **outline_attrs())
    return svg


def corner_plate(svg, cx, cy, sx, sy):
    """A gold corner bracket with a blue stone, at the frame corner (cx, cy);
    sx, sy (+1 or -1) point into the panel. Coordinates are mirrored by hand,
    so the gradient still lights each plate from the top left."""
    def m(u, v):
        return cx + sx * u, cy + sy * v
    pts = [m(4, 26), m(11, 11), m(26, 4), m(58, 4), m(74, 14), m(58, 24), m(24, 24), m(24, 58), m(14, 74),
           m(4, 58)]
    g = svg.linear([(0.0, P["gold_light"]), (0.55, P["gold"]), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    svg.poly(pts, fill=g)
    inner = [m(9, 26), m(14, 14), m(26, 9), m(56, 9), m(65, 14), m(56, 19), m(19, 19), m(19, 56), m(14, 65),
             m(9, 56)]
    svg.poly(inner, fill="none", stroke=P["gold_deep"], stroke_width=1.5, opacity=0.5, stroke_linejoin="round")
    svg.poly(pts, **outline_attrs())
    for u, v in ((47, 14), (14, 47)):
        x, y = m(u, v)
        svg.circle(x, y, 3.2, fill=P["gold_light"], stroke=INK, stroke_width=1.6)
    x, y = m(16, 16)
    stone = svg.linear([(0.0, "#a9c8ff"), (0.5, "#4f7be0"), (1.0, "#233f8f")], 0.2, 0.1, 0.8, 0.9)
    svg.circle(x, y, 7, fill=stone, stroke=INK, stroke_width=2)
    svg.circle(x - 2.2, y - 2.4, 2, fill=WHITE, opacity=0.9)


def build_panel(w=600, h=420):
    svg = Svg(w, h, "panel")
    x0, y0 = 2.0, 2.0
    fw, fh = w - 14.0, h - 16.0      # frame; the rest is its shadow (bottom right)
    r = 30
    band = 30
    svg.path(rrect_d(x0 + 10, y0 + 12, fw, fh, r), fill=INK, opacity=0.3)
    frame = rrect_d(x0, y0, fw, fh, r)
    wood = svg.linear([(0.0, lit(P["wood"], 0.2)), (0.5, P["wood"]), (1.0, P["wood_dark"])], 0, 0, 1, 1)
    svg.path(frame, fill=wood)
    # wood grain along the four bands
    grain = dict(fill="none", stroke=P["wood_dark"], stroke_width=2, stroke_linecap="round", opacity=0.5)
    for gy, sign in ((y0 + 9, 1), (y0 + 18, -1), (y0 + fh - 19, 1), (y0 + fh - 10, -1)):
        svg.path(f"M{fmt(x0 + 80)} {fmt(gy)} Q{fmt(x0 + fw * 0.3)} {fmt(gy - 3 * sign)} {fmt(x0 + fw * 0.5)} {fmt(gy)} "
                 f"T{fmt(x0 + fw - 80)} {fmt(gy)}", **grain)
    for gx, sign in ((x0 + 9, 1), (x0 + 18, -1), (x0 + fw - 19, 1), (x0 + fw - 10, -1)):
        svg.path(f"M{fmt(gx)} {fmt(y0 + 80)} Q{fmt(gx + 3 * sign)} {fmt(y0 + fh * 0.3)} {fmt(gx)} {fmt(y0 + fh * 0.5)} "
                 f"T{fmt(gx)} {fmt(y0 + fh - 80)}", **grain)
    for kx, ky in ((x0 + fw * 0.38, y0 + 14), (x0 + fw * 0.7, y0 + fh - 14), (x0 + 14, y0 + fh * 0.62)):
        svg.ellipse(kx, ky, 7 if ky < y0 + fh - 30 or kx > x0 + 30 else 3.2, 3.2, fill="none",
                    stroke=P["wood_dark"], stroke_width=2, opacity=0.6)
    gloss_rim(svg, rrect_d(x0 + 3.5, y0 + 3.5, fw - 7, fh - 7, r - 3.5), 3, 0.55)

    # gold trim between wood and parchment
    t = band - 4
    trim = rrect_d(x0 + t, y0 + t, fw - 2 * t, fh - 2 * t, r - t + 8)
    svg.path(trim, fill="none", stroke=INK, stroke_width=8)
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    svg.path(trim, fill="none", stroke=gold, stroke_width=3.5)

    # parchment
    p = band
    px, py, pw, ph = x0 + p, y0 + p, fw - 2 * p, fh - 2 * p
    pr = 12
    paper = svg.linear([(0.0, P["parchment"]), (0.6, mix(P["parchment"], P["parchment_edge"], 0.45)),
                        (1.0, P["parchment_edge"])], 0, 0, 1, 1)
    svg.path(rrect_d(px, py, pw, ph, pr), fill=paper)
    edge = svg.radial([(0.0, P["parchment_edge"], 0.0), (0.7, P["parchment_edge"], 0.0),
                       (1.0, "#c99b5a", 0.45)], 0.5, 0.5, 0.72)
    svg.path(rrect_d(px, py, pw, ph, pr), fill=edge)
    for bx, by, brx, bry in ((0.22, 0.3, 60, 26), (0.7, 0.62, 80, 30), (0.45, 0.82, 50, 18), (0.85, 0.25, 40, 20)):
        svg.ellipse(px + pw * bx, py + ph * by, brx, bry, fill="#c9a063", opacity=0.05)
    # the frame's shadow on the paper (light from the top left)
    top_sh = svg.linear([(0.0, INK, 0.3), (1.0, INK, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(px, py, pw, 18, pr), fill=top_sh)
    left_sh = svg.linear([(0.0, INK, 0.22), (1.0, INK, 0.0)], 0, 0, 1, 0)
    svg.path(rrect_d(px, py, 16, ph, pr), fill=left_sh)
    svg.path(rrect_d(px, py, pw, ph, pr), fill="none", stroke=INK, stroke_width=2.5)

    for cx, cy, sx, sy in ((x0, y0, 1, 1), (x0 + fw, y0, -1, 1), (x0, y0 + fh, 1, -1), (x0 + fw, y0 + fh, -1, -1)):
        corner_plate(svg, cx, cy, sx, sy)
    svg.path(frame, **outline_attrs())
    return svg


def build_topbar(w=560, h=76):
    svg = Svg(w, h, "topbar")
    x0, y0 = 2.0, 3.0
    bw, bh = w - 4.0, h - 6.0
    r = bh / 2
    bar = rrect_d(x0, y0, bw, bh, r)
    fill = svg.linear([(0.0, "#32275a", 0.86), (0.5, P["night"], 0.78), (1.0, "#0e0920", 0.72)], 0, 0, 0, 1)
    svg.path(bar, fill=fill)
    g = svg.linear([(0.0, WHITE, 0.16), (1.0, WHITE, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(x0 + 14, y0 + 6, bw - 28, bh * 0.34, bh * 0.17), fill=g)
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], 0, 0, 0, 1)
    sh = svg.linear([(0.0, "#000000", 0.0), (1.0, "#000000", 0.3)], 0, 0, 0, 1)
    svg.path(rrect_d(x0 + 14, y0 + bh * 0.58, bw - 28, bh * 0.34, bh * 0.17), fill=sh)
    svg.path(rrect_d(x0 + 5.5, y0 + 5.5, bw - 11, bh - 11, r - 5.5), fill="none", stroke=INK, stroke_width=6,
             opacity=0.6)
    svg.path(rrect_d(x0 + 5.5, y0 + 5.5, bw - 11, bh - 11, r - 5.5), fill="none", stroke=gold, stroke_width=3)
    svg.path(bar, **outline_attrs())
    return svg


def build_tip_bg(w=520, h=80):
    svg = Svg(w, h, "tip_bg")
    x0, y0 = 2.0, 2.0
    bw, bh = w - 4.0, h - 4.0
    r = bh / 2
    bar = rrect_d(x0, y0, bw, bh, r)
    fill = svg.linear([(0.0, "#2c2250", 0.82), (1.0, "#0f0a22", 0.74)], 0, 0, 0, 1)
    svg.path(bar, fill=fill)
    g = svg.linear([(0.0, WHITE, 0.14), (1.0, WHITE, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(x0 + 18, y0 + 6, bw - 36, bh * 0.32, bh * 0.16), fill=g)
    svg.path(rrect_d(x0 + 6, y0 + 6, bw - 12, bh - 12, r - 6), fill="none", stroke=P["gold"], stroke_width=2,
             opacity=0.75)
    for cx in (x0 + 26, x0 + bw - 26):
        svg.path(sparkle_d(cx, y0 + bh / 2, 8.5, 0.2), fill=P["gold_light"], stroke=INK, stroke_width=1.6,
                 stroke_linejoin="round")
    svg.path(bar, fill="none", stroke=INK, stroke_width=OUTLINE_W, opacity=0.85)
    return svg


def build_bar_bg(w=800, h=40):
    svg = Svg(w, h, "bar_bg")
    outer = rrect_d(1.5, 1.5, w - 3, h - 3, (h - 3) / 2)
    g = svg.linear([(0.0, "#8a5a30"), (0.5, "#5e3a1c"), (1.0, "#3c220f")], 0, 0, 0, 1)
    svg.path(outer, fill=g)
    gloss_rim(svg, rrect_d(3.5, 3.5, w - 7, h - 7, (h - 7) / 2), 2, 0.4)
    # the recessed track the fill sits in (6 px in from each edge)
    track = rrect_d(6, 6, w - 12, h - 12, 10)
    svg.path(track, fill="#201530")
    sh = svg.linear([(0.0, "#000000", 0.55), (1.0, "#000000", 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(6, 6, w - 12, 12, 6), fill=sh)
    svg.path(f"M16 {h - 8.5} H{w - 16}", fill="none", stroke=WHITE, stroke_width=1.5, opacity=0.12,
             stroke_linecap="round")
    svg.path(track, fill="none", stroke=INK, stroke_width=2)
    svg.path(outer, **outline_attrs())
    return svg


def build_bar_fill(w=800, h=40):
    """Drawn stretched over the bar's inner area (788 x 28 at full), so it
    only has horizontal bands: they survive any horizontal stretch."""
    svg = Svg(w, h, "bar_fill")
    body = rrect_d(1, 1, w - 2, h - 2, 14)
    g = svg.linear([(0.0, "#fff3ad"), (0.3, "#ffd55a"), (0.68, "#f3a82a"), (1.0, "#c8731a")], 0, 0, 0, 1)
    svg.path(body, fill=g)
    gl = svg.linear([(0.0, WHITE, 0.75), (1.0, WHITE, 0.12)], 0, 0, 0, 1)
    svg.path(rrect_d(12, 5, w - 24, 11, 5.5), fill=gl)
    svg.path(f"M14 {h - 6} H{w - 14}", fill="none", stroke="#a85a10", stroke_width=3, opacity=0.45,
             stroke_linecap="round")
    svg.path(body, fill="none", stroke="#8a4a0c", stroke_width=2)
    return svg


DESCRIPTIONS = {
    "UI/panel": ("Modal card: dark wooden frame (30 px) with grain, gold trim, gold corner brackets set with blue "
                 "stones, warm parchment inside (from 32,32 to 558,376); its shadow takes the last 12-14 px at the "
                 "bottom right."),
    "UI/topbar": "Strip behind the balances: dark translucent pill with a gold inner trim and a soft top gloss.",
    "UI/button_gold": "Gold rounded button over a darker lip, glossy top half, top-left spot of light.",
    "UI/button_blue": "Blue rounded button, same build as the gold one.",
    "UI/button_green": "Green rounded button, same build.",
    "UI/button_red": "Red rounded button, same build.",
    "UI/button_round": "Round icon button: gold ring over a lip, blue centre like the title shield, top-left shine.",
    "UI/close": "Close button: red round button with a white outlined X.",
    "UI/bar_bg": "Progress bar back: dark wood pill with a recessed track 6 px in from every edge (the fill's area).",
    "UI/bar_fill": "Progress bar fill: warm gold with a gloss band; only horizontal bands, so any stretch is fine.",
    "UI/tip_bg": ("Floating tip banner: dark translucent with round ends, a thin gold line and gold sparkles at the "
                  "ends."),
    "UI/badge": "Small round badge: gold ring, red centre, shine; empty for a number.",
}


def build_all():
    items = {"UI/panel": build_panel(), "UI/topbar": build_topbar()}
    for c in ("gold", "blue", "green", "red"):
        items[f"UI/button_{c}"] = build_button(c)
    items["UI/button_round"] = build_button_round()
    items["UI/close"] = build_close()
    items["UI/bar_bg"] = build_bar_bg()
    items["UI/bar_fill"] = build_bar_fill()
    items["UI/tip_bg"] = build_tip_bg()
    items["UI/badge"] = build_badge()
    return {k: (v, DESCRIPTIONS[k]) for k, v in items.items()}
