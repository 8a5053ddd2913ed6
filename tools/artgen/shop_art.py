"""The shops' pictures in Shop/: the four menu icons (weapon shop, armor
shop, diamond draw, diamond shop), the shop cards (title ribbon, item row,
detail plate, offer card, the greyed button), the prize wheel (frame with
marquee bulbs, cell, running highlight, hub) with the odds button, and the
pictures of the draw's outcomes that the UI kit lacks (coins, coin bag,
broken coin, heart, repair tools, an empty puff, the hold-to-attack clock).

Built with the house rules of style.py: INK outline, light from the top left,
two-tone parts, white highlights, radial glows for precious things."""

import math

from svgkit import Svg, circle_d, fmt, mix, poly_d, rrect_d, star_points
from style import INK, OUTLINE_W, P, WHITE, glow, lit, outline_attrs, shade, sparkle
from paint import Pic, line, part
from ui_kit import build_button, gloss_rim, round_body, top_left_shine


def _gold(svg, x1=0, y1=0, x2=1, y2=1):
    return svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], x1, y1, x2, y2)


def _paper(svg):
    return svg.linear([(0.0, P["parchment"]), (0.6, mix(P["parchment"], P["parchment_edge"], 0.4)),
                       (1.0, P["parchment_edge"])], 0, 0, 1, 1)


# --- small drawing pieces shared by the icons ---------------------------------

def coin(svg, cx, cy, r, ow=OUTLINE_W):
    """A gold coin seen from the front with its edge to the bottom right."""
    svg.circle(cx + r * 0.1, cy + r * 0.14, r, fill=INK)
    svg.circle(cx + r * 0.1, cy + r * 0.14, r - ow * 0.7, fill=P["gold_deep"])
    svg.circle(cx, cy, r, fill=INK)
    svg.circle(cx, cy, r - ow * 0.8, fill=_gold(svg, 0.15, 0.1, 0.85, 0.9))
    svg.circle(cx, cy, r * 0.64, fill="none", stroke=P["gold_deep"], stroke_width=max(1.2, r * 0.08), opacity=0.55)
    svg.path(poly_d(star_points(cx, cy + r * 0.04, r * 0.42, r * 0.19, 5)), fill=P["gold_light"], stroke=INK,
             stroke_width=max(1.2, r * 0.07), stroke_linejoin="round")
    a0, a1 = math.radians(200), math.radians(255)
    rr = r * 0.78
    svg.path(f"M{fmt(cx + rr * math.cos(a0))} {fmt(cy + rr * math.sin(a0))} A{fmt(rr)} {fmt(rr)} 0 0 1 "
             f"{fmt(cx + rr * math.cos(a1))} {fmt(cy + rr * math.sin(a1))}", fill="none", stroke=WHITE,
             stroke_width=max(1.5, r * 0.12), stroke_linecap="round", opacity=0.8)


def coin_side(svg, cx, cy, rx, ry):
    """A coin lying flat, for stacks."""
    svg.path(f"M{fmt(cx - rx)} {fmt(cy)} V{fmt(cy + ry * 0.9)} A{fmt(rx)} {fmt(ry)} 0 0 0 {fmt(cx + rx)} "
             f"{fmt(cy + ry * 0.9)} V{fmt(cy)} Z", fill=P["gold_dark"], stroke=INK, stroke_width=2.4,
             stroke_linejoin="round")
    svg.ellipse(cx, cy, rx, ry, fill=_gold(svg, 0, 0, 1, 1), stroke=INK, stroke_width=2.4)
    svg.ellipse(cx, cy, rx * 0.62, ry * 0.58, fill="none", stroke=P["gold_deep"], stroke_width=1.4, opacity=0.5)
    svg.path(f"M{fmt(cx - rx * 0.7)} {fmt(cy - ry * 0.2)} Q{fmt(cx - rx * 0.4)} {fmt(cy - ry * 0.75)} "
             f"{fmt(cx)} {fmt(cy - ry * 0.8)}", fill="none", stroke=WHITE, stroke_width=2, opacity=0.7,
             stroke_linecap="round")


