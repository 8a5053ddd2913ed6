"""Weapons, one parametric drawing per type, one row of WeaponHouse.csv
each: the world animation "WeaponAnim/<Anim>" held in the hero's hand and
the icon "WeaponAnim/WeaponSprites/<Anim>" for the shop and the hero panel.

Every weapon is drawn in its own frame: the grip at (0, 0), the business
end up (-y). The world frames put the grip at the picture centre, because
the game places the picture's centre (its default pivot) at the table's
(V3OffsetX, V3OffsetY) on the hero, which is where the hero's hand is
(see hero.py); a fist is drawn round the grip so the weapon always looks
held. The weapon is turned to its type's carrying angle (swords forward-up,
axes and hammers over the shoulder, lances couched forward, staffs and bows
upright) and sways a degree or two in a 4-frame loop with a glint running
up the blade.

Looks rise with the tier, the tens digit of the ID (0..9): tier 0 is plain
wood and iron with a wooden grip, the guard turns bronze then gold, a gem
sits in it from tier 2, the blade glows in its accent colour from tier 3
and more strongly with each tier, runes and sparkles come from tier 6, and
tier 9 gets a golden aura. The material (blade and accent colours) comes
from the English name (Flame, Frost, Shadow ...).
"""

import math

import tables
from svgkit import Svg, circle_d, fmt, mix, poly_d, star_points
from style import INK, OUTLINE_W, P, WHITE, glow, lit, shade, sparkle
from paint import Pic, anim_json, ball, line, part
import hero

# name keyword -> (blade colour, accent colour); first match wins
MATERIALS = [
    ("Wooden", "#c8925a", None),
    ("HeavenThunder", "#c6e8ff", "#fff27a"),
    ("ColdIron", "#a9cdee", "#7fd0ff"),
    ("DragonFang", "#f4ead0", "#e4473a"),
    ("DragonSoul", "#d24a3a", "#ffb040"),
    ("Dawnbreaker", "#fff6dc", "#ffd86a"),
    ("Iron", "#b8c0cc", None),
    ("Steel", "#d4dce8", None),
    ("Bronze", "#d08a3c", None),
    ("Hunter", "#b97a44", None),
    ("Long", "#9a6234", None),
    ("War", "#aab2c0", None),
    ("Knight", "#d4dce8", "#4f7be0"),
    ("Flame", "#ff8a3a", "#ffcf4a"),
    ("Thunder", "#ffd84a", "#7fe8ff"),
    ("Elven", "#8fd27a", "#c8ff9a"),
    ("Mithril", "#e2f6ff", "#8feaff"),
    ("Frost", "#bfe8ff", "#8fd8ff"),
    ("Rout", "#8c95a8", "#e4473a"),
    ("Shadow", "#6a55a0", "#c08aff"),
    ("Storm", "#8fb8ff", "#d8f0ff"),
    ("Holy", "#fff2b0", "#ffe27a"),
    ("Starfall", "#5a6ae0", "#fff6a0"),
    ("Lava", "#4a3030", "#ff7a2a"),
    ("Styx", "#3f7a7c", "#6fffd8"),
    ("Phoenix", "#ff6a3a", "#ffd04a"),
    ("Chaos", "#3a2458", "#ff4aa8"),
    ("Twilight", "#7a5ac0", "#ffc24a"),
    ("Eternity", "#b0f0ff", "#e0a0ff"),
    ("Genesis", "#ffe27a", "#fff8e0"),
]

# carrying angle (degrees clockwise from up) per type, in the hero's hand
ANGLE = {"sword": 38, "dagger": 62, "axe": 30, "hammer": 28, "lance": 72, "spear": 60, "halberd": 58,
         "staff": 6, "scythe": 10, "bow": 35}

KIND = {"单手剑": ("sword", {}), "弯刀": ("sword", {"curve": 1}), "长刀": ("sword", {"long": 1}),
        "巨剑": ("sword", {"great": 1}), "神剑": ("sword", {"wing": 1}), "弓": ("bow", {}),
        "神弓": ("bow", {"wing": 1}), "战斧": ("axe", {}), "巨斧": ("axe", {"double": 1}),
        "战锤": ("hammer", {}), "神锤": ("hammer", {"wing": 1}), "长枪": ("spear", {}),
        "长戟": ("halberd", {}), "法杖": ("staff", {}), "魔杖": ("staff", {"wand": 1}),
        "匕首": ("dagger", {}), "镰刀": ("scythe", {})}


