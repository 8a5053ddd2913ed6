"""The battle screen's UI pieces: the stat cards, item slot, health bar and
the icons of the battle buttons and counters. Screen pictures: natural size
= reference pixels. Built like ui_kit.py (dark translucent cards with a gold
inner trim, round buttons over a lip, top-left shine)."""

import math

from svgkit import Svg, circle_d, fmt, mix, poly_d, rrect_d, star_points
from style import INK, OUTLINE_W, P, WHITE, glow, lit, outline_attrs, shade, sparkle
from paint import Pic, ball, line, part
from ui_kit import gloss_rim, round_body, top_left_shine
import hero


def card(name, w, h, tint):
    svg = Svg(w, h, name)
    x0, y0, bw, bh, r = 2.0, 2.0, w - 4.0, h - 4.0, 22
    top, mid, bot = tint
    fill = svg.linear([(0.0, top, 0.86), (0.5, mid, 0.8), (1.0, bot, 0.76)], 0, 0, 0, 1)
    svg.path(rrect_d(x0, y0, bw, bh, r), fill=fill)
    g = svg.linear([(0.0, WHITE, 0.14), (1.0, WHITE, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(x0 + 12, y0 + 7, bw - 24, 36, 16), fill=g)
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], 0, 0, 0, 1)
    inner = rrect_d(x0 + 7, y0 + 7, bw - 14, bh - 14, r - 7)
    svg.path(inner, fill="none", stroke=INK, stroke_width=6, opacity=0.6)
    svg.path(inner, fill="none", stroke=gold, stroke_width=3)
    for cx, cy in ((x0 + 7, y0 + 7), (x0 + bw - 7, y0 + 7), (x0 + 7, y0 + bh - 7), (x0 + bw - 7, y0 + bh - 7)):
        svg.path(f"M{fmt(cx)} {fmt(cy - 8)} L{fmt(cx + 8)} {fmt(cy)} L{fmt(cx)} {fmt(cy + 8)} L{fmt(cx - 8)} {fmt(cy)} Z",
                 fill=P["gold_light"], stroke=INK, stroke_width=1.8, stroke_linejoin="round")
    svg.path(rrect_d(x0, y0, bw, bh, r), **outline_attrs())
    return svg