def diamond(svg, cx, cy, s):
    """A brilliant-cut diamond of width 2s."""
    top = [(cx - s, cy - s * 0.2), (cx - s * 0.55, cy - s * 0.72), (cx + s * 0.55, cy - s * 0.72), (cx + s, cy - s * 0.2)]
    body = top + [(cx, cy + s)]
    svg.poly(body, fill=P["diamond"])
    svg.poly([(cx - s, cy - s * 0.2), (cx + s, cy - s * 0.2), (cx, cy + s)], fill=shade(P["diamond"], 0.2))
    svg.poly([(cx - s, cy - s * 0.2), (cx - s * 0.3, cy - s * 0.2), (cx, cy + s)], fill=lit(P["diamond"], 0.35))
    svg.poly([(cx - s * 0.55, cy - s * 0.72), (cx - s * 0.1, cy - s * 0.72), (cx - s * 0.3, cy - s * 0.2),
              (cx - s, cy - s * 0.2)], fill=lit(P["diamond"], 0.6))
    svg.poly([(cx + s * 0.1, cy - s * 0.72), (cx + s * 0.55, cy - s * 0.72), (cx + s, cy - s * 0.2),
              (cx + s * 0.3, cy - s * 0.2)], fill=shade(P["diamond"], 0.1))
    svg.poly(body, **outline_attrs(w=max(2.0, s * 0.1)))
    line(svg, [(cx - s, cy - s * 0.2), (cx + s, cy - s * 0.2)], INK, max(1.2, s * 0.05))


def sword(svg, cx, cy, k, angle, blade="#dfe6f0"):
    with svg.group(transform=f"translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)}) scale({fmt(k)})"):
        ow = OUTLINE_W / k
        part(svg, "M-6 -8 L-6 -52 L0 -62 L6 -52 L6 -8 Z", blade, rot=angle, ow=ow)
        svg.path("M-2 -12 V-52", stroke=WHITE, stroke_width=2, opacity=0.8)
        part(svg, "M-18 -9 H18 V-2 H-18 Z", P["gold"], rot=angle, ow=ow)
        part(svg, "M-4 -2 H4 V16 H-4 Z", P["wood_dark"], rot=angle, ow=ow)
        svg.circle(0, 20, 5, fill=P["gold"], stroke=INK, stroke_width=ow)


# --- menu icons (96 x 96) -------------------------------------------------------

def icon_weaponshop(size=96):
    svg = Svg(size, size, "icon_weaponshop")
    glow(svg, 48, 46, 46, "#ffd27a", 0.45)
    sword(svg, 40, 52, 0.82, 35)
    sword(svg, 56, 52, 0.82, -35, blade="#f2d6b0")
    coin(svg, 68, 70, 15)
    sparkle(svg, 20, 20, 6, ink=INK, ow=1.3)
    return svg