def material(row):
    name = row["Anim"]
    t = tables.tier(row)
    blade, accent = "#b8c0cc", None
    for key, b, a in MATERIALS:
        if key in name:
            blade, accent = b, a
            break
    accent = accent or (P["gold"] if t >= 2 else None)
    handle = "#8a5a34" if t < 2 else "#6b3f1e" if t < 6 else "#3b2a52"
    guard = "#9aa2b0" if t == 0 else "#c98a3a" if t < 4 else P["gold"]
    if "Wooden" in name:
        guard = "#8a5a34"
    return dict(blade=blade, accent=accent, handle=handle, guard=guard, tier=t, rarity=tables.rarity(row),
                glow=0.0 if t < 3 else min(1.0, 0.25 + (t - 3) * 0.13), gem=t >= 2, runes=t >= 6,
                aura=t >= 9, name=name)


def weapon_type(row):
    if row["Anim"].endswith("Lance"):
        return "lance", {}
    return KIND.get(tables.kind(row), ("sword", {}))


# --- the drawings (grip at the origin, up = -y) ---------------------------------

def grip(svg, m, y0, y1, w=6.0, rot=0.0, ow=OUTLINE_W):
    d = f"M{fmt(-w / 2)} {fmt(y0)} H{fmt(w / 2)} V{fmt(y1)} H{fmt(-w / 2)} Z"
    part(svg, d, m["handle"], rot, ow)
    for y in range(int(min(y0, y1)) + 3, int(max(y0, y1)) - 1, 4):
        line(svg, [(-w / 2 + 0.5, y + 1.2), (w / 2 - 0.5, y - 1.2)], shade(m["handle"], 0.45), 1.2)


def gem(svg, x, y, r, m, ow):
    if not m["gem"]:
        svg.circle(x, y, r * 0.6, fill=shade(m["guard"], 0.2), stroke=INK, stroke_width=ow * 0.6)
        return
    c = m["accent"]
    svg.circle(x, y, r, fill=shade(c, 0.25), stroke=INK, stroke_width=ow * 0.7)
    svg.circle(x - r * 0.2, y - r * 0.2, r * 0.62, fill=c)
    svg.circle(x - r * 0.35, y - r * 0.4, r * 0.28, fill=WHITE, opacity=0.9)


def blade_glow(svg, m, y0, y1, w):
    if m["glow"] <= 0:
        return
    n = max(2, int(abs(y1 - y0) / (w * 1.6)))
    for i in range(n):
        y = y0 + (y1 - y0) * (i + 0.5) / n
        glow(svg, 0, y, w * (1.6 + m["glow"]), m["accent"], 0.25 + 0.35 * m["glow"])


def runes(svg, m, y0, y1, ow):
    if not m["runes"]:
        return
    c = lit(m["accent"], 0.4)
    for i, y in enumerate(range(int(y0) - 6, int(y1) + 8, -9)):
        if i % 2:
            svg.path(f"M-1.6 {y} L0 {y - 3} L1.6 {y} L0 {y + 3} Z", fill=c, opacity=0.9)
        else:
            svg.circle(0, y, 1.3, fill=c, opacity=0.9)