def slot(size=100):
    svg = Svg(size, size, "slot")
    o = rrect_d(3, 3, size - 6, size - 6, 16)
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    svg.path(o, fill=gold)
    inset = svg.linear([(0.0, "#120c26"), (1.0, "#2e2452")], 0, 0, 0.6, 1)
    svg.path(rrect_d(11, 11, size - 22, size - 22, 10), fill=inset, stroke=INK, stroke_width=2)
    sh = svg.linear([(0.0, "#000000", 0.5), (1.0, "#000000", 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(11, 11, size - 22, 14, 7), fill=sh)
    gloss_rim(svg, rrect_d(5.5, 5.5, size - 11, size - 11, 14), 2.2, 0.6)
    svg.path(o, **outline_attrs())
    return svg


def hp_frame(w=300, h=28):
    svg = Svg(w, h, "hp_frame")
    o = rrect_d(1.5, 1.5, w - 3, h - 3, (h - 3) / 2)
    g = svg.linear([(0.0, "#3a2e5a"), (1.0, "#160f2c")], 0, 0, 0, 1)
    svg.path(o, fill=g)
    svg.path(rrect_d(5, 5, w - 10, h - 10, (h - 10) / 2), fill="#0c0818")
    svg.path(rrect_d(5, 5, w - 10, h - 10, (h - 10) / 2), fill="none", stroke=INK, stroke_width=1.5)
    svg.path(rrect_d(3.5, 3.5, w - 7, h - 7, (h - 7) / 2), fill="none", stroke=P["gold"], stroke_width=1.5,
             opacity=0.8)
    svg.path(o, **outline_attrs(w=2.5))
    return svg


def hp_fill(w=300, h=28):
    """Drawn over the frame's track and narrowed with the health: only
    horizontal bands, so any width works."""
    svg = Svg(w, h, "hp_fill")
    body = rrect_d(1, 1, w - 2, h - 2, (h - 2) / 2)
    g = svg.linear([(0.0, "#ff9a8a"), (0.35, "#f0473a"), (0.75, "#c02a2a"), (1.0, "#8a1a22")], 0, 0, 0, 1)
    svg.path(body, fill=g)
    gl = svg.linear([(0.0, WHITE, 0.7), (1.0, WHITE, 0.1)], 0, 0, 0, 1)
    svg.path(rrect_d(8, 3.5, w - 16, 7, 3.5), fill=gl)
    svg.path(body, fill="none", stroke="#6a1018", stroke_width=1.6)
    return svg


def round_icon(name, size, base):
    svg = Svg(size, size, name)
    c = size / 2
    return svg, c


def icon_levelup(size=96):
    svg = Svg(size, size, "icon_levelup")
    c = size / 2
    svg.circle(c, c, 40, fill="#0e3a1a", opacity=0.5)
    svg.circle(c, c, 40, fill="none", stroke=INK, stroke_width=10)
    ring = svg.linear([(0.0, "#b8f5a0"), (0.5, "#4cb83c"), (1.0, "#2a7a2a")], 0.1, 0, 0.9, 1)
    svg.circle(c, c, 40, fill="none", stroke=ring, stroke_width=5.5)
    d = "M48 16 L74 44 H58 V76 H38 V44 H22 Z"
    part(svg, d, "#5cd05a", cut=0.6)
    svg.path("M44 24 L30 40", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.7)
    sparkle(svg, 78, 20, 7, ink=INK, ow=1.4)
    return svg


def icon_potion(size=96):
    svg = Svg(size, size, "icon_potion")
    glow(svg, 48, 58, 44, "#ff6a6a", 0.35)
    body = "M38 18 H58 V34 Q78 44 78 64 Q78 88 48 88 Q18 88 18 64 Q18 44 38 34 Z"
    svg.path(body, fill="#e8f4ff", opacity=0.55)
    liquid = "M21 60 Q34 54 48 60 Q62 66 75 60 Q78 86 48 86 Q18 86 21 60 Z"
    part(svg, liquid, "#e4473a", cut=0.6)
    for x, y, r in ((36, 70, 3.5), (56, 76, 2.5), (48, 66, 2)):
        svg.circle(x, y, r, fill=WHITE, opacity=0.6)
    svg.path(body, **outline_attrs())
    part(svg, "M34 10 H62 Q64 10 64 13 V18 H32 V13 Q32 10 34 10 Z", "#a86d38")
    svg.path("M28 52 Q24 62 28 74", stroke=WHITE, stroke_width=4, fill="none", stroke_linecap="round", opacity=0.75)
    part(svg, "M42 64 H54 V70 H42 Z M45 58 H51 V76 H45 Z", WHITE, ow=0)
    svg.path("M45 58 H51 V64 H57 V70 H51 V76 H45 V70 H39 V64 H45 Z", fill=WHITE, stroke=INK, stroke_width=1.8,
             stroke_linejoin="round")
    sparkle(svg, 76, 26, 6, ink=INK, ow=1.3)
    return svg


def icon_train(size=96):
    svg = Svg(size, size, "icon_train")
    glow(svg, 48, 40, 46, P["soul_glow"], 0.55)
    # an open book
    part(svg, "M10 66 Q28 58 48 66 V86 Q28 78 10 86 Z", "#f4ead0", cut=0.7)
    part(svg, "M86 66 Q68 58 48 66 V86 Q68 78 86 86 Z", "#e0d2b0", cut=0.4)
    part(svg, "M6 70 V90 Q28 82 48 90 Q68 82 90 90 V70", "#6a3ab0", ow=OUTLINE_W)
    for i in range(3):
        line(svg, [(16, 70 + i * 4), (40, 68 + i * 4 + 1)], shade("#f4ead0", 0.3), 1.4)
    # a sword stuck behind the book
    line(svg, [(70, 14), (62, 62)], INK, 10)
    line(svg, [(70, 14), (62, 62)], "#d4dce8", 5)
    line(svg, [(56, 52), (74, 56)], INK, 8)
    line(svg, [(56, 52), (74, 56)], P["gold"], 4)
    # the soul flame
    d = "M46 64 Q24 58 28 38 Q30 28 38 22 Q38 32 44 34 Q40 18 52 8 Q54 22 62 30 Q70 40 64 54 Q58 64 46 64 Z"
    part(svg, d, P["soul"], cut=0.62)
    svg.path("M46 60 Q34 56 36 44 Q40 48 44 46 Q44 36 50 30 Q52 40 58 46 Q60 58 46 60 Z", fill=P["soul_glow"])
    svg.path("M47 58 Q42 54 44 48 Q48 50 50 46 Q54 52 47 58 Z", fill=WHITE, opacity=0.9)
    sparkle(svg, 22, 20, 6, colour="#f3e2ff", ink=INK, ow=1.3)
    return svg


def crossed_swords(svg, cx, cy, k, ow=OUTLINE_W):
    with svg.group(transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        for s in (-1, 1):
            with svg.group(transform=f"rotate({s * 42})"):
                part(svg, "M-4 -8 L-4 -30 L0 -38 L4 -30 L4 -8 Z", "#dfe6f0", ow=ow / k)
                part(svg, "M-11 -9 H11 V-4 H-11 Z", P["gold"], ow=ow / k)
                part(svg, "M-2.5 -4 H2.5 V9 H-2.5 Z", "#8a5a34", ow=ow / k)
                svg.circle(0, 11, 3, fill=P["gold"], stroke=INK, stroke_width=ow / k * 0.8)


def icon_kills(size=64):
    svg = Svg(size, size, "icon_kills")
    crossed_swords(svg, 32, 34, 1.08, 2.6)
    return svg


def icon_talent(size=64):
    svg = Svg(size, size, "icon_talent")
    glow(svg, 32, 32, 32, "#ffe27a", 0.5)
    pts = star_points(32, 34, 27, 12, 5)
    part(svg, poly_d(pts), P["gold"], cut=0.58, ow=2.8)
    svg.path(poly_d(star_points(32, 34, 15, 6.5, 5)), fill=P["gold_light"], opacity=0.8)
    svg.path("M20 26 L28 24", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.8)
    return svg


def arrow_up(svg, x, y, k, col="#5cd05a"):
    d = (f"M{fmt(x)} {fmt(y - 14 * k)} L{fmt(x + 12 * k)} {fmt(y)} H{fmt(x + 5 * k)} V{fmt(y + 12 * k)} "
         f"H{fmt(x - 5 * k)} V{fmt(y)} H{fmt(x - 12 * k)} Z")
    part(svg, d, col, ow=2.6)


def circular_arrows(svg, cx, cy, r, col):
    for a0 in (200, 20):
        a1 = a0 + 130
        p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
        p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
        d = f"M{fmt(p0[0])} {fmt(p0[1])} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(p1[0])} {fmt(p1[1])}"
        svg.path(d, fill="none", stroke=INK, stroke_width=10, stroke_linecap="round")
        svg.path(d, fill="none", stroke=col, stroke_width=5, stroke_linecap="round")
        t = math.radians(a1 + 90)
        n = math.radians(a1)
        tip = (p1[0] + 9 * math.cos(t), p1[1] + 9 * math.sin(t))
        b1 = (p1[0] + 8 * math.cos(n), p1[1] + 8 * math.sin(n))
        b2 = (p1[0] - 8 * math.cos(n), p1[1] - 8 * math.sin(n))
        svg.poly([tip, b1, b2], fill=col, stroke=INK, stroke_width=2.4, stroke_linejoin="round")


def icon_auto(size=80):
    svg = Svg(size, size, "icon_auto")
    circular_arrows(svg, 40, 40, 30, "#7fd0ff")
    with svg.group(transform="translate(40 42) rotate(40) scale(0.9)"):
        part(svg, "M-5 -8 L-5 -34 L0 -42 L5 -34 L5 -8 Z", "#dfe6f0")
        part(svg, "M-13 -9 H13 V-3 H-13 Z", P["gold"])
        part(svg, "M-3 -3 H3 V12 H-3 Z", "#8a5a34")
        svg.circle(0, 15, 3.5, fill=P["gold"], stroke=INK, stroke_width=2.4)
    return svg


def icon_killreward(size=80):
    svg = Svg(size, size, "icon_killreward")
    c = 36
    svg.circle(c + 3, c + 4, 27, fill=INK)
    svg.circle(c + 3, c + 4, 24.5, fill="#b5721a")
    g = svg.linear([(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_dark"])], 0.15, 0.1, 0.85, 0.9)
    svg.circle(c, c, 27, fill=INK)
    svg.circle(c, c, 24.5, fill=g)
    svg.circle(c, c, 17, fill="none", stroke=P["gold_deep"], stroke_width=2, opacity=0.6)
    svg.path(poly_d(star_points(c, c + 1, 11, 5, 5)), fill=P["gold_light"], stroke=INK, stroke_width=2,
             stroke_linejoin="round")
    svg.path(f"M{c - 16} {c - 8} A18 18 0 0 1 {c - 4} {c - 18}", stroke=WHITE, stroke_width=3.5, fill="none",
             stroke_linecap="round", opacity=0.8)
    arrow_up(svg, 62, 58, 1.05)
    return svg


def icon_enemyatk(size=80):
    svg = Svg(size, size, "icon_enemyatk")
    c = 36
    # a red cartoon skull
    part(svg, f"M{c - 24} {c - 2} Q{c - 24} {c - 28} {c} {c - 28} Q{c + 24} {c - 28} {c + 24} {c - 2} Q{c + 24} {c + 10} "
              f"{c + 14} {c + 14} V{c + 24} H{c - 14} V{c + 14} Q{c - 24} {c + 10} {c - 24} {c - 2} Z", "#e4473a",
         cut=0.6)
    for x in (c - 11, c + 9):
        svg.ellipse(x, c - 2, 7, 8, fill=INK)
        svg.circle(x - 1, c - 3, 2.4, fill="#ffd84a")
    svg.path(f"M{c - 3} {c + 6} L{c} {c + 11} L{c + 3} {c + 6} Z", fill=INK)
    for x in (c - 7, c, c + 7):
        line(svg, [(x, c + 16), (x, c + 23)], INK, 2)
    svg.path(f"M{c - 18} {c - 12} Q{c - 14} {c - 22} {c - 4} {c - 24}", stroke=WHITE, stroke_width=3.5, fill="none",
             stroke_linecap="round", opacity=0.6)
    arrow_up(svg, 62, 58, 1.05, "#ff9a3a")
    return svg


def hold_attack(size=150):
    svg = Svg(size, size, "hold_attack")
    c = size / 2
    r = c - 9
    cy = c - 4
    glow(svg, c, cy, c, "#ff8a5a", 0.35)
    round_body(svg, c, cy, r, P["button_red"], lip=6)
    svg.circle(c, cy, r * 0.8, fill="none", stroke=P["gold"], stroke_width=4)
    svg.circle(c, cy, r * 0.8, fill="none", stroke=INK, stroke_width=1.5, opacity=0.6)
    with svg.group(transform=f"translate({fmt(c)} {fmt(cy + 4)}) rotate(40) scale(1.35)"):
        part(svg, "M-6 -10 L-6 -36 L0 -45 L6 -36 L6 -10 Z", "#e8eef6", ow=OUTLINE_W / 1.35)
        svg.path("M-3 -12 V-36", stroke=WHITE, stroke_width=1.6, opacity=0.8)
        part(svg, "M-16 -11 H16 V-5 H-16 Z", P["gold"], ow=OUTLINE_W / 1.35)
        part(svg, "M-3.5 -5 H3.5 V12 H-3.5 Z", "#6b3f1e", ow=OUTLINE_W / 1.35)
        svg.circle(0, 15, 4, fill=P["gold"], stroke=INK, stroke_width=OUTLINE_W / 1.35)
    top_left_shine(svg, c, cy, r, 0.8)
    return svg


def attack_ring(k, steps=12, size=150):
    """The 攻击 button's cooldown: a gold arc from the top, clockwise, k of
    `steps` of the way round, over a dark track, outside the button's rim."""
    import math
    svg = Svg(size, size, f"attack_ring_{k}")
    c = size / 2
    cy = c - 4
    r = c - 5
    svg.circle(c, cy, r, fill="none", stroke=INK, stroke_width=9, opacity=0.45)
    if k >= steps:
        svg.circle(c, cy, r, fill="none", stroke=P["gold_light"], stroke_width=7)
    elif k > 0:
        a = 2 * math.pi * k / steps
        x, y = c + r * math.sin(a), cy - r * math.cos(a)
        large = 1 if a > math.pi else 0
        svg.path(f"M{fmt(c)} {fmt(cy - r)} A{fmt(r)} {fmt(r)} 0 {large} 1 {fmt(x)} {fmt(y)}", fill="none",
                 stroke=P["gold"], stroke_width=7, stroke_linecap="round")
    return svg


def hit_hint(size=120):
    """The first run's hint: a big gold arrow pointing down-right at 攻击."""
    svg = Svg(size, size, "hit_hint")
    glow(svg, 60, 60, 54, P["gold_light"], 0.4)
    with svg.group(transform="translate(60 60) rotate(135)"):
        arrow_up(svg, 0, 0, 3.2, P["gold"])
    return svg


def low_health_vignette(w=1334, h=750):
    """The low-health warning: red at the screen's edges, clear in the middle."""
    svg = Svg(w, h, "low_health_vignette")
    g = svg.radial([(0.0, "#ff1a1a", 0.0), (0.62, "#ff1a1a", 0.0), (1.0, "#c00000", 0.85)], w / 2, h / 2, w * 0.62,
                   user=True)
    svg.rect(0, 0, w, h, fill=g)
    return svg


def icon_skull(size=160):
    svg = Svg(size, size, "icon_skull")
    # a friendly tombstone on a grassy mound with a small skull in front
    svg.ellipse(84, 140, 66, 14, fill="#5cb547", stroke=INK, stroke_width=3)
    part(svg, "M40 136 V58 Q40 22 80 22 Q120 22 120 58 V136 Z", "#b8b4c8", cut=0.6)
    svg.path("M52 60 Q52 36 80 34", stroke=WHITE, stroke_width=5, fill="none", stroke_linecap="round", opacity=0.5)
    part(svg, "M74 48 H86 V62 H98 V74 H86 V100 H74 V74 H62 V62 H74 Z", "#8a86a0", ow=2.5)
    for x, y in ((60, 118), (102, 106)):
        line(svg, [(x, y), (x + 8, y - 4)], shade("#b8b4c8", 0.35), 2)
    sx, sy = 48, 122
    part(svg, f"M{sx - 20} {sy} Q{sx - 20} {sy - 24} {sx} {sy - 24} Q{sx + 20} {sy - 24} {sx + 20} {sy} Q{sx + 20} {sy + 8} "
              f"{sx + 12} {sy + 11} V{sy + 18} H{sx - 12} V{sy + 11} Q{sx - 20} {sy + 8} {sx - 20} {sy} Z", "#f4efe2")
    for x in (sx - 9, sx + 8):
        svg.ellipse(x, sy - 3, 6, 7, fill=INK)
        svg.circle(x - 1.5, sy - 5, 1.8, fill=WHITE)
    svg.path(f"M{sx - 3} {sy + 5} L{sx} {sy + 9} L{sx + 3} {sy + 5} Z", fill=INK)
    for x in (sx - 6, sx, sx + 6):
        line(svg, [(x, sy + 12), (x, sy + 17)], INK, 1.8)
    for x in (118, 128, 136):
        svg.path(f"M{x} 140 L{x + 3} 128 L{x + 6} 140 Z", fill="#7fca52", stroke=INK, stroke_width=1.8,
                 stroke_linejoin="round")
    svg.circle(130, 120, 4, fill="#ff8ab8", stroke=INK, stroke_width=1.6)
    svg.circle(130, 120, 1.5, fill="#ffe27a")
    return svg


DARK = ("#32275a", P["night"], "#0e0920")
RED = ("#5a1e2e", "#3a1020", "#1e0810")


def build_all():
    items = {
        "UI/status_bg": (card("status_bg", 380, 210, DARK),
                         "Hero stats card: translucent dark rounded card with the gold inner trim and corner studs."),
        "UI/enemy_status_bg": (card("enemy_status_bg", 380, 210, RED), "Enemy stats card: the same in a dark red."),
        "UI/slot": (slot(), "Item slot: gold rim round a dark inset square (from 11 to 89)."),
        "UI/hp_frame": (hp_frame(), "Health bar back: dark pill with a thin gold line; the fill's track is 5 px in."),
        "UI/hp_fill": (hp_fill(), "Health bar fill: glossy red, horizontal bands only (stretch to any width)."),
        "UI/icon_levelup": (icon_levelup(), "Level up: green arrow in a green ring."),
        "UI/icon_potion": (icon_potion(), "Health potion: round glass flask of red liquid with a white cross."),
        "UI/icon_train": (icon_train(), "历练 (training): purple soul flame over an open book and a sword."),
        "UI/icon_kills": (icon_kills(), "Kills counter: crossed swords."),
        "UI/icon_talent": (icon_talent(), "Talent: gold star with a glow."),
        "UI/icon_auto": (icon_auto(), "Auto attack: sword inside two circling blue arrows."),
        "UI/icon_killreward": (icon_killreward(), "Kill reward up: gold coin with a green up arrow."),
        "UI/icon_enemyatk": (icon_enemyatk(), "Enemy attack up: red cartoon skull with an orange up arrow."),
        "UI/hold_attack": (hold_attack(), "Attack button (held): big red round button with a gold ring and a sword."),
        **{f"UI/attack_ring_{k}": (attack_ring(k), f"攻击 cooldown ring, {k}/12 of the way to the next attack.")
           for k in range(13)},
        "UI/hit_hint": (hit_hint(), "First-run hint: a pointing hand aimed at 攻击."),
        "UI/low_health_vignette": (low_health_vignette(), "Low-health warning: red screen edges, clear middle."),
        "UI/icon_skull": (icon_skull(), "Death panel: friendly tombstone on a grassy mound with a little skull."),
    }
    return {k: Pic(svg, d) for k, (svg, d) in items.items()}, {}