def breastplate(svg, cx, cy, k, base="#8fa6c8"):
    with svg.group(transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        ow = OUTLINE_W / k
        d = ("M-30 -30 Q-18 -38 -10 -34 Q0 -26 10 -34 Q18 -38 30 -30 L34 -8 Q26 0 24 8 L22 30 Q0 40 -22 30 "
             "L-24 8 Q-26 0 -34 -8 Z")
        part(svg, d, base, ow=ow, cut=0.6)
        svg.path("M0 -26 V34", stroke=shade(base, 0.35), stroke_width=2.2 / k * 1.2)
        svg.path("M-20 -4 Q0 6 20 -4", fill="none", stroke=P["gold"], stroke_width=4)
        svg.path("M-20 -4 Q0 6 20 -4", fill="none", stroke=INK, stroke_width=1.2, opacity=0.6)
        svg.path("M-24 -22 Q-18 -28 -10 -26", fill="none", stroke=WHITE, stroke_width=3, opacity=0.7,
                 stroke_linecap="round")
        svg.circle(0, 12, 5, fill="#e4473a", stroke=INK, stroke_width=ow * 0.8)


def icon_armorshop(size=96):
    svg = Svg(size, size, "icon_armorshop")
    glow(svg, 48, 46, 46, "#9fd0ff", 0.45)
    breastplate(svg, 46, 48, 1.05)
    coin(svg, 70, 70, 15)
    sparkle(svg, 78, 18, 6, ink=INK, ow=1.3)
    return svg


def mini_wheel(svg, cx, cy, r, n=8):
    colours = ["#e4473a", P["gold"], "#4f7be0", "#4cb83c"]
    svg.circle(cx + 2, cy + 3, r + 4, fill=INK, opacity=0.3)
    svg.circle(cx, cy, r + 4, fill=INK)
    for i in range(n):
        a0 = math.radians(-90 + i * 360 / n)
        a1 = math.radians(-90 + (i + 1) * 360 / n)
        d = (f"M{fmt(cx)} {fmt(cy)} L{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
             f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} Z")
        svg.path(d, fill=colours[i % len(colours)], stroke=INK, stroke_width=1.6, stroke_linejoin="round")
    svg.circle(cx, cy, r, fill="none", stroke=_gold(svg), stroke_width=4)
    # shade on the bottom right, light on the top left
    sh = svg.linear([(0.0, WHITE, 0.3), (0.5, WHITE, 0.0), (0.55, INK, 0.0), (1.0, INK, 0.3)], 0, 0, 1, 1)
    svg.circle(cx, cy, r, fill=sh)
    svg.circle(cx, cy, r * 0.2, fill=_gold(svg), stroke=INK, stroke_width=2)
    for i in range(n):
        a = math.radians(-90 + (i + 0.5) * 360 / n)
        svg.circle(cx + (r + 2) * math.cos(a), cy + (r + 2) * math.sin(a), 2.2, fill=P["gold_light"])


def icon_draw(size=96):
    svg = Svg(size, size, "icon_draw")
    glow(svg, 48, 50, 46, "#ffe27a", 0.5)
    mini_wheel(svg, 46, 52, 32)
    # the pointer at the top
    part(svg, "M38 6 H54 L46 24 Z", "#e4473a", ow=2.6)
    diamond(svg, 76, 74, 13)
    sparkle(svg, 16, 22, 6, ink=INK, ow=1.3)
    return svg


def icon_diamondshop(size=96):
    svg = Svg(size, size, "icon_diamondshop")
    glow(svg, 48, 44, 46, "#8fd0ff", 0.55)
    # a shop bag with a diamond on it
    part(svg, "M18 38 H78 L72 88 H24 Z", "#a35cf0", cut=0.6)
    svg.path("M34 40 V30 Q34 16 48 16 Q62 16 62 30 V40", fill="none", stroke=INK, stroke_width=8,
             stroke_linecap="round")
    svg.path("M34 40 V30 Q34 16 48 16 Q62 16 62 30 V40", fill="none", stroke=P["gold"], stroke_width=4,
             stroke_linecap="round")
    svg.path("M24 46 Q22 64 26 80", fill="none", stroke=WHITE, stroke_width=3.5, opacity=0.5, stroke_linecap="round")
    diamond(svg, 48, 60, 18)
    sparkle(svg, 80, 22, 7, ink=INK, ow=1.3)
    return svg


# --- shop cards ------------------------------------------------------------------

def title_ribbon(w=360, h=84):
    svg = Svg(w, h, "title_ribbon")
    red = P["button_red"]
    # the tails, folded behind
    for sx in (1, -1):
        x0 = 6 if sx == 1 else w - 6
        pts = [(x0, 26), (x0 + sx * 54, 26), (x0 + sx * 54, 70), (x0, 70), (x0 + sx * 16, 48)]
        svg.poly(pts, fill=shade(red, 0.35), stroke=INK, stroke_width=OUTLINE_W, stroke_linejoin="round")
    body = rrect_d(40, 8, w - 80, 60, 12)
    fill = svg.linear([(0.0, lit(red, 0.3)), (0.55, red), (1.0, shade(red, 0.15))], 0, 0, 0, 1)
    svg.path(body, fill=fill)
    svg.path(rrect_d(48, 14, w - 96, 48, 8), fill="none", stroke=_gold(svg), stroke_width=2.5)
    g = svg.linear([(0.0, WHITE, 0.45), (1.0, WHITE, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(52, 12, w - 104, 20, 8), fill=g)
    svg.path(body, **outline_attrs())
    for x in (58, w - 58):
        svg.circle(x, 38, 4, fill=P["gold_light"], stroke=INK, stroke_width=1.6)
    return svg


def item_row(w=440, h=128):
    svg = Svg(w, h, "item_row")
    svg.path(rrect_d(8, 10, w - 12, h - 12, 18), fill=INK, opacity=0.22)
    o = rrect_d(3, 3, w - 10, h - 12, 18)
    wood = svg.linear([(0.0, lit(P["wood"], 0.15)), (1.0, P["wood_dark"])], 0, 0, 0, 1)
    svg.path(o, fill=wood)
    svg.path(rrect_d(10, 10, w - 24, h - 26, 12), fill=_paper(svg))
    svg.path(rrect_d(10, 10, w - 24, h - 26, 12), fill="none", stroke=INK, stroke_width=2)
    # the icon's slot on the left, centred at (66, 62)
    slot = rrect_d(16, 14, 100, 94, 12)
    svg.path(slot, fill=_gold(svg))
    svg.path(rrect_d(22, 20, 88, 82, 9), fill=svg.linear([(0.0, "#2e2452"), (1.0, "#4a3a7a")], 0, 0, 0.6, 1),
             stroke=INK, stroke_width=2)
    svg.path(slot, fill="none", stroke=INK, stroke_width=2.4)
    gloss_rim(svg, rrect_d(6, 6, w - 16, h - 18, 15), 2.4, 0.55)
    # a small chevron on the right: tap for details
    svg.path(f"M{w - 34} 34 L{w - 24} 46 L{w - 34} 58", fill="none", stroke=P["gold_deep"], stroke_width=4,
             stroke_linecap="round", stroke_linejoin="round", opacity=0.7)
    svg.path(o, **outline_attrs())
    return svg


def detail_bg(w=470, h=440):
    svg = Svg(w, h, "detail_bg")
    o = rrect_d(3, 3, w - 6, h - 6, 20)
    svg.path(o, fill=_paper(svg))
    edge = svg.radial([(0.0, WHITE, 0.35), (0.6, WHITE, 0.0), (1.0, "#c99b5a", 0.35)], 0.35, 0.3, 0.9)
    svg.path(o, fill=edge)
    svg.path(rrect_d(10, 10, w - 20, h - 20, 14), fill="none", stroke=P["gold_dark"], stroke_width=2, opacity=0.8)
    # a divider under the head and over the price
    for y in (170, h - 118):
        svg.path(f"M30 {y} H{w - 30}", stroke=P["parchment_edge"], stroke_width=3)
        svg.path(f"M30 {y + 2} H{w - 30}", stroke=WHITE, stroke_width=1.5, opacity=0.6)
    svg.path(o, **outline_attrs(w=2.5))
    return svg


def icon_glow(size=150):
    svg = Svg(size, size, "icon_glow")
    c = size / 2
    glow(svg, c, c, c, "#fff0a0", 0.75)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x1, y1 = c + 30 * math.cos(a), c + 30 * math.sin(a)
        x2, y2 = c + 70 * math.cos(a - 0.12), c + 70 * math.sin(a - 0.12)
        x3, y3 = c + 70 * math.cos(a + 0.12), c + 70 * math.sin(a + 0.12)
        svg.poly([(x1, y1), (x2, y2), (x3, y3)], fill="#fff6c8", opacity=0.22)
    return svg


def offer_card(w=290, h=400):
    svg = Svg(w, h, "offer_card")
    svg.path(rrect_d(9, 11, w - 12, h - 12, 22), fill=INK, opacity=0.22)
    o = rrect_d(3, 3, w - 10, h - 12, 22)
    wood = svg.linear([(0.0, lit(P["wood"], 0.2)), (0.5, P["wood"]), (1.0, P["wood_dark"])], 0, 0, 1, 1)
    svg.path(o, fill=wood)
    svg.path(rrect_d(14, 14, w - 32, h - 34, 14), fill=_paper(svg))
    # the picture's stage at the top: a soft blue arch
    stage = svg.linear([(0.0, "#6a9ee8"), (1.0, "#2e4f9a")], 0, 0, 0, 1)
    svg.path(f"M26 160 V70 Q26 26 {w / 2 - 5} 26 Q{w - 36} 26 {w - 36} 70 V160 Z", fill=stage, stroke=INK,
             stroke_width=2.2)
    svg.path(f"M36 150 V74 Q36 38 {w / 2 - 5} 38", fill="none", stroke=WHITE, stroke_width=3, opacity=0.35,
             stroke_linecap="round")
    svg.path(rrect_d(14, 14, w - 32, h - 34, 14), fill="none", stroke=INK, stroke_width=2)
    trim = rrect_d(9, 9, w - 22, h - 24, 18)
    svg.path(trim, fill="none", stroke=_gold(svg), stroke_width=2.5)
    gloss_rim(svg, rrect_d(6, 6, w - 16, h - 18, 19), 2.4, 0.55)
    svg.path(o, **outline_attrs())
    return svg


def button_off(w=240, h=96):
    """The place of a buy button that cannot be used: a flat grey stone."""
    svg = Svg(w, h, "button_off")
    base = "#8d8a94"
    outer = rrect_d(2, 2, w - 4, h - 4, 28)
    svg.path(outer, fill=shade(base, 0.4))
    svg.path(rrect_d(2, 2, w - 4, h - 13, 28), fill=svg.linear([(0.0, lit(base, 0.2)), (1.0, base)], 0, 0, 0, 1))
    svg.path(rrect_d(12, 10, w - 24, 24, 12), fill=WHITE, opacity=0.18)
    svg.path(outer, **outline_attrs())
    return svg


def info_button(size=88):
    svg = Svg(size, size, "info")
    c = size / 2
    r = c - 8
    cy = c - 3
    round_body(svg, c, cy, r, P["button_blue"], lip=5)
    top_left_shine(svg, c, cy, r, 0.8)
    # an "i" drawn as shapes: a dot over a stem
    svg.circle(c, cy - r * 0.42, r * 0.16, fill=WHITE, stroke=INK, stroke_width=2.4)
    svg.path(rrect_d(c - r * 0.13, cy - r * 0.15, r * 0.26, r * 0.72, r * 0.1), fill=WHITE, stroke=INK,
             stroke_width=2.4)
    return svg


# --- the wheel ----------------------------------------------------------------------

def wheel_frame(w=644, h=524):
    """The board of the 5 x 5 ring: a dark velvet ground inside a gold and
    wood frame lined with marquee bulbs."""
    svg = Svg(w, h, "wheel_frame")
    svg.path(rrect_d(10, 12, w - 14, h - 14, 30), fill=INK, opacity=0.25)
    o = rrect_d(3, 3, w - 10, h - 12, 30)
    svg.path(o, fill=_gold(svg))
    svg.path(rrect_d(12, 12, w - 28, h - 30, 22), fill=svg.linear([(0.0, P["wood"]), (1.0, P["wood_dark"])],
                                                                    0, 0, 0, 1), stroke=INK, stroke_width=2)
    velvet = svg.radial([(0.0, "#5a2e8a"), (0.7, "#34185a"), (1.0, "#1e0c36")], 0.5, 0.45, 0.75)
    svg.path(rrect_d(16, 16, w - 36, h - 38, 18), fill=velvet)
    gloss_rim(svg, rrect_d(7, 7, w - 18, h - 20, 27), 3, 0.6)
    # bulbs along the wood: every other one lit
    n_x, n_y = 15, 12
    pts = []
    for i in range(n_x):
        x = 24 + (w - 58) * i / (n_x - 1)
        pts += [(x, 8.5), (x, h - 16.5)]
    for j in range(1, n_y - 1):
        y = 10 + (h - 30) * j / (n_y - 1)
        pts += [(8.5, y), (w - 14.5, y)]
    for k, (x, y) in enumerate(pts):
        on = k % 2 == 0
        if on:
            glow(svg, x, y, 9, "#fff3a0", 0.8)
        svg.circle(x, y, 3.6, fill="#fff6c8" if on else "#b07a2a", stroke=INK, stroke_width=1.4)
    svg.path(o, **outline_attrs())
    return svg


def wheel_cell(w=116, h=92):
    svg = Svg(w, h, "wheel_cell")
    o = rrect_d(3, 3, w - 6, h - 6, 14)
    svg.path(o, fill=svg.linear([(0.0, "#6a4aa8"), (0.5, "#4a2e82"), (1.0, "#2e1a58")], 0, 0, 0, 1))
    svg.path(rrect_d(8, 8, w - 16, h - 16, 10), fill="none", stroke=_gold(svg), stroke_width=2)
    svg.path(rrect_d(10, 8, w - 20, 30, 10), fill=WHITE, opacity=0.12)
    # the label's band at the bottom
    svg.path(rrect_d(8, h - 38, w - 16, 30, 8), fill=INK, opacity=0.35)
    svg.path(o, **outline_attrs(w=2.5))
    return svg


def wheel_highlight(w=116, h=92):
    """Drawn over the cell under the runner: a bright gold frame with a warm
    glow spilling inwards and corner sparkles; the middle stays see-through
    so the outcome shows."""
    svg = Svg(w, h, "wheel_highlight")
    inner = svg.radial([(0.0, "#fff3a0", 0.12), (0.7, "#ffd24a", 0.3), (1.0, "#ffb020", 0.65)], 0.5, 0.5, 0.62)
    svg.path(rrect_d(4, 4, w - 8, h - 8, 14), fill=inner)
    svg.path(rrect_d(4, 4, w - 8, h - 8, 14), fill="none", stroke=INK, stroke_width=9)
    svg.path(rrect_d(4, 4, w - 8, h - 8, 14), fill="none", stroke=_gold(svg), stroke_width=6)
    svg.path(rrect_d(4, 4, w - 8, h - 8, 14), fill="none", stroke="#fffbe0", stroke_width=2, opacity=0.9)
    for x, y in ((9, 9), (w - 9, 9), (9, h - 9), (w - 9, h - 9)):
        sparkle(svg, x, y, 9, ink=INK, ow=1.2)
    return svg


def wheel_hub(w=360, h=288):
    svg = Svg(w, h, "wheel_hub")
    o = rrect_d(4, 4, w - 8, h - 8, 24)
    svg.path(o, fill=svg.radial([(0.0, "#3c2a70"), (1.0, "#1a1030")], 0.5, 0.4, 0.8))
    # rays of light from the middle
    c = (w / 2, h / 2 - 10)
    for i in range(12):
        a = math.radians(i * 30)
        p1 = (c[0] + 200 * math.cos(a - 0.1), c[1] + 200 * math.sin(a - 0.1))
        p2 = (c[0] + 200 * math.cos(a + 0.1), c[1] + 200 * math.sin(a + 0.1))
        pts = [c, p1, p2]
        pts = [(min(max(x, 8), w - 8), min(max(y, 8), h - 8)) for x, y in pts]
        svg.poly(pts, fill="#ffe79a", opacity=0.07)
    glow(svg, c[0], c[1], 150, "#ffd27a", 0.35)
    svg.path(rrect_d(10, 10, w - 20, h - 20, 18), fill="none", stroke=_gold(svg), stroke_width=2.5)
    svg.path(o, **outline_attrs(w=2.5))
    return svg


# --- outcome pictures (96 x 96) ---------------------------------------------------------

def icon_coins(size=96):
    svg = Svg(size, size, "icon_coins")
    glow(svg, 48, 52, 44, "#ffd27a", 0.4)
    for i in range(4):
        coin_side(svg, 36, 76 - i * 9, 22, 9)
    for i in range(3):
        coin_side(svg, 62, 80 - i * 9, 20, 8)
    coin(svg, 60, 38, 18)
    sparkle(svg, 24, 26, 6, ink=INK, ow=1.3)
    return svg


def icon_coinbag(size=96):
    svg = Svg(size, size, "icon_coinbag")
    glow(svg, 48, 52, 44, "#ffd27a", 0.4)
    bag = "M30 36 Q14 52 16 70 Q18 88 48 88 Q78 88 80 70 Q82 52 66 36 Z"
    part(svg, bag, "#c48b55", cut=0.6)
    part(svg, "M34 36 Q30 24 38 18 Q48 26 58 18 Q66 24 62 36 Z", "#c48b55", cut=0.6)
    svg.path("M30 36 H66", stroke=INK, stroke_width=6, stroke_linecap="round")
    svg.path("M30 36 H66", stroke=P["gold"], stroke_width=3, stroke_linecap="round")
    svg.path("M22 56 Q20 68 24 78", fill="none", stroke=WHITE, stroke_width=3.5, opacity=0.5, stroke_linecap="round")
    coin(svg, 48, 64, 14)
    coin(svg, 74, 30, 10)
    sparkle(svg, 20, 22, 6, ink=INK, ow=1.3)
    return svg


def icon_halfcoin(size=96):
    """Half the coins: a coin broken in two, the halves falling apart."""
    svg = Svg(size, size, "icon_halfcoin")
    crack = [(48, 10), (42, 30), (52, 44), (40, 62), (50, 86)]
    for side, (dx, dy, rot) in ((-1, (-8, 4, -14)), (1, (8, -2, 12))):
        with svg.group(transform=f"translate({dx} {dy}) rotate({rot} 48 48)"):
            r = 36
            if side < 0:
                d = (f"M48 {48 - r} A{r} {r} 0 0 0 48 {48 + r} " + " ".join(
                    f"L{x} {y}" for x, y in reversed(crack)) + " Z")
            else:
                d = (f"M48 {48 - r} A{r} {r} 0 0 1 48 {48 + r} " + " ".join(
                    f"L{x} {y}" for x, y in reversed(crack)) + " Z")
            svg.path(d, fill=_gold(svg, 0.15, 0.1, 0.85, 0.9) if side < 0 else P["gold_dark"])
            svg.path(d, **outline_attrs())
    svg.path("M20 30 Q24 20 34 16", fill="none", stroke=WHITE, stroke_width=3.5, opacity=0.75, stroke_linecap="round")
    # a sad little drop of sweat
    part(svg, "M82 16 Q88 26 82 30 Q76 26 82 16 Z", "#7fc8ff", ow=2)
    return svg


def icon_heart(size=96):
    svg = Svg(size, size, "icon_heart")
    glow(svg, 48, 50, 46, "#ff8a8a", 0.45)
    d = "M48 84 Q14 60 12 38 Q12 18 30 16 Q42 16 48 28 Q54 16 66 16 Q84 18 84 38 Q82 60 48 84 Z"
    part(svg, d, "#e4473a", cut=0.6)
    svg.path("M22 34 Q22 24 32 22", fill="none", stroke=WHITE, stroke_width=5, opacity=0.7, stroke_linecap="round")
    svg.path("M44 36 H52 V44 H60 V52 H52 V60 H44 V52 H36 V44 H44 Z", fill=WHITE, stroke=INK, stroke_width=2,
             stroke_linejoin="round")
    sparkle(svg, 80, 18, 6, ink=INK, ow=1.3)
    return svg


def icon_repair(size=96):
    svg = Svg(size, size, "icon_repair")
    glow(svg, 48, 48, 44, "#bfe0ff", 0.4)
    # a spanner
    with svg.group(transform="translate(48 48) rotate(45)"):
        part(svg, "M-5 -22 H5 V30 Q5 36 0 36 Q-5 36 -5 30 Z", "#c7cfdc", rot=45)
        part(svg, "M-14 -30 Q-16 -42 -6 -46 L-6 -34 L6 -34 L6 -46 Q16 -42 14 -30 Q10 -20 0 -20 Q-10 -20 -14 -30 Z",
             "#c7cfdc", rot=45)
    # a hammer
    with svg.group(transform="translate(48 48) rotate(-45)"):
        part(svg, "M-4 -16 H4 V36 H-4 Z", P["wood"], rot=-45)
        part(svg, "M-20 -32 H20 Q24 -24 20 -16 H-20 Z", "#8a93a8", rot=-45)
        svg.path("M-16 -28 H12", stroke=WHITE, stroke_width=2.5, opacity=0.6, stroke_linecap="round")
    sparkle(svg, 80, 80, 7, ink=INK, ow=1.3)
    sparkle(svg, 16, 18, 5, ink=INK, ow=1.2)
    return svg


def icon_nothing(size=96):
    """Nothing happened: a puff of grey smoke with a few dots."""
    svg = Svg(size, size, "icon_nothing")
    from style import blob
    blob(svg, [(34, 56, 18), (56, 50, 22), (70, 62, 14), (46, 66, 16)], "#d8d4e2")
    for x, y in ((34, 56), (50, 56), (66, 56)):
        svg.circle(x, y, 3.2, fill=shade("#d8d4e2", 0.5))
    for x, y, r in ((22, 30, 4), (30, 22, 2.5), (78, 30, 3)):
        svg.circle(x, y, r, fill="#d8d4e2", stroke=INK, stroke_width=1.6)
    return svg


def icon_hold(size=96):
    """Hold-to-attack time: a sword over a gold stopwatch."""
    svg = Svg(size, size, "icon_hold")
    glow(svg, 48, 52, 46, "#ffb07a", 0.4)
    cx, cy, r = 50, 56, 30
    part(svg, f"M{cx - 6} {cy - r - 12} H{cx + 6} V{cy - r + 2} H{cx - 6} Z", P["gold"], ow=2.4)
    svg.circle(cx, cy, r + 3, fill=INK)
    svg.circle(cx, cy, r, fill=_gold(svg, 0.15, 0.1, 0.85, 0.9))
    svg.circle(cx, cy, r - 6, fill="#fbf6e8", stroke=INK, stroke_width=2)
    for i in range(12):
        a = math.radians(i * 30)
        line(svg, [(cx + (r - 9) * math.cos(a), cy + (r - 9) * math.sin(a)),
                   (cx + (r - 12) * math.cos(a), cy + (r - 12) * math.sin(a))], INK, 1.6)
    # five minutes marked as a wedge
    svg.path(f"M{cx} {cy} L{cx} {cy - r + 8} A{r - 8} {r - 8} 0 0 1 {fmt(cx + (r - 8) * math.sin(math.radians(30)))} "
             f"{fmt(cy - (r - 8) * math.cos(math.radians(30)))} Z", fill="#e4473a", opacity=0.6)
    line(svg, [(cx, cy), (cx, cy - r + 12)], INK, 3)
    line(svg, [(cx, cy), (cx + 12, cy + 6)], INK, 3)
    svg.circle(cx, cy, 3, fill=INK)
    svg.path(f"M{cx - r + 8} {cy - 8} Q{cx - r + 10} {cy - r + 12} {cx - 8} {cy - r + 8}", fill="none",
             stroke=WHITE, stroke_width=3, opacity=0.7, stroke_linecap="round")
    sword(svg, 24, 40, 0.6, -30)
    return svg


def build_all():
    items = {
        "Shop/icon_weaponshop": (icon_weaponshop(), "Menu: weapon shop, two crossed swords and a coin."),
        "Shop/icon_armorshop": (icon_armorshop(), "Menu: armor shop, a steel breastplate with a gold band and a coin."),
        "Shop/icon_draw": (icon_draw(), "Menu: diamond draw, a little prize wheel with its red pointer and a diamond."),
        "Shop/icon_diamondshop": (icon_diamondshop(), "Menu: diamond shop, a purple shop bag with a big diamond."),
        "Shop/title_ribbon": (title_ribbon(), "Shop card title: red ribbon with folded tails and a gold line."),
        "Shop/item_row": (item_row(), "Shop offer row: wood frame, parchment, a gold slot for the 96 px icon centred "
                                      "at (66, 62), a chevron at the right."),
        "Shop/detail_bg": (detail_bg(), "Shop detail view: light parchment plate with two dividers (head, price)."),
        "Shop/icon_glow": (icon_glow(), "Soft gold halo with rays, behind a shown item."),
        "Shop/offer_card": (offer_card(), "Diamond shop offer: wood card with a blue arch for the picture and "
                                          "parchment below."),
        "Shop/button_off": (button_off(), "The place of a buy button that cannot be used: a flat grey stone."),
        "Shop/info": (info_button(), "Odds button: blue round button with a white i."),
        "Shop/wheel_frame": (wheel_frame(), "Prize wheel board: gold and wood frame lined with marquee bulbs round "
                                            "dark velvet."),
        "Shop/wheel_cell": (wheel_cell(), "Prize wheel cell: purple tile with a gold line and a dark label band."),
        "Shop/wheel_highlight": (wheel_highlight(), "Prize wheel runner: bright gold frame with a glow and corner "
                                                    "sparkles, clear in the middle."),
        "Shop/wheel_hub": (wheel_hub(), "Prize wheel middle: dark plate with soft rays for the draw button."),
        "Shop/icon_coins": (icon_coins(), "Outcome: stacks of gold coins."),
        "Shop/icon_coinbag": (icon_coinbag(), "Outcome: a bag of coins."),
        "Shop/icon_halfcoin": (icon_halfcoin(), "Outcome: a coin broken in two (half the coins lost)."),
        "Shop/icon_heart": (icon_heart(), "Outcome: a red heart with a white cross (full health)."),
        "Shop/icon_repair": (icon_repair(), "Outcome and offer: crossed spanner and hammer (repair)."),
        "Shop/icon_nothing": (icon_nothing(), "Outcome: an empty puff of smoke (nothing happens)."),
        "Shop/icon_hold": (icon_hold(), "Offer: a gold stopwatch with a sword (hold-to-attack time)."),
    }
    return {k: Pic(svg, d) for k, (svg, d) in items.items()}, {}