def draw_sword(svg, m, rot, ow, opt, glint):
    L, w = (56, 12) if not opt.get("great") else (66, 20)
    if opt.get("long"):
        L, w = 64, 10
    if m["tier"] == 0:
        L, w = 50, 11
    base = -10
    blade_glow(svg, m, base, base - L, w)
    if opt.get("curve"):
        d = (f"M{fmt(-w / 2)} {base} Q{fmt(-w / 2 - 2)} {fmt(base - L * 0.6)} {fmt(w * 0.9)} {fmt(base - L)} "
             f"Q{fmt(w * 0.8 + 3)} {fmt(base - L * 0.45)} {fmt(w / 2)} {base} Z")
        edge = [(-w / 2 + 1.5, base - 3), (-w / 2, base - L * 0.6), (w * 0.6, base - L + 4)]
    elif opt.get("long"):
        d = poly_d([(-w / 2, base), (-w / 2, base - L + 2), (w / 2, base - L - 6), (w / 2, base)])
        edge = [(-w / 2 + 1.5, base - 3), (-w / 2 + 1.5, base - L + 4)]
    else:
        d = poly_d([(-w / 2, base), (-w / 2, base - L + w * 0.8), (0, base - L), (w / 2, base - L + w * 0.8),
                    (w / 2, base)])
        edge = [(-w / 2 + 1.6, base - 3), (-w / 2 + 1.6, base - L + w * 0.9)]
    part(svg, d, m["blade"], rot, ow, cut=0.5)
    if not opt.get("curve"):
        line(svg, [(0, base - 3), (0, base - L + w)], shade(m["blade"], 0.25), max(1.5, w * 0.16), 0.8)
    line(svg, edge, WHITE, 1.8, 0.75)
    runes(svg, m, base - 4, base - L + w, ow)
    if "Wooden" in m["name"]:        # wood grain instead of a fuller
        line(svg, [(-2, base - 6), (-1, base - 26), (-2.5, base - 40)], shade(m["blade"], 0.3), 1.2, 0.8)
    # guard
    gw = 30 if opt.get("great") else 26
    if opt.get("wing"):
        d = (f"M0 {base + 4} Q{fmt(-gw * 0.3)} {base + 4} {fmt(-gw * 0.6)} {base - 10} "
             f"Q{fmt(-gw * 0.5)} {base - 1} {fmt(-w / 2)} {base - 2} L{fmt(w / 2)} {base - 2} "
             f"Q{fmt(gw * 0.5)} {base - 1} {fmt(gw * 0.6)} {base - 10} Q{fmt(gw * 0.3)} {base + 4} 0 {base + 4} Z")
    else:
        d = (f"M{fmt(-gw / 2)} {base - 2} Q{fmt(-gw / 2 - 2)} {base + 2} {fmt(-gw / 2 + 1)} {base + 4} "
             f"H{fmt(gw / 2 - 1)} Q{fmt(gw / 2 + 2)} {base + 2} {fmt(gw / 2)} {base - 2} Z")
    part(svg, d, m["guard"], rot, ow)
    grip(svg, m, base + 4, 10, 6, rot, ow)
    ball(svg, 0, 13, 4.2, m["guard"], ow * 0.85, rot=rot)
    gem(svg, 0, base + 1, 3.2, m, ow)
    if glint is not None:
        y = base - 6 - (L - 12) * glint
        sparkle(svg, -w * 0.25, y, 5.5, ink=INK, ow=1.2)


def draw_dagger(svg, m, rot, ow, opt, glint):
    L, w = 30, 10
    base = -8
    blade_glow(svg, m, base, base - L, w)
    d = (f"M{fmt(-w / 2)} {base} Q{fmt(-w / 2 - 1)} {fmt(base - L * 0.6)} 0 {fmt(base - L)} "
         f"Q{fmt(w / 2 + 3)} {fmt(base - L * 0.5)} {fmt(w / 2)} {base} Z")
    part(svg, d, m["blade"], rot, ow, cut=0.5)
    line(svg, [(-w / 2 + 1.6, base - 2), (-w / 2 + 1, base - L * 0.6)], WHITE, 1.6, 0.75)
    # a fang-like serrated back
    for i in range(3):
        y = base - 6 - i * 7
        svg.path(f"M{fmt(w / 2)} {y} L{fmt(w / 2 + 3.5)} {y - 2} L{fmt(w / 2 + 0.5)} {y - 5} Z", fill=m["blade"],
                 stroke=INK, stroke_width=ow * 0.6, stroke_linejoin="round")
    d = f"M-10 {base - 1} Q-11 {base + 3} -8 {base + 3} H8 Q11 {base + 3} 10 {base - 1} Z"
    part(svg, d, m["guard"], rot, ow)
    grip(svg, m, base + 3, 9, 5.5, rot, ow)
    ball(svg, 0, 11.5, 3.6, m["guard"], ow * 0.8, rot=rot)
    gem(svg, 0, base + 1, 2.6, m, ow)
    if glint is not None:
        sparkle(svg, -1, base - 6 - 18 * glint, 4.5, ink=INK, ow=1.2)


