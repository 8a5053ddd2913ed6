"""Headwear: the hero's helmet and crown (rows of HeadwearHouse.csv), each a
world animation "HeadAnim/<Anim>" worn on the hero's head and an icon
"HeadAnim/HeadSprites/<Anim>".

The game places the picture's centre at the table offset on the hero: the
helmet at (0, 0.95), the head's centre, so the helmet is drawn centred on
the middle of its picture (3 px forward, where hero.py puts the face) and
covers the hair with a plume over the tuft; the crown at (0, 1.0), 5 px
higher, so its picture is taller and the crown sits in its upper half, on
the top of the head. Two frames at 4 fps: a glint crossing the metal.

"HeadAnim/NullAnim" is one empty 8 x 8 frame (nothing worn);
"HeadAnim/HeadSprites/NullAnim" is the empty-slot picture.
"""

import tables
import hero
from svgkit import Svg, fmt, poly_d
from style import INK, P, WHITE, glow, lit, shade, sparkle
from paint import Pic, anim_json, dashed_slot, line, part


def helmet(svg, cx, cy, k, glint):
    """The hero's helmet around a head centred at (cx, cy), scale k."""
    with svg.group(transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        steel = "#c8d4e4"
        # plume over the tuft
        part(svg, "M-6 -33 Q-4 -52 12 -50 Q26 -48 34 -30 Q22 -40 8 -38 Q2 -36 2 -30 Z", "#e4473a")
        d = "M-33 4 Q-35 -34 0 -35 Q35 -34 33 4 L26 6 Q25 -8 18 -12 L-20 -12 Q-27 -8 -27 6 Z"
        part(svg, d, steel, cut=0.55)
        part(svg, "M-34 -10 Q0 -20 34 -10 L33 -2 Q0 -12 -33 -2 Z", P["gold"], ow=2.5)
        svg.path("M0 -34 V-14", stroke=shade(steel, 0.3), stroke_width=2, fill="none")
        for x in (-24, 24):
            part(svg, f"M{x - 6} -4 L{x + 6} -4 L{x + 4} 16 Q{x} 20 {x - 4} 16 Z", steel, ow=2.5)
        svg.path("M-3 -15 L3 -15 L1 -1 L-1 -1 Z", fill=P["gold"], stroke=INK, stroke_width=1.6)
        svg.circle(0, -16, 3.5, fill="#4fb2ff", stroke=INK, stroke_width=1.6)
        svg.path("M-26 -18 Q-20 -30 -6 -31", fill="none", stroke=WHITE, stroke_width=3.2, stroke_linecap="round",
                 opacity=0.6)
        if glint:
            sparkle(svg, 16, -26, 6, ink=INK, ow=1.2)


def crown(svg, cx, base_y, k, glint):
    """The king's crown, its band's bottom at base_y."""
    with svg.group(transform=f"translate({fmt(cx)} {fmt(base_y)}) scale({fmt(k)})"):
        glow(svg, 0, -14, 34, "#ffe27a", 0.5)
        pts = [(-24, 0), (-27, -24), (-14, -12), (-7, -30), (0, -16), (7, -30), (14, -12), (27, -24), (24, 0)]
        part(svg, poly_d(pts), P["gold"], cut=0.55)
        part(svg, "M-25 -6 Q0 -1 25 -6 L25 2 Q0 7 -25 2 Z", P["gold_dark"], ow=2.4)
        for x, y in ((-27, -24), (-7, -30), (7, -30), (27, -24)):
            svg.circle(x, y, 3, fill=WHITE, stroke=INK, stroke_width=1.5)
        for x, c in ((-13, "#4fb2ff"), (0, "#e4473a"), (13, "#5cd05a")):
            svg.circle(x, -2, 3.2, fill=c, stroke=INK, stroke_width=1.5)
            svg.circle(x - 1, -3, 1, fill=WHITE)
        svg.path("M-20 -18 L-22 -6", stroke=WHITE, stroke_width=2.5, opacity=0.6, stroke_linecap="round")
        if glint:
            sparkle(svg, -7, -34, 6, ink=INK, ow=1.2)
            sparkle(svg, 26, -30, 4, colour=P["gold_light"])


def world(row, i):
    if row["Anim"] == "KingsCrown":
        svg = Svg(76, 110, f"head_{row['Anim']}_{i}")
        crown(svg, 38 + 3, 55 - 18, 1.0, i == 1)    # band 23 px above the head centre, on the hair
        return svg
    svg = Svg(78, 100, f"head_{row['Anim']}_{i}")
    helmet(svg, 39 + 3, 50, 1.0, i == 1)
    return svg


def icon(row, size=96):
    svg = Svg(size, size, f"headicon_{row['Anim']}")
    rare = tables.rarity(row)
    glow(svg, 48, 50, 48, "#ffe27a" if rare >= 4 else "#9fd8ff", 0.2 + 0.1 * rare)
    if row["Anim"] == "KingsCrown":
        crown(svg, 48, 70, 1.45, True)
    else:
        helmet(svg, 48, 56, 1.12, True)
    return svg


def build_all():
    pics, anims = {}, {}
    for row in tables.headwear():
        name = row["Anim"]
        if row["ID"] == 1:
            pics[f"HeadAnim/frames/{name}_0"] = Pic(Svg(8, 8, "head_null"), None, None, show=False)
            anims[f"HeadAnim/{name}"] = (anim_json([f"HeadAnim/frames/{name}_0"], 1, True),
                                         "Nothing worn: one fully transparent 8 x 8 frame.")
            s = Svg(96, 96, "headicon_null")
            dashed_slot(s, 96, "chest")
            pics[f"HeadAnim/HeadSprites/{name}"] = Pic(s, "Empty headwear slot: the same dashed chest plate as "
                                                          "`Armor/NullArmor`.")
            continue
        frames = []
        for i in range(2):
            fn = f"HeadAnim/frames/{name}_{i}"
            pics[fn] = Pic(world(row, i), None, None, show=(i == 0))
            frames.append(fn)
        f0 = pics[frames[0]].svg
        pics[f"HeadAnim/HeadSprites/{name}"] = Pic(icon(row), f"{row['WaeponName']} icon. Worn animation "
                                                              f"`HeadAnim/{name}`: {f0.width} x {f0.height}, "
                                                              f"pivot centre = table offset "
                                                              f"({row['V3OffsetX']}, {row['V3OffsetY']}).")
        anims[f"HeadAnim/{name}"] = (anim_json(frames, 4, True), None)
    return pics, anims
