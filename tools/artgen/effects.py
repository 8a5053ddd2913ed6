"""Battle effects: short one-shot frame animations played over the fighters
("loop": false). Frames are "Effect/Frames/<Name>/<n>", animations
"Effect/Anims/<Name>". Every frame of an effect has the same size, so the
pivot (centre; LevelUp the bottom centre, by sidecar) never jumps.

Each effect is a function of its progress t (0 at the first frame, 1 at the
last): shapes grow with t and fade out towards the end, drawn from a few
parameters with fixed seeds.
"""

import math
import random

from svgkit import Svg, circle_d, fmt, mix, poly_d, star_points
from style import INK, P, WHITE, glow, lit, shade, sparkle, sparkle_d
from paint import Pic, anim_json, line


def ease(t):
    return 1 - (1 - t) ** 2


def fade(t, start=0.5):
    return 1.0 if t <= start else max(0.0, 1 - (t - start) / (1 - start))


def normal_atk(svg, s, t):
    c = s / 2
    a = fade(t, 0.45)
    glow(svg, c, c, s * 0.45 * (0.5 + 0.5 * ease(t)), "#fff2a0", 0.7 * a)
    # the slash: a crescent sweeping from top right to bottom left
    sweep = 0.35 + 0.65 * ease(min(1, t * 1.6))
    r = s * 0.36
    a0 = math.radians(-60)
    a1 = a0 + math.radians(150 * sweep)
    p0 = (c + r * math.cos(a0), c + r * math.sin(a0))
    p1 = (c + r * math.cos(a1), c + r * math.sin(a1))
    ri = r * 1.3        # the inner edge: a flatter arc back, so the crescent tapers at both tips
    d = (f"M{fmt(p0[0])} {fmt(p0[1])} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(p1[0])} {fmt(p1[1])} "
         f"A{fmt(ri)} {fmt(ri)} 0 0 0 {fmt(p0[0])} {fmt(p0[1])} Z")
    svg.path(d, fill="#ffe27a", opacity=0.9 * a, stroke="#fff8d8", stroke_width=2)
    svg.path(f"M{fmt(p0[0])} {fmt(p0[1])} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(p1[0])} {fmt(p1[1])}", fill="none",
             stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=a)
    # impact star at the centre
    k = 0.4 + 0.8 * ease(t)
    svg.path(poly_d(star_points(c, c, s * 0.2 * k, s * 0.07 * k, 8, -90 + 20 * t)), fill=WHITE, opacity=a,
             stroke="#ffd04a", stroke_width=2)
    rng = random.Random(3)
    for i in range(6):
        ang = rng.uniform(0, 2 * math.pi)
        d0, d1 = s * (0.12 + 0.3 * t), s * (0.2 + 0.32 * t)
        line(svg, [(c + d0 * math.cos(ang), c + d0 * math.sin(ang)), (c + d1 * math.cos(ang), c + d1 * math.sin(ang))],
             "#fff6c0", 3, a)


def crit_atk(svg, s, t):
    c = s / 2
    a = fade(t, 0.5)
    k = 0.35 + 0.75 * ease(t)
    glow(svg, c, c, s * 0.5, "#ff6a2a", 0.75 * a)
    svg.path(poly_d(star_points(c, c, s * 0.46 * k, s * 0.2 * k, 12, -90 + 8 * t)), fill="#e4473a", opacity=a,
             stroke=INK, stroke_width=3, stroke_linejoin="round")
    svg.path(poly_d(star_points(c, c, s * 0.34 * k, s * 0.15 * k, 12, -75 + 8 * t)), fill="#ff9a2a", opacity=a)
    svg.path(poly_d(star_points(c, c, s * 0.2 * k, s * 0.09 * k, 8, -90)), fill="#fff2a0", opacity=a)
    svg.circle(c, c, s * 0.06 * k, fill=WHITE, opacity=a)
    rng = random.Random(7)
    for i in range(10):      # sparks flying out
        ang = i * 2 * math.pi / 10 + rng.uniform(-0.2, 0.2)
        d0 = s * (0.2 + 0.28 * ease(t))
        ln = s * 0.07 * (1 - t * 0.6)
        x0, y0 = c + d0 * math.cos(ang), c + d0 * math.sin(ang)
        line(svg, [(x0, y0), (x0 + ln * math.cos(ang), y0 + ln * math.sin(ang))], "#ffe27a", 3.5, a)
    for x, y, r in ((0.2, 0.2, 9), (0.82, 0.26, 7), (0.78, 0.8, 8)):
        sparkle(svg, s * x, s * y, r * (0.6 + t), ink=INK, ow=1.4, opacity=a)