def shaft(svg, m, y0, y1, w=5.5, rot=0.0, ow=OUTLINE_W, col=None):
    col = col or ("#9a6234" if m["tier"] < 6 else "#4a3a5a")
    d = f"M{fmt(-w / 2)} {fmt(y0)} H{fmt(w / 2)} V{fmt(y1)} H{fmt(-w / 2)} Z"
    part(svg, d, col, rot, ow)
    line(svg, [(-w / 2 + 1.3, y0 - 2), (-w / 2 + 1.3, y1 + 2)], WHITE, 1.2, 0.35)


def band(svg, m, y, w, rot, ow):
    part(svg, f"M{fmt(-w / 2)} {fmt(y - 2.5)} H{fmt(w / 2)} V{fmt(y + 2.5)} H{fmt(-w / 2)} Z", m["guard"], rot,
         ow * 0.8)


def draw_axe(svg, m, rot, ow, opt, glint):
    top = -60
    shaft(svg, m, 14, top, 6, rot, ow)
    big = opt.get("double")
    hy0, hy1 = top + 4, top + (30 if big else 24)
    reach = 30 if big else 26
    glow_c = (hy0 + hy1) / 2
    if m["glow"]:
        glow(svg, reach * 0.5, glow_c, reach * 1.1, m["accent"], 0.3 + 0.3 * m["glow"])
    sides = (1, -1) if big else (1,)
    for s in sides:
        d = (f"M{fmt(3 * s)} {fmt(hy0 + 2)} Q{fmt(reach * 0.6 * s)} {fmt(hy0 - 2)} {fmt(reach * s)} {fmt(hy0 - 8)} "
             f"Q{fmt((reach + 8) * s)} {fmt((hy0 + hy1) / 2)} {fmt(reach * s)} {fmt(hy1 + 8)} "
             f"Q{fmt(reach * 0.6 * s)} {fmt(hy1 + 1)} {fmt(3 * s)} {fmt(hy1 - 2)} Z")
        part(svg, d, m["blade"], rot, ow, cut=0.5)
        # the sharpened edge: a lighter band along the arc
        svg.path(f"M{fmt((reach - 2) * s)} {fmt(hy0 - 4)} Q{fmt((reach + 4) * s)} {fmt((hy0 + hy1) / 2)} "
                 f"{fmt((reach - 2) * s)} {fmt(hy1 + 4)}", fill="none", stroke=lit(m["blade"], 0.5), stroke_width=2.5,
                 stroke_linecap="round")
    if not big and m["tier"] >= 4:      # a back spike
        part(svg, f"M-3 {hy0 + 5} L-15 {fmt((hy0 + hy1) / 2)} L-3 {hy1 - 5} Z", m["blade"], rot, ow)
    if m["accent"] and m["tier"] >= 6:   # lava cracks / glowing veins
        line(svg, [(8, hy0 + 3), (14, hy0 + 9), (11, hy0 + 14), (18, hy0 + 19)], m["accent"], 2.2)
        if big:
            line(svg, [(-8, hy0 + 3), (-14, hy0 + 9), (-11, hy0 + 14), (-18, hy0 + 19)], m["accent"], 2.2)
    part(svg, f"M-5 {fmt(top - 3)} H5 V{fmt(hy1 + 2)} H-5 Z", m["guard"], rot, ow)
    gem(svg, 0, (hy0 + hy1) / 2, 3.2, m, ow)
    band(svg, m, 12, 8, rot, ow)
    if glint is not None:
        sparkle(svg, reach * 0.9, hy0 + (hy1 - hy0) * glint, 5, ink=INK, ow=1.2)


