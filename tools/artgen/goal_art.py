"""The goals' pictures: the achievements card and its entry rows, the user
card with its pages, the title ribbon, the top-row icons (trophy, gear), the
sound and music switches with their "off" mark, the code field, the waiting
hourglass, the error seal and the rays behind a gifted headwear. Screen
pictures: natural size = reference pixels. Built like ui_kit.py: dark
outline, light from the top left, gold trim, parchment inside."""

import math

from svgkit import Svg, circle_d, fmt, mix, poly_d, rrect_d, star_points
from style import INK, OUTLINE_W, P, WHITE, glow, lit, outline_attrs, shade, sparkle
from paint import Pic
from ui_kit import build_panel, gloss_rim, round_body, top_left_shine


def paper(svg, x, y, w, h, r):
    g = svg.linear([(0.0, P["parchment"]), (0.6, mix(P["parchment"], P["parchment_edge"], 0.4)),
                    (1.0, P["parchment_edge"])], 0, 0, 1, 1)
    svg.path(rrect_d(x, y, w, h, r), fill=g)


def goal_entry(w=530, h=86):
    svg = Svg(w, h, "goal_entry")
    x0, y0, bw, bh, r = 3.0, 3.0, w - 8.0, h - 8.0, 16
    svg.path(rrect_d(x0 + 4, y0 + 5, bw, bh, r), fill=INK, opacity=0.18)
    paper(svg, x0, y0, bw, bh, r)
    g = svg.linear([(0.0, WHITE, 0.55), (1.0, WHITE, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(x0 + 8, y0 + 4, bw - 16, bh * 0.38, r - 6), fill=g)
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    svg.path(rrect_d(x0 + 4, y0 + 4, bw - 8, bh - 8, r - 4), fill="none", stroke=gold, stroke_width=2, opacity=0.9)
    # a small gold gem on the left edge marks the row
    cy = y0 + bh / 2
    svg.path(poly_d([(x0 + 2, cy - 9), (x0 + 11, cy), (x0 + 2, cy + 9), (x0 - 7, cy)]), fill=P["gold"],
             stroke=INK, stroke_width=2, stroke_linejoin="round")
    svg.path(rrect_d(x0, y0, bw, bh, r), fill="none", stroke=P["wood_dark"], stroke_width=OUTLINE_W)
    return svg


def page_bg(w=760, h=486):
    svg = Svg(w, h, "page_bg")
    paper(svg, 1, 1, w - 2, h - 2, 12)
    edge = svg.radial([(0.0, P["parchment_edge"], 0.0), (0.72, P["parchment_edge"], 0.0),
                       (1.0, "#c99b5a", 0.4)], 0.5, 0.5, 0.72)
    svg.path(rrect_d(1, 1, w - 2, h - 2, 12), fill=edge)
    return svg


def ribbon(w=440, h=92):
    svg = Svg(w, h, "ribbon")
    red, dark = "#d8453a", "#8f2126"
    # the folded tails behind, then the band
    for s in (1, -1):
        x_out = 6 if s == 1 else w - 6
        x_in = 64 if s == 1 else w - 64
        tail = [(x_out, 30), (x_in, 30), (x_in, 80), (x_out, 80), (x_out + 22 * s, 55)]
        svg.poly(tail, fill=dark, stroke=INK, stroke_width=OUTLINE_W, stroke_linejoin="round")
    band = f"M40 12 Q{fmt(w / 2)} 0 {fmt(w - 40)} 12 L{fmt(w - 40)} 70 Q{fmt(w / 2)} 58 40 70 Z"
    g = svg.linear([(0.0, lit(red, 0.3)), (0.55, red), (1.0, shade(red, 0.15))], 0, 0, 0, 1)
    svg.path(band, fill=g)
    svg.path(f"M50 20 Q{fmt(w / 2)} 9 {fmt(w - 50)} 20", fill="none", stroke=P["gold_light"], stroke_width=2.5)
    svg.path(f"M50 62 Q{fmt(w / 2)} 51 {fmt(w - 50)} 62", fill="none", stroke=P["gold"], stroke_width=2.5)
    svg.path(f"M56 17 Q{fmt(w / 2)} 8 {fmt(w * 0.45)} 12", fill="none", stroke=WHITE, stroke_width=4,
             stroke_linecap="round", opacity=0.45)
    svg.path(band, **outline_attrs())
    return svg


def icon_trophy(size=96):
    svg = Svg(size, size, "icon_trophy")
    glow(svg, 48, 42, 44, P["gold_light"], 0.45)
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_deep"])], 0.1, 0, 0.9, 1)
    # handles
    for s in (1, -1):
        cx = 48 - 26 * s
        svg.path(f"M{fmt(48 - 18 * s)} 26 C{fmt(cx - 12 * s)} 24 {fmt(cx - 12 * s)} 50 {fmt(48 - 14 * s)} 52",
                 fill="none", stroke=INK, stroke_width=10, stroke_linecap="round")
        svg.path(f"M{fmt(48 - 18 * s)} 26 C{fmt(cx - 12 * s)} 24 {fmt(cx - 12 * s)} 50 {fmt(48 - 14 * s)} 52",
                 fill="none", stroke=P["gold"], stroke_width=4.5, stroke_linecap="round")
    cup = "M24 16 H72 C72 44 64 58 48 60 C32 58 24 44 24 16 Z"
    svg.path(cup, fill=gold)
    svg.path("M30 20 C30 38 36 50 44 54", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
             opacity=0.55)
    svg.path(cup, **outline_attrs())
    svg.path("M44 60 H52 V72 H44 Z", fill=P["gold_dark"], stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    base = rrect_d(28, 72, 40, 14, 4)
    svg.path(base, fill=P["wood"])
    svg.path(rrect_d(36, 75, 24, 6, 2), fill=P["gold_light"])
    svg.path(base, **outline_attrs())
    svg.poly(star_points(48, 35, 11, 4.6), fill=WHITE, stroke=INK, stroke_width=2, stroke_linejoin="round")
    sparkle(svg, 78, 14, 6)
    return svg


def icon_gear(size=96):
    svg = Svg(size, size, "icon_gear")
    c, teeth, r_out, r_in = 48, 8, 40, 31
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        rr = r_out if (i % 4) in (1, 2) else r_in
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    body = poly_d(pts)
    g = svg.linear([(0.0, "#eef3ff"), (0.5, "#aab8d6"), (1.0, "#5d6a8c")], 0.15, 0, 0.85, 1)
    svg.path(body + " " + circle_d(c, c, 12), fill=g, fill_rule="evenodd")
    svg.path(circle_d(c, c, 22), fill="none", stroke=shade("#aab8d6", 0.4), stroke_width=3)
    svg.path(body, **outline_attrs())
    svg.path(circle_d(c, c, 12), **outline_attrs())
    top_left_shine(svg, c, c, 26, 0.6)
    return svg


def icon_sound(size=96):
    svg = Svg(size, size, "icon_sound")
    cream = svg.linear([(0.0, WHITE), (1.0, "#e6ddc7")], 0, 0, 0.7, 1)
    spk = poly_d([(16, 38), (32, 38), (52, 20), (52, 76), (32, 58), (16, 58)])
    svg.path(spk, fill=cream)
    svg.path(spk, **outline_attrs())
    for r, w in ((14, 6), (26, 6)):
        d = f"M{fmt(56 + r * math.cos(math.radians(-45)))} {fmt(48 + r * math.sin(math.radians(-45)))} " \
            f"A{r} {r} 0 0 1 {fmt(56 + r * math.cos(math.radians(45)))} {fmt(48 + r * math.sin(math.radians(45)))}"
        svg.path(d, fill="none", stroke=INK, stroke_width=w + 5, stroke_linecap="round")
        svg.path(d, fill="none", stroke=WHITE, stroke_width=w, stroke_linecap="round")
    return svg


def icon_music(size=96):
    svg = Svg(size, size, "icon_music")
    cream = svg.linear([(0.0, WHITE), (1.0, "#e6ddc7")], 0, 0, 0.7, 1)
    beam = poly_d([(36, 26), (74, 16), (74, 28), (36, 38)])
    stems = "M36 30 V68 M74 20 V60"
    svg.path(stems, fill="none", stroke=INK, stroke_width=10, stroke_linecap="round")
    svg.path(beam, fill=cream, **{"stroke": INK, "stroke_width": OUTLINE_W, "stroke_linejoin": "round"})
    svg.path(stems, fill="none", stroke=WHITE, stroke_width=4.5, stroke_linecap="round")
    for cx, cy in ((28, 70), (66, 62)):
        svg.ellipse(cx, cy, 12, 9, fill=cream, stroke=INK, stroke_width=OUTLINE_W)
        svg.ellipse(cx - 4, cy - 3, 4, 2.2, fill=WHITE, opacity=0.8)
    return svg


def icon_battery(size=96):
    svg = Svg(size, size, "icon_battery")
    cream = svg.linear([(0.0, WHITE), (1.0, "#e6ddc7")], 0, 0, 0.7, 1)
    body = rrect_d(14, 28, 60, 40, 8)
    svg.path(body, fill=cream)
    svg.path(body, **outline_attrs())
    tip = rrect_d(74, 40, 10, 16, 3)
    svg.path(tip, fill=cream)
    svg.path(tip, **outline_attrs())
    green = svg.linear([(0.0, "#9be36b"), (1.0, "#3f9a3a")], 0, 0, 0, 1)
    cell = rrect_d(21, 35, 22, 26, 4)
    svg.path(cell, fill=green, stroke=INK, stroke_width=2.5)
    svg.path(poly_d([(60, 32), (48, 50), (56, 50), (52, 64), (66, 45), (58, 45)]), fill=P["gold"],
             stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    return svg


def off_mark(size=112):
    svg = Svg(size, size, "off_mark")
    c, r = size / 2, size / 2 - 8
    red = "#e0392f"
    d = (f"M{fmt(c - r * 0.7)} {fmt(c - r * 0.7)} L{fmt(c + r * 0.7)} {fmt(c + r * 0.7)}")
    svg.circle(c, c, r, fill="none", stroke=INK, stroke_width=15)
    svg.path(d, fill="none", stroke=INK, stroke_width=15, stroke_linecap="round")
    svg.circle(c, c, r, fill="none", stroke=red, stroke_width=9)
    svg.path(d, fill="none", stroke=red, stroke_width=9, stroke_linecap="round")
    svg.path(f"M{fmt(c - r * 0.9)} {fmt(c - r * 0.3)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(c - r * 0.3)} {fmt(c - r * 0.92)}",
             fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.6)
    return svg


def input_bg(w=600, h=78):
    svg = Svg(w, h, "input_bg")
    o = rrect_d(2, 2, w - 4, h - 4, 18)
    svg.path(o, fill=P["wood_dark"])
    g = svg.linear([(0.0, "#e9dcba"), (0.25, "#fffaf0"), (1.0, "#fff6e2")], 0, 0, 0, 1)
    svg.path(rrect_d(8, 8, w - 16, h - 16, 12), fill=g)
    sh = svg.linear([(0.0, INK, 0.28), (1.0, INK, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(8, 8, w - 16, 14, 10), fill=sh)
    svg.path(rrect_d(5, 5, w - 10, h - 10, 15), fill="none", stroke=P["gold"], stroke_width=2)
    svg.path(o, **outline_attrs())
    return svg


def hourglass(size=130):
    svg = Svg(size, size, "hourglass")
    c = size / 2
    glow(svg, c, c, 60, P["gold_light"], 0.4)
    glass = f"M{c - 30} 24 H{c + 30} C{c + 30} 52 {c + 6} 58 {c + 6} {c} C{c + 6} 72 {c + 30} 78 {c + 30} 106 " \
            f"H{c - 30} C{c - 30} 78 {c - 6} 72 {c - 6} {c} C{c - 6} 58 {c - 30} 52 {c - 30} 24 Z"
    svg.path(glass, fill="#dff3ff", opacity=0.85)
    sand = "#f0b84a"
    svg.path(f"M{c - 20} 38 H{c + 20} C{c + 16} 50 {c + 4} 56 {c} 62 C{c - 4} 56 {c - 16} 50 {c - 20} 38 Z", fill=sand)
    svg.path(f"M{c - 24} 102 C{c - 20} 88 {c - 8} 82 {c} 80 C{c + 8} 82 {c + 20} 88 {c + 24} 102 Z", fill=sand)
    svg.path(f"M{c} 62 V96", stroke=sand, stroke_width=3)
    svg.path(f"M{c - 22} 30 C{c - 22} 46 {c - 10} 54 {c - 8} 60", fill="none", stroke=WHITE, stroke_width=3.5,
             stroke_linecap="round", opacity=0.7)
    svg.path(glass, **outline_attrs())
    for y in (12, 106):
        plate = rrect_d(c - 40, y, 80, 14, 6)
        g = svg.linear([(0.0, lit(P["wood"], 0.25)), (1.0, P["wood_dark"])], 0, 0, 0, 1)
        svg.path(plate, fill=g)
        svg.path(plate, **outline_attrs())
    for x in (c - 34, c + 34):
        svg.path(f"M{x} 26 V106", stroke=INK, stroke_width=8, stroke_linecap="round")
        svg.path(f"M{x} 26 V106", stroke=P["wood"], stroke_width=4, stroke_linecap="round")
    sparkle(svg, c + 44, 30, 7)
    return svg


def error_seal(size=200):
    svg = Svg(size, size, "error_seal")
    c = size / 2
    red = "#c9342c"
    pts = []
    for i in range(36):
        a = math.radians(i * 10)
        rr = 84 if i % 2 == 0 else 76
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    blob = poly_d(pts)
    svg.path(poly_d([(x + 5, y + 6) for x, y in pts]), fill=INK, opacity=0.25)
    g = svg.linear([(0.0, lit(red, 0.35)), (0.6, red), (1.0, shade(red, 0.2))], 0.15, 0, 0.85, 1)
    svg.path(blob, fill=g)
    svg.circle(c, c, 60, fill="none", stroke=shade(red, 0.35), stroke_width=5)
    svg.circle(c, c, 60, fill="none", stroke=lit(red, 0.4), stroke_width=2, opacity=0.7)
    k = 28
    d = f"M{c - k} {c - k} L{c + k} {c + k} M{c + k} {c - k} L{c - k} {c + k}"
    svg.path(d, fill="none", stroke=INK, stroke_width=22, stroke_linecap="round")
    svg.path(d, fill="none", stroke=WHITE, stroke_width=13, stroke_linecap="round")
    top_left_shine(svg, c, c, 78, 0.55)
    svg.path(blob, **outline_attrs())
    return svg


def rays(size=300):
    svg = Svg(size, size, "rays")
    c = size / 2
    glow(svg, c, c, c, P["gold_light"], 0.7)
    g = svg.radial([(0.0, P["gold_light"], 0.85), (0.6, P["gold"], 0.35), (1.0, P["gold"], 0.0)], c, c, c, user=True)
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        svg.poly([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))],
                 fill=g)
    for x, y, r in ((c - 110, c - 70, 9), (c + 100, c - 96, 7), (c + 112, c + 80, 8), (c - 90, c + 104, 6)):
        sparkle(svg, x, y, r)
    return svg


def icon_hero_badge(size=84):
    svg = Svg(size, size, "icon_hero_badge")
    c = size / 2
    round_body(svg, c, c - 2, c - 6, P["gold"], lip=3)
    shield = f"M{c} {c - 24} L{c + 18} {c - 16} C{c + 18} {c + 4} {c + 10} {c + 16} {c} {c + 22} " \
             f"C{c - 10} {c + 16} {c - 18} {c + 4} {c - 18} {c - 16} Z"
    g = svg.linear([(0.0, "#7aa6ff"), (0.6, "#4f7be0"), (1.0, "#233f8f")], 0.2, 0, 0.8, 1)
    svg.path(shield, fill=g)
    svg.poly(star_points(c, c - 2, 10, 4.2), fill=P["gold_light"], stroke=INK, stroke_width=1.8,
             stroke_linejoin="round")
    svg.path(shield, **outline_attrs(w=2.5))
    top_left_shine(svg, c, c - 2, c - 6, 0.7)
    return svg


def build_all():
    goal_card = build_panel(1180, 680)
    user_card = build_panel(840, 580)
    items = {
        "UI/goal_card": (goal_card, "Achievements card: the modal card's wooden frame, gold trim and parchment at "
                                    "1180 x 680 (parchment from 32,32 to 1138,636)."),
        "UI/user_card": (user_card, "User panel card: the same build at 840 x 580 (parchment from 32,32 to 798,536)."),
        "UI/ribbon": (ribbon(), "Title ribbon: red band with gold lines over two folded dark tails."),
        "UI/goal_entry": (goal_entry(), "Achievement row: light parchment strip with a gold inner line, a gold gem "
                                        "on its left edge and a soft drop shadow."),
        "UI/page_bg": (page_bg(), "A page of the user card (waiting, error, headwear): plain parchment with a "
                                  "darker edge, covering the card's parchment."),
        "UI/icon_trophy": (icon_trophy(), "Achievements: gold cup with handles and a white star, on a gold glow."),
        "UI/icon_gear": (icon_gear(), "Settings: steel-blue cog with a round hole."),
        "UI/icon_sound": (icon_sound(), "Sound effects switch: cream speaker with two sound waves."),
        "UI/icon_music": (icon_music(), "Music switch: a pair of cream beamed notes."),
        "UI/icon_battery": (icon_battery(), "Battery saving switch: cream battery with a green cell and a gold "
                                            "lightning bolt."),
        "UI/off_mark": (off_mark(), "Switched off: red prohibition ring with a slash, laid over a switch."),
        "UI/input_bg": (input_bg(), "Text field: cream inset with a top shadow inside a dark wood rim and gold line."),
        "UI/hourglass": (hourglass(), "Checking a code: wooden hourglass with running sand on a gold glow."),
        "UI/error_seal": (error_seal(), "Bad code: red wax seal with a white cross."),
        "UI/rays": (rays(), "Behind a gifted headwear: twelve gold rays on a glow, with sparkles."),
        "UI/icon_hero_badge": (icon_hero_badge(), "Player profile: blue shield with a gold star in a gold ring."),
    }
    return {k: Pic(svg, d) for k, (svg, d) in items.items()}, {}