def enemy_die(svg, s, t):
    c = s / 2
    a = fade(t, 0.35)
    rng = random.Random(11)
    k = 0.45 + 0.55 * ease(t)
    for i in range(7):
        ang = i * 2 * math.pi / 7 + 0.3
        dist = s * 0.2 * k
        r = s * (0.1 + 0.05 * rng.random()) * (0.7 + 0.6 * k)
        x, y = c + dist * math.cos(ang), c + dist * math.sin(ang) - s * 0.06 * t
        svg.circle(x, y, r + 1.5, fill=INK, opacity=0.5 * a)
        svg.circle(x, y, r, fill=mix("#e8e0f0", "#b8b0c8", 0.3), opacity=0.95 * a)
        svg.circle(x - r * 0.25, y - r * 0.25, r * 0.6, fill=WHITE, opacity=0.9 * a)
    svg.circle(c, c, s * 0.14 * k, fill=WHITE, opacity=a)
    for i in range(5):       # stars thrown out on arcs
        ang = -math.pi / 2 + (i - 2) * 0.7
        dist = s * (0.1 + 0.36 * ease(t))
        x, y = c + dist * math.cos(ang), c + dist * math.sin(ang) + s * 0.2 * t * t
        col = ("#ffe27a", "#ff9ad8", "#9fe0ff")[i % 3]
        svg.path(poly_d(star_points(x, y, 8, 3.6, 5, -90 + 60 * t)), fill=col, stroke=INK, stroke_width=1.8,
                 stroke_linejoin="round", opacity=fade(t, 0.6))


def hp_restore(svg, s, t):
    c = s / 2
    a = fade(t, 0.55)
    glow(svg, c, c + s * 0.08, s * 0.45, "#6ff06a", 0.6 * a * (0.6 + 0.4 * math.sin(t * math.pi)))
    svg.ellipse(c, s * 0.82, s * 0.32 * (0.6 + 0.4 * t), s * 0.07, fill="none", stroke="#8ff08a", stroke_width=3,
                opacity=0.7 * a)
    rng = random.Random(5)
    for i in range(5):
        x = s * (0.2 + 0.6 * i / 4) + rng.uniform(-6, 6)
        ph = (t + i * 0.19) % 1.0
        y = s * (0.8 - 0.6 * ph)
        r = s * (0.05 + 0.03 * (i % 2))
        op = a * (1.0 if ph < 0.7 else (1 - ph) / 0.3)
        d = (f"M{fmt(x - r * 0.35)} {fmt(y - r)} H{fmt(x + r * 0.35)} V{fmt(y - r * 0.35)} H{fmt(x + r)} "
             f"V{fmt(y + r * 0.35)} H{fmt(x + r * 0.35)} V{fmt(y + r)} H{fmt(x - r * 0.35)} V{fmt(y + r * 0.35)} "
             f"H{fmt(x - r)} V{fmt(y - r * 0.35)} H{fmt(x - r * 0.35)} Z")
        svg.path(d, fill="#5cd05a", stroke=INK, stroke_width=2, stroke_linejoin="round", opacity=op)
        svg.path(f"M{fmt(x - r * 0.2)} {fmt(y - r * 0.8)} V{fmt(y - r * 0.2)}", stroke=WHITE, stroke_width=2,
                 opacity=0.8 * op, stroke_linecap="round")
    sparkle(svg, s * 0.5, s * (0.5 - 0.2 * t), 7, opacity=a)