def draw_hammer(svg, m, rot, ow, opt, glint):
    top = -50
    shaft(svg, m, 14, top, 6, rot, ow)
    hw, hh = (20, 14) if not opt.get("wing") else (22, 16)
    cy = top - hh + 4
    if m["glow"]:
        glow(svg, 0, cy, hw * 2.0, m["accent"], 0.3 + 0.35 * m["glow"])
    d = (f"M{-hw} {fmt(cy - hh + 3)} Q{-hw} {fmt(cy - hh)} {-hw + 3} {fmt(cy - hh)} H{hw - 3} Q{hw} {fmt(cy - hh)} "
         f"{hw} {fmt(cy - hh + 3)} V{fmt(cy + hh - 3)} Q{hw} {fmt(cy + hh)} {hw - 3} {fmt(cy + hh)} H{-hw + 3} "
         f"Q{-hw} {fmt(cy + hh)} {-hw} {fmt(cy + hh - 3)} Z")
    part(svg, d, m["blade"], rot, ow)
    for x in (-hw + 6, hw - 6):
        part(svg, f"M{x - 2.5} {fmt(cy - hh)} H{x + 2.5} V{fmt(cy + hh)} H{x - 2.5} Z", m["guard"], rot, ow * 0.7)
    line(svg, [(-hw + 2, cy - hh + 3), (hw - 9, cy - hh + 3)], WHITE, 2, 0.6)
    if "Thunder" in m["name"]:
        svg.poly([(2, cy - 10), (-5, cy + 1), (0, cy + 1), (-3, cy + 11), (6, cy - 2), (1, cy - 2), (4, cy - 10)],
                 fill=m["accent"], stroke=INK, stroke_width=ow * 0.6, stroke_linejoin="round")
    else:
        gem(svg, 0, cy, 4.2, m, ow)
    if opt.get("wing"):
        for s in (1, -1):
            svg.path(f"M{s * hw} {fmt(cy - 4)} Q{s * (hw + 12)} {fmt(cy - 14)} {s * (hw + 10)} {fmt(cy - 24)} "
                     f"Q{s * (hw + 4)} {fmt(cy - 12)} {s * hw} {fmt(cy - 10)} Z", fill=P["gold_light"], stroke=INK,
                     stroke_width=ow * 0.8, stroke_linejoin="round")
    band(svg, m, 12, 8, rot, ow)
    if glint is not None:
        sparkle(svg, -hw + 4 + (2 * hw - 8) * glint, cy - hh + 4, 5, ink=INK, ow=1.2)


def draw_lance(svg, m, rot, ow, opt, glint):
    shaft(svg, m, 22, -4, 6, rot, ow)
    tip = -96
    if m["glow"]:
        glow(svg, 0, -40, 30, m["accent"], 0.35)
    d = f"M-9 -6 L0 {tip} L9 -6 Z"
    part(svg, d, m["blade"], rot, ow, cut=0.5)
    for i in range(4):       # painted stripes spiralling to the tip
        y = -16 - i * 18
        hw = 9 * (y - tip) / (-6 - tip)
        line(svg, [(-hw + 0.8, y + 3), (hw - 0.8, y - 4)], m["accent"] or P["button_red"], 3.2, 0.85)
    line(svg, [(-5.5, -10), (-1.2, tip + 10)], WHITE, 1.6, 0.7)
    svg.ellipse(0, -5, 13, 5, fill=m["guard"], stroke=INK, stroke_width=ow)
    svg.ellipse(-2, -6.5, 7, 2, fill=WHITE, opacity=0.45)
    if glint is not None:
        sparkle(svg, -2, -14 - 60 * glint, 5, ink=INK, ow=1.2)


def draw_spear(svg, m, rot, ow, opt, glint, halberd=False):
    top = -72
    shaft(svg, m, 28, top, 5, rot, ow)
    if m["glow"]:
        glow(svg, 0, top - 12, 26, m["accent"], 0.3 + 0.35 * m["glow"])
    d = f"M0 {top - 28} Q8 {top - 14} 5 {top - 2} L0 {top + 2} L-5 {top - 2} Q-8 {top - 14} 0 {top - 28} Z"
    part(svg, d, m["blade"], rot, ow, cut=0.5)
    line(svg, [(0, top - 3), (0, top - 22)], shade(m["blade"], 0.3), 1.5, 0.8)
    line(svg, [(-3.2, top - 5), (-1.5, top - 20)], WHITE, 1.5, 0.7)
    if halberd:
        d = (f"M2 {top + 4} Q14 {top + 2} 22 {top - 6} Q26 {top + 10} 22 {top + 24} Q14 {top + 16} 2 {top + 16} Z")
        part(svg, d, m["blade"], rot, ow, cut=0.5)
        part(svg, f"M-2 {top + 6} L-13 {top + 2} L-9 {top + 10} L-2 {top + 12} Z", m["blade"], rot, ow)
    # tassel under the head
    tc = m["accent"] or P["button_red"]
    svg.path(f"M-2 {top + 4} Q-10 {top + 14} -7 {top + 24} Q-3 {top + 16} 1 {top + 8} Z", fill=tc, stroke=INK,
             stroke_width=ow * 0.6, stroke_linejoin="round")
    band(svg, m, top + 3, 9, rot, ow)
    gem(svg, 0, top + 3, 2.4, m, ow)
    if glint is not None:
        sparkle(svg, -1, top - 6 - 16 * glint, 4.5, ink=INK, ow=1.2)


