"""Armor icons, one per row of ArmorHouse.csv ("Armor/<Anim>", 96 x 96):
a chest piece seen from the front on transparent ground, in four families
picked from the name and the Type column: cloth (robes, cloaks, feather
coats), leather, mail (chain and scale) and plate.

Tier (the tens digit of the ID) sets the finish: plain cloth and brown
leather at tier 0; bronze, then steel, then gold trim from tier 4; a gem on
the chest from tier 2; rarity (the grade after the dot of Type) adds a glow
behind the piece and sparkles from epic up. The colours of the material
come from the name (Flame, Frost, Shadow ...), like the weapons'.

"Armor/NullArmor" is the empty-slot picture used by every empty equipment
slot: a faint dashed chest plate.
"""

import tables
from svgkit import Svg, fmt, mix, poly_d, rrect_d
from style import INK, OUTLINE_W, P, WHITE, glow, lit, shade, sparkle
from paint import Pic, dashed_slot, line, part

COLOURS = [
    ("Cloth", "#b8a07a", None), ("StuddedLeather", "#8a5a34", None), ("Leather", "#a86d38", None),
    ("ChainMail", "#aab2c0", None), ("Bronze", "#d08a3c", None), ("ScaleMail", "#8aa0a0", None),
    ("SteelPlate", "#c8d0dc", None), ("Knight", "#c8d0dc", "#3f86ea"), ("ColdIron", "#9fc4e8", "#7fd0ff"),
    ("Flame", "#e4573a", "#ffcf4a"), ("ThunderGod", "#ffe27a", "#7fe8ff"), ("Thunder", "#6a7ad0", "#ffd84a"),
    ("Elven", "#5cb547", "#c8ff9a"), ("Mithril", "#e2f6ff", "#8feaff"), ("Frost", "#bfe8ff", "#8fd8ff"),
    ("Guardian", "#8aa0c8", "#ffd04a"), ("DragonScale", "#3a9a5a", "#ffd04a"), ("Shadow", "#3a2a5a", "#c08aff"),
    ("Storm", "#7fa8e8", "#d8f0ff"), ("Holy", "#fff2c0", "#ffe27a"), ("Star", "#3a4ab0", "#fff6a0"),
    ("Lava", "#4a3030", "#ff7a2a"), ("Styx", "#2f6a6c", "#6fffd8"), ("Phoenix", "#ff6a3a", "#ffd04a"),
    ("DragonSoul", "#b83a3a", "#ffb040"), ("Chaos", "#3a2458", "#ff4aa8"), ("Immortal", "#d8d0b8", "#ffd86a"),
    ("Dawn", "#fff6dc", "#ffd86a"), ("Eternity", "#b0f0ff", "#e0a0ff"), ("Genesis", "#ffe27a", "#fff8e0"),
]


def family(row):
    n, k = row["Anim"], tables.kind(row)
    if any(w in n for w in ("Robe", "Cloak")) or k in ("法袍", "斗篷", "羽衣", "战袍"):
        return "cloth"
    if "Leather" in n:
        return "leather"
    if any(w in n for w in ("Chain", "Mail")):
        return "scale" if "Scale" in n else "chain"
    if "Scale" in n:
        return "scale"
    return "plate"


def colours(row):
    for key, c, a in COLOURS:
        if key in row["Anim"]:
            return c, a
    return "#c8d0dc", None


TORSO = "M30 20 Q38 27 48 27 Q58 27 66 20 L74 26 L72 78 Q48 86 24 78 L22 26 Z"