def level_up(svg, w, h, t):
    c = w / 2
    a = fade(t, 0.6)
    rise = ease(t)
    top = h * (1 - 0.95 * rise)
    # the pillar: a vertical band of light fading towards its edges and its top
    g = svg.linear([(0.0, "#fff2a0", 0.0), (0.3, "#ffd84a", 0.55 * a), (0.5, "#fff8d8", 0.85 * a),
                    (0.7, "#ffd84a", 0.55 * a), (1.0, "#fff2a0", 0.0)], 0, 0, 1, 0)
    pw = w * 0.46
    svg.rect(c - pw / 2, top, pw, h - top - 6, fill=g)
    gv = svg.linear([(0.0, "#ffe27a", 0.0), (0.4, "#ffe27a", 0.35 * a), (1.0, "#ffe27a", 0.6 * a)], 0, 0, 0, 1)
    svg.rect(c - w * 0.42, top, w * 0.84, h - top - 6, fill=gv)
    svg.ellipse(c, h - 12, w * 0.42, 10, fill="#ffe27a", opacity=0.55 * a, stroke="#fff8d8", stroke_width=3)
    # the arrow riding up
    ay = h * (0.8 - 0.6 * rise)
    d = (f"M{fmt(c)} {fmt(ay - 34)} L{fmt(c + 26)} {fmt(ay - 6)} L{fmt(c + 11)} {fmt(ay - 6)} L{fmt(c + 11)} {fmt(ay + 24)} "
         f"L{fmt(c - 11)} {fmt(ay + 24)} L{fmt(c - 11)} {fmt(ay - 6)} L{fmt(c - 26)} {fmt(ay - 6)} Z")
    svg.path(d, fill="#ffd84a", stroke=INK, stroke_width=3, stroke_linejoin="round", opacity=a)
    svg.path(f"M{fmt(c - 4)} {fmt(ay - 26)} L{fmt(c - 16)} {fmt(ay - 10)}", stroke=WHITE, stroke_width=3,
             stroke_linecap="round", opacity=0.8 * a)
    rng = random.Random(9)
    for i in range(7):
        x = c + rng.uniform(-w * 0.4, w * 0.4)
        ph = (t * 1.2 + i / 7) % 1.0
        y = h * (0.92 - 0.8 * ph)
        sparkle(svg, x, y, rng.uniform(4, 8), colour="#fff8d8" if i % 2 else WHITE, ink=INK, ow=1.2,
                opacity=a * (1 - ph * 0.5))


EFFECTS = {
    # name: (w, h, frames, fps, draw, pivot, description)
    "NormalATK": (120, 120, 5, 20, normal_atk, None, "Normal hit: white-yellow slash crescent and impact star"),
    "BaojiATK": (180, 180, 6, 20, crit_atk, None, "Critical hit: bigger red-orange starburst with sparks"),
    "EnemyDie": (160, 160, 6, 14, enemy_die, None, "Enemy defeated: puff of smoke with stars thrown out"),
    "HpRestore": (150, 150, 6, 12, hp_restore, None, "Health restored: green glow with rising plus signs"),
    "LevelUp": (170, 220, 6, 12, None, [0.5, 0.0], "Level up: golden pillar of light with a rising arrow and "
                                                   "sparkles, rising from the feet (pivot at the bottom centre)"),
}


def build_all():
    pics, anims = {}, {}
    for name, (w, h, n, fps, fn, pivot, desc) in EFFECTS.items():
        frames = []
        side = {"ppu": 100, "pivot": pivot} if pivot else None
        for i in range(n):
            t = (i + 0.5) / n      # the last frame keeps a trace; the end is a clean cut
            svg = Svg(w, h, f"fx_{name}_{i}")
            if fn is None:
                level_up(svg, w, h, t)
            else:
                fn(svg, w, t)
            fr = f"Effect/Frames/{name}/{i}"
            pics[fr] = Pic(svg, None, side)
            frames.append(fr)
        anims[f"Effect/Anims/{name}"] = (anim_json(frames, fps, False),
                                         desc + f"; frames `Effect/Frames/{name}/0..{n - 1}`.")
    return pics, anims