def draw_staff(svg, m, rot, ow, opt, glint):
    top = -46 if not opt.get("wand") else -40
    col = "#8a5a34" if "Frost" in m["name"] else "#4a3a5a" if opt.get("wand") else "#6b4a8a"
    shaft(svg, m, 30, top, 5.5, rot, ow, col)
    cy = top - 12
    acc = m["accent"] or "#8fd8ff"
    glow(svg, 0, cy, 26 + 10 * m["glow"], acc, 0.45 + 0.3 * m["glow"])
    if "Frost" in m["name"]:
        for ang, ln, wd in ((-28, 18, 5), (28, 18, 5), (0, 26, 7)):
            with svg.group(transform=f"rotate({ang} 0 {top})"):
                part(svg, poly_d([(-wd, top), (0, top - ln), (wd, top), (0, top + 4)]), m["blade"], rot + ang, ow)
                line(svg, [(-wd * 0.5, top - 1), (0, top - ln + 4)], WHITE, 1.4, 0.8)
    elif "Starfall" in m["name"]:
        svg.path(f"M-14 {top + 2} Q-18 {top - 16} -4 {top - 24} Q-12 {top - 12} -6 {top + 2} Z", fill=P["gold"],
                 stroke=INK, stroke_width=ow, stroke_linejoin="round")
        part(svg, poly_d(star_points(2, cy - 2, 12, 5.2)), "#fff27a", rot, ow)
        svg.circle(0, cy - 4, 2.2, fill=WHITE)
    else:
        for s in (1, -1):
            svg.path(f"M{2 * s} {top + 2} Q{14 * s} {top - 6} {9 * s} {top - 22} Q{6 * s} {top - 10} 0 {top - 6} Z",
                     fill=col, stroke=INK, stroke_width=ow * 0.8, stroke_linejoin="round")
        ball(svg, 0, cy, 8.5, m["blade"] if opt.get("wand") else acc, ow, rot=rot)
        if opt.get("wand"):
            svg.circle(0, cy, 3.6, fill=acc)
    band(svg, m, top + 4, 9, rot, ow)
    if glint is not None:
        sparkle(svg, -6 + 10 * glint, cy - 10, 5, ink=INK, ow=1.2)


def draw_scythe(svg, m, rot, ow, opt, glint):
    top = -62
    shaft(svg, m, 26, top, 5.5, rot, ow, "#3b2a52")
    if m["glow"]:
        glow(svg, 16, top + 4, 34, m["accent"], 0.35 + 0.3 * m["glow"])
    d = f"M-3 {top - 2} Q30 {top - 14} 46 {top + 24} Q28 {top + 2} -2 {top + 8} Z"
    part(svg, d, m["blade"], rot, ow, cut=0.5)
    svg.path(f"M4 {top - 3} Q30 {top - 12} 44 {top + 20}", fill="none", stroke=lit(m["blade"], 0.45),
             stroke_width=2.2, stroke_linecap="round")
    part(svg, f"M-4 {top - 6} H4 V{top + 10} H-4 Z", m["guard"], rot, ow)
    gem(svg, 0, top + 2, 2.8, m, ow)
    band(svg, m, 12, 8, rot, ow)
    if glint is not None:
        sparkle(svg, 10 + 28 * glint, top - 6 + 22 * glint, 4.5, ink=INK, ow=1.2)