def build_icon(row, size=96):
    fam = family(row)
    t = tables.tier(row)
    rare = tables.rarity(row)
    base, acc = colours(row)
    acc = acc or (P["gold"] if t >= 2 else None)
    trim = "#8a5a34" if t == 0 else "#c98a3a" if t < 4 else P["gold"]
    svg = Svg(size, size, f"armor_{row['Anim']}")
    if rare >= 1:
        glow(svg, 48, 50, 48, acc or lit(base, 0.5), 0.12 + 0.12 * rare)
    if fam == "cloth":
        # sleeves, then a long robe with a sash
        for s in (-1, 1):
            x = 48 + s * 22
            part(svg, f"M{x} 22 L{x + s * 18} 52 L{x + s * 9} 58 L{x - s * 2} 40 Z", shade(base, 0.1))
        d = "M32 16 Q48 26 64 16 L72 30 L80 88 Q48 94 16 88 L24 30 Z"
        part(svg, d, base, cut=0.6)
        svg.path("M32 16 L48 44 L64 16", fill="none", stroke=trim, stroke_width=4, stroke_linejoin="round")
        svg.path("M32 16 L48 44 L64 16", fill="none", stroke=INK, stroke_width=1.5, stroke_linejoin="round")
        part(svg, "M24 52 Q48 58 72 52 L73 60 Q48 66 23 60 Z", acc or "#8a5a34", ow=2.4)
        line(svg, [(18, 84), (48, 89), (78, 84)], trim, 3)
        if "Phoenix" in row["Anim"] or "Elven" in row["Anim"]:
            for x in (30, 48, 66):
                svg.path(f"M{x} 70 Q{x - 6} 80 {x} 86 Q{x + 6} 80 {x} 70 Z", fill=lit(acc, 0.2), stroke=INK,
                         stroke_width=1.5)
        if "Star" in row["Anim"] or "Chaos" in row["Anim"]:
            for x, y, r in ((34, 74, 4), (58, 70, 3), (64, 82, 3.5)):
                sparkle(svg, x, y, r, colour=acc)
        if "Cloak" in row["Anim"]:
            part(svg, "M30 14 Q48 2 66 14 Q60 24 48 26 Q36 24 30 14 Z", shade(base, 0.2))
    else:
        if fam == "plate":
            body = shade(base, 0.05)
        else:
            body = base
        part(svg, TORSO, body, cut=0.6)
        if fam == "leather":
            svg.path("M26 32 Q48 40 70 32", fill="none", stroke=shade(base, 0.4), stroke_width=1.6,
                     stroke_dasharray="3 3")
            svg.path("M28 70 Q48 76 68 70", fill="none", stroke=shade(base, 0.4), stroke_width=1.6,
                     stroke_dasharray="3 3")
            line(svg, [(32, 24), (62, 74)], INK, 7)
            line(svg, [(32, 24), (62, 74)], "#6b3f1e", 4)
            if "Studded" in row["Anim"]:
                for x, y in ((32, 44), (44, 48), (56, 48), (66, 44), (32, 58), (66, 58), (40, 66), (56, 66)):
                    svg.circle(x, y, 2.4, fill="#d8dce4", stroke=INK, stroke_width=1.3)
        elif fam == "chain":
            for j, y in enumerate(range(32, 78, 6)):
                for x in range(27 + (j % 2) * 3, 71, 6):
                    svg.circle(x, y, 2.3, fill="none", stroke=shade(base, 0.35), stroke_width=1.2)
        elif fam == "scale":
            for j, y in enumerate(range(30, 78, 7)):
                for x in range(26 + (j % 2) * 4, 72, 8):
                    svg.path(f"M{x - 4} {y} Q{x} {y + 7} {x + 4} {y}", fill="none", stroke=shade(base, 0.4),
                             stroke_width=1.5)
        else:
            svg.path("M48 30 V80", stroke=lit(base, 0.4), stroke_width=3, fill="none")
            svg.path("M48 30 V80", stroke=shade(base, 0.3), stroke_width=1.2, fill="none",
                     transform="translate(2 0)")
            svg.path("M28 50 Q48 58 68 50", fill="none", stroke=shade(base, 0.35), stroke_width=2)
            if t >= 4:
                svg.path(TORSO, fill="none", stroke=trim, stroke_width=3, transform="translate(48 50) scale(0.86) "
                         "translate(-48 -50)")
        # a belt for mail and leather; the plate's fauld
        part(svg, "M24 66 Q48 72 72 66 L72 74 Q48 80 24 74 Z", "#6b3f1e" if fam != "plate" else shade(base, 0.15),
             ow=2.4)
        svg.rect(43, 66, 10, 9, rx=2, fill=trim, stroke=INK, stroke_width=1.8)
        # shoulder pads
        for s in (-1, 1):
            x = 48 + s * 27
            pad = (f"M{x - 12} 28 Q{x - 12} 16 {x} 16 Q{x + 12} 16 {x + 12} 28 Q{x} 34 {x - 12} 28 Z")
            part(svg, pad, base if fam != "leather" else shade(base, 0.1), ow=OUTLINE_W)
            if fam == "plate" or t >= 4:
                svg.path(f"M{x - 9} 26 Q{x} 31 {x + 9} 26", fill="none", stroke=trim, stroke_width=2.2)
        svg.path("M30 20 Q38 27 48 27 Q58 27 66 20", fill="none", stroke=trim, stroke_width=3)
    # the gem on the chest, then the light
    if t >= 2 and acc:
        glow(svg, 48, 40, 12, acc, 0.6)
        svg.path("M48 33 L54 40 L48 47 L42 40 Z", fill=acc, stroke=INK, stroke_width=2, stroke_linejoin="round")
        svg.path("M48 35 L51 40 L48 41 Z", fill=WHITE, opacity=0.8)
    svg.path("M32 30 Q30 46 33 60", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.35)
    if t >= 9:
        for s in (-1, 1):
            svg.path(f"M{48 + s * 30} 34 Q{48 + s * 46} 22 {48 + s * 46} 8 Q{48 + s * 40} 20 {48 + s * 34} 22 Z",
                     fill=P["gold_light"], stroke=INK, stroke_width=2, stroke_linejoin="round")
    if rare >= 3:
        sparkle(svg, 80, 16, 6, ink=INK, ow=1.4)
        sparkle(svg, 16, 70, 4.5, colour=lit(acc or base, 0.6))
    return svg


def build_null(size=96):
    svg = Svg(size, size, "armor_NullArmor")
    dashed_slot(svg, size, "chest")
    return svg


def build_all():
    pics = {}
    for row in tables.armors():
        name = f"Armor/{row['Anim']}"
        if row["ID"] == 1:
            pics[name] = Pic(build_null(), "Empty slot (every empty weapon, armor, headwear and pet slot): a faint "
                                           "dashed chest plate on transparent ground.")
            continue
        pics[name] = Pic(build_icon(row), f"{row['WaeponName']}: {family(row)} armor, tier {tables.tier(row)}, "
                                          f"{row['Type']}.")
    return pics, {}