def draw_bow(svg, m, rot, ow, opt, glint):
    col = m["blade"]
    tip = 30       # short: the back hand is only 20 px above the feet
    if m["glow"]:
        glow(svg, 0, 0, 30, m["accent"], 0.25 + 0.3 * m["glow"])
    # string (behind), an arrow on it
    line(svg, [(-13, -tip), (-13, tip)], "#f3ead8", 1.6)
    arrow = [(-16, 0), (20, 0)]
    line(svg, arrow, INK, 5.2)
    line(svg, arrow, "#c8925a", 2.4)
    svg.poly([(18, -4.5), (27, 0), (18, 4.5)], fill="#c0c8d4", stroke=INK, stroke_width=ow * 0.7,
             stroke_linejoin="round")
    fl = m["accent"] or "#e4473a"
    svg.poly([(-17, 0), (-11, -5), (-6, -5), (-10, 0)], fill=fl, stroke=INK, stroke_width=1.4,
             stroke_linejoin="round")
    svg.poly([(-17, 0), (-11, 5), (-6, 5), (-10, 0)], fill=shade(fl), stroke=INK, stroke_width=1.4,
             stroke_linejoin="round")
    limbs = f"M-13 {-tip} Q6 {-tip * 0.6} 2 -6 M2 6 Q6 {tip * 0.6} -13 {tip}"
    svg.path(limbs, fill="none", stroke=INK, stroke_width=8.5, stroke_linecap="round")
    svg.path(limbs, fill="none", stroke=col, stroke_width=5, stroke_linecap="round")
    svg.path(f"M-11 {-tip + 3} Q3 {-tip * 0.6} 0 -8", fill="none", stroke=lit(col, 0.45), stroke_width=1.6,
             stroke_linecap="round")
    if opt.get("wing") or m["tier"] >= 5:      # feathered wings on the limbs
        wc = lit(m["accent"] or P["gold"], 0.4)
        for s in (1, -1):
            svg.path(f"M3 {s * 12} Q14 {s * 16} 15 {s * 28} Q8 {s * 23} 2 {s * 23} Q8 {s * 20} 1 {s * 18} Z",
                     fill=wc, stroke=INK, stroke_width=ow * 0.7, stroke_linejoin="round")
    for s in (1, -1):
        svg.circle(-13, s * tip, 2.6, fill=m["guard"], stroke=INK, stroke_width=1.6)
    part(svg, "M-2 -9 H6 V9 H-2 Z", m["handle"], rot, ow * 0.8)
    gem(svg, 2, 0, 2.6, m, ow) if m["gem"] else None
    if glint is not None:
        sparkle(svg, 4, -tip * 0.7 + tip * 1.4 * glint, 4.5, ink=INK, ow=1.2)


DRAW = {"sword": draw_sword, "dagger": draw_dagger, "axe": draw_axe, "hammer": draw_hammer, "lance": draw_lance,
        "spear": draw_spear, "halberd": lambda *a: draw_spear(*a, halberd=True), "staff": draw_staff,
        "scythe": draw_scythe, "bow": draw_bow}

# (reach above the grip, reach below, half width) per type, for sizing
EXTENT = {"sword": (78, 18, 17), "dagger": (42, 16, 12), "axe": (70, 18, 36), "hammer": (88, 18, 36),
          "lance": (100, 26, 14), "spear": (104, 32, 24), "halberd": (104, 32, 26), "staff": (80, 34, 22),
          "scythe": (70, 30, 48), "bow": (34, 34, 30)}


def rotated_half(ext, angle):
    top, butt, hw = ext
    a = math.radians(angle)
    hx = hy = 0.0
    for x in (-hw, hw):
        for y in (-top, butt):
            rx = x * math.cos(a) - y * math.sin(a)
            ry = x * math.sin(a) + y * math.cos(a)
            hx, hy = max(hx, abs(rx)), max(hy, abs(ry))
    return hx, hy


SWAY = (0.0, 1.5, 3.0, 1.5)
GLINT = (None, 0.15, 0.55, 0.9)


def world_frame(row, i):
    kind, opt = weapon_type(row)
    m = material(row)
    ang = ANGLE[kind]
    hx, hy = rotated_half(EXTENT[kind], ang + 1.5)
    w, h = 2 * math.ceil(hx + 6), 2 * math.ceil(hy + 6)
    svg = Svg(w, h, f"{row['Anim']}_{i}")
    a = ang + SWAY[i] - 1.5
    with svg.group(transform=f"translate({fmt(w / 2)} {fmt(h / 2)}) rotate({fmt(a)})"):
        DRAW[kind](svg, m, a, OUTLINE_W, opt, GLINT[i] if m["tier"] >= 1 or i == 2 else None)
    hero.fist(svg, w / 2, h / 2, 6.2)
    if m["aura"]:
        for k, (x, y) in enumerate(((0.2, 0.2), (0.8, 0.3), (0.75, 0.8))):
            if (k + i) % 2 == 0:
                sparkle(svg, w * x, h * y, 4.5, colour=P["gold_light"], ink=INK, ow=1.2)
    return svg


def icon(row, size=96):
    kind, opt = weapon_type(row)
    m = material(row)
    top, butt, hw = EXTENT[kind]
    svg = Svg(size, size, f"icon_{row['Anim']}")
    if m["tier"] >= 3:
        glow(svg, size / 2, size / 2, size * 0.5, m["accent"], 0.2 + 0.35 * m["glow"])
    if m["aura"]:
        glow(svg, size / 2, size / 2, size * 0.5, P["gold_light"], 0.55)
    s = min(124.0 / (top + butt), 64.0 / hw, 1.35)
    mid = (butt - top) / 2
    ang = 45 if kind != "bow" else 35
    with svg.group(transform=f"translate({fmt(size / 2)} {fmt(size / 2)}) scale({fmt(s)}) rotate({ang}) "
                             f"translate(0 {fmt(-mid)})"):
        DRAW[kind](svg, m, ang, OUTLINE_W / s, opt, None)
    if m["tier"] >= 6:
        sparkle(svg, size * 0.82, size * 0.16, 6.5, ink=INK, ow=1.4)
        sparkle(svg, size * 0.18, size * 0.4, 4.5, colour=lit(m["accent"], 0.6))
    return svg


def fist_icon(size=96):
    """Bare hands: a big fist with a few motion lines."""
    svg = Svg(size, size, "icon_fist")
    c = size / 2
    d = "M26 40 Q26 28 38 28 H62 Q72 28 72 38 V58 Q72 74 56 76 H40 Q26 76 26 62 Z"
    part(svg, d, hero.SKIN, 0, OUTLINE_W, cut=0.6)
    for x in (38, 50, 62):
        line(svg, [(x, 30), (x, 46)], shade(hero.SKIN, 0.45), 2.2)
    part(svg, "M20 50 Q20 42 28 42 H44 Q50 42 50 48 Q50 54 44 54 H30 Z", hero.SKIN, 0, OUTLINE_W)
    part(svg, "M30 76 H62 V88 H30 Z", hero.SLEEVE, 0, OUTLINE_W)
    for y, x0 in ((34, 6), (48, 2), (62, 6)):
        line(svg, [(x0, y), (x0 + 9, y)], INK, 3)
    svg.ellipse(40, 35, 6, 3, fill=WHITE, opacity=0.5, transform="rotate(-20 40 35)")
    return svg


def build_all():
    pics, anims = {}, {}
    for row in tables.weapons():
        if row["ID"] == 1:
            continue
        name = row["Anim"]
        kind, _ = weapon_type(row)
        m = material(row)
        frames = []
        for i in range(4):
            fn = f"WeaponAnim/frames/{name}_{i}"
            pics[fn] = Pic(world_frame(row, i), None, None, show=(i == 0))
            frames.append(fn)
        f0 = pics[frames[0]].svg
        pics[f"WeaponAnim/WeaponSprites/{name}"] = Pic(
            icon(row), f"{row['WaeponName']} ({kind}, tier {m['tier']}) icon. World animation "
                       f"`WeaponAnim/{name}`: {f0.width} x {f0.height}, grip at the centre, 4 frames at 6 fps.")
        anims[f"WeaponAnim/{name}"] = (anim_json(frames, 6, True), None)
    pics["WeaponAnim/WeaponSprites/NullAnim"] = Pic(fist_icon(), "Bare hands (空手): a fist with motion lines.")
    return pics, anims
