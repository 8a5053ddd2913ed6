"""Enemies: one parametric drawing per family, one picture per row of
EnemyWarehouse.csv, chosen automatically from the row's Chinese name.

Size: the game puts the picture (pivot centre) at (V3OffsetX, V3OffsetY)
of an enemy whose origin is on the battle line and scales it by Scale, so a
picture whose natural height is H = 200 * V3OffsetY / Scale px (ppu 100)
has its bottom row exactly on the line. Every row of the table gives
H = 100 (within a pixel), so the families draw in a box H tall with the
feet on its last rows; floating things hover over a contact shadow drawn
on those rows. Width is the family's own.

Enemies face LEFT, towards the hero. Each family takes a few parameters
(colours, horns, eyes, weapon, heads, bulk ...) from the table FAMILY below,
keyed by the name; the band (the tens digit of the ID, 0..9) makes the
stronger bands look meaner: angrier brows from band 1, glowing eyes from 5,
a dark aura from 6, spikes and crowns near the end.

"Quobble开发者" closes every band: the hooded coder-wizard with a glowing
laptop and a crown. All those rows share the one sprite name "Quobble", so
there is one picture; quobble() takes the band and draws it at the middle
band's strength (its aura grows with the band parameter if the table ever
names one picture per band).

The idle animation "EnemySprites/EnemyAnims/<Sprite>" is 4 frames at 6 fps:
a squash-and-stretch about the feet (walkers) or a bob over the shadow
with flapping wings (fliers); frame 0 is the sprite itself.
"""

import math

import tables
import weapons
from svgkit import Svg, circle_d, fmt, mix, poly_d, smooth_d, star_points
from style import INK, OUTLINE_W, P, WHITE, blob, glow, ground_shadow, lit, shade, sparkle
from paint import Pic, anim_json, ball, eye, flat, glow_eye, line, part

LOOK = (-1.0, 0.15)


def wmat(blade, accent=None, tier=0, handle="#6b3f1e", guard="#9aa2b0"):
    return dict(blade=blade, accent=accent or P["gold"], handle=handle, guard=guard, tier=tier, rarity=0,
                glow=0.0 if accent is None else 0.5, gem=accent is not None, runes=False, aura=False, name="")


def hold(svg, kind, x, y, m, ang=-38, k=0.8):
    """A weapon from weapons.py in a hand at (x, y), pointing forward-left."""
    with svg.group(transform=f"translate({fmt(x)} {fmt(y)}) rotate({fmt(ang)}) scale({fmt(k)})"):
        opt = {}
        weapons.DRAW[kind](svg, m, ang, OUTLINE_W / k, opt, None)


def angry_eyes(svg, pts, r, band, colour=None):
    for x, y in pts:
        if colour and band >= 5:
            glow_eye(svg, x, y, r * 0.8, colour)
            line(svg, [(x - r * 1.2, y - r * 1.3), (x + r * 1.1, y - r * 0.7)], INK, max(2.0, r * 0.5))
        else:
            eye(svg, x, y, r, LOOK, angry=min(1.0, band * 0.25) if band else 0.0)


def horns(svg, x, y, s, col="#f3ead8", n=2, curl=1.0):
    for dx in ((-1, 1) if n == 2 else (0,)):
        hx = x + dx * s * 0.6
        d = (f"M{fmt(hx - s * 0.22)} {fmt(y)} Q{fmt(hx + dx * s * 0.3 * curl)} {fmt(y - s * 0.9)} "
             f"{fmt(hx + dx * s * 0.55)} {fmt(y - s * 1.15)} Q{fmt(hx + dx * s * 0.05)} {fmt(y - s * 0.5)} "
             f"{fmt(hx + s * 0.22)} {fmt(y)} Z")
        part(svg, d, col, ow=2.5)


def aura(svg, cx, cy, r, band, colour):
    if band >= 6:
        glow(svg, cx, cy, r, colour, 0.25 + 0.06 * (band - 6))


# --- families ---------------------------------------------------------------------

def slime(svg, w, h, p, f):
    G = h - 3
    c = p["c"]
    cx, top = w / 2, 18 + (8 if not p.get("hat") else 22)
    ground_shadow(svg, cx, G, w * 0.4, 4)
    d = (f"M{fmt(cx - w * 0.42)} {G} Q{fmt(cx - w * 0.46)} {fmt(top + 20)} {fmt(cx)} {fmt(top)} "
         f"Q{fmt(cx + w * 0.48)} {fmt(top + 22)} {fmt(cx + w * 0.43)} {G} Q{fmt(cx)} {fmt(G + 2)} "
         f"{fmt(cx - w * 0.42)} {G} Z")
    part(svg, d, c, cut=0.6, soft=True)
    svg.ellipse(cx - w * 0.2, top + 14, 9, 5, fill=WHITE, opacity=0.55, transform=f"rotate(-30 {fmt(cx - w * 0.2)} "
                f"{fmt(top + 14)})")
    svg.circle(cx - w * 0.3, top + 24, 2.5, fill=WHITE, opacity=0.5)
    ey = top + 30
    if not p.get("frog"):       # a frog's eyes sit on top of its head instead
        angry_eyes(svg, [(cx - 20, ey), (cx + 2, ey)], 7, p["band"])
    svg.path(f"M{fmt(cx - 16)} {fmt(ey + 14)} Q{fmt(cx - 9)} {fmt(ey + 20)} {fmt(cx - 2)} {fmt(ey + 14)}",
             fill="none", stroke=INK, stroke_width=2.5, stroke_linecap="round")
    if p.get("frog"):
        for x in (cx - 14, cx + 8):
            ball(svg, x, top + 4, 9, c, shine=False)
            eye(svg, x - 1, top + 3, 5.5, LOOK)
        svg.ellipse(cx - 30, G - 4, 12, 5, fill=shade(c), stroke=INK, stroke_width=2.5)
    if p.get("hat"):
        part(svg, f"M{fmt(cx - 12)} {fmt(top + 2)} L{fmt(cx + 2)} {fmt(top - 20)} L{fmt(cx + 12)} {fmt(top + 3)} Z",
             P["gold"])


def mushroom(svg, w, h, p, f):
    G = h - 3
    cx = w / 2
    ground_shadow(svg, cx, G, 28, 4)
    stem = "#f6e6c8"
    d = (f"M{fmt(cx - 16)} {G} Q{fmt(cx - 18)} {G - 26} {fmt(cx - 13)} {G - 46} H{fmt(cx + 13)} "
         f"Q{fmt(cx + 18)} {G - 26} {fmt(cx + 16)} {G} Z")
    part(svg, d, stem)
    angry_eyes(svg, [(cx - 9, G - 30), (cx + 5, G - 30)], 5.5, p["band"])
    svg.path(f"M{fmt(cx - 8)} {G - 17} Q{fmt(cx - 3)} {G - 13} {fmt(cx + 2)} {G - 17}", fill="none", stroke=INK,
             stroke_width=2.2, stroke_linecap="round")
    if p.get("tree"):
        for s in (-1, 1):
            line(svg, [(cx + 15 * s, G - 30), (cx + 30 * s, G - 42), (cx + 34 * s, G - 52)], INK, 6)
            line(svg, [(cx + 15 * s, G - 30), (cx + 30 * s, G - 42), (cx + 34 * s, G - 52)], "#8a5a34", 3)
        blob(svg, [(cx - 20, 34, 18), (cx + 16, 30, 20), (cx - 2, 20, 19), (cx, 44, 20)], p["c"])
        for x, y in ((cx - 16, 30), (cx + 12, 22), (cx + 4, 44)):
            svg.circle(x, y, 3.5, fill="#ff7a8a", stroke=INK, stroke_width=1.5)
        return
    d = (f"M{fmt(cx - 40)} 58 Q{fmt(cx - 42)} 14 {fmt(cx)} 12 Q{fmt(cx + 42)} 14 {fmt(cx + 40)} 58 "
         f"Q{fmt(cx)} 66 {fmt(cx - 40)} 58 Z")
    part(svg, d, p["c"], cut=0.6)
    for x, y, r in ((cx - 20, 36, 7), (cx + 4, 24, 6), (cx + 22, 42, 6.5), (cx - 4, 48, 4.5), (cx - 28, 52, 3.5)):
        svg.circle(x, y, r, fill="#fff4e0", stroke=INK, stroke_width=1.8)
    svg.path(f"M{fmt(cx - 28)} 30 Q{fmt(cx - 20)} 18 {fmt(cx - 6)} 16", fill="none", stroke=WHITE, stroke_width=3,
             stroke_linecap="round", opacity=0.5)
    if p.get("drip"):
        for x in (cx - 30, cx + 26):
            svg.path(f"M{fmt(x)} 58 Q{fmt(x - 3)} 66 {fmt(x)} 68 Q{fmt(x + 3)} 66 {fmt(x)} 58 Z", fill="#a6f05a",
                     stroke=INK, stroke_width=1.5)


def wing(svg, x, y, s, side, c, flap, kind="bat"):
    """A wing from the shoulder (x, y), spreading to side (-1 left, 1 right);
    flap 0..1 lifts it."""
    a = -flap * 18 * side
    with svg.group(transform=f"rotate({fmt(a)} {fmt(x)} {fmt(y)})"):
        if kind == "bat":
            pts = [(x, y), (x + side * s * 0.5, y - s * 0.55), (x + side * s, y - s * 0.35),
                   (x + side * s * 0.95, y + s * 0.1), (x + side * s * 0.7, y - s * 0.02),
                   (x + side * s * 0.55, y + s * 0.25), (x + side * s * 0.35, y + s * 0.08), (x + side * s * 0.2, y + s * 0.3)]
            part(svg, poly_d(pts), c, cut=0.6)
            line(svg, [(x, y), (x + side * s * 0.5, y - s * 0.55)], shade(c, 0.4), 2)
        else:
            for i in range(4):
                k = 1 - i * 0.18
                d = (f"M{fmt(x)} {fmt(y + i * 3)} Q{fmt(x + side * s * 0.5 * k)} {fmt(y - s * 0.6 * k + i * 6)} "
                     f"{fmt(x + side * s * k)} {fmt(y - s * 0.35 * k + i * 9)} Q{fmt(x + side * s * 0.6 * k)} "
                     f"{fmt(y + i * 6 + 4)} {fmt(x)} {fmt(y + 10 + i * 3)} Z")
                part(svg, d, lit(c, 0.12 * i), cut=0.6, ow=2.5)


def flier_bob(f):
    return (0, -3, -5, -3)[f], (0.0, 0.6, 1.0, 0.6)[f]


def bat(svg, w, h, p, f):
    G = h - 3
    dy, flap = flier_bob(f)
    cx, cy = w / 2, 44 + dy
    ground_shadow(svg, cx, G, 20, 3.5, 0.18)
    aura(svg, cx, cy, 46, p["band"], "#ff3a5a")
    for s in (-1, 1):
        wing(svg, cx + s * 10, cy - 4, 44, s, p["c2"], flap)
    for s in (-1, 1):
        part(svg, f"M{fmt(cx + s * 6)} {fmt(cy - 14)} L{fmt(cx + s * 16)} {fmt(cy - 34)} L{fmt(cx + s * 18)} "
                  f"{fmt(cy - 12)} Z", p["c"])
    ball(svg, cx, cy, 19, p["c"])
    angry_eyes(svg, [(cx - 9, cy - 3), (cx + 4, cy - 3)], 5, p["band"], "#ff4a4a")
    for x in (cx - 8, cx + 1):
        svg.poly([(x, cy + 8), (x + 2.5, cy + 14), (x + 5, cy + 8)], fill=WHITE, stroke=INK, stroke_width=1.5,
                 stroke_linejoin="round")


def bird(svg, w, h, p, f):
    G = h - 3
    dy, flap = flier_bob(f)
    cx, cy = w / 2 + 6, 50 + dy
    ground_shadow(svg, cx, G, 24, 3.5, 0.18)
    c, c2 = p["c"], p["c2"]
    aura(svg, cx, cy, 50, p["band"], p.get("glow", c2))
    if p.get("glowing"):
        glow(svg, cx, cy, 48, p["glowing"], 0.5)
    wing(svg, cx + 8, cy - 4, 46, 1, c2, flap, "feather")
    for i in range(3):   # tail
        part(svg, f"M{fmt(cx + 16)} {fmt(cy + 4)} L{fmt(cx + 44)} {fmt(cy - 2 + i * 9)} L{fmt(cx + 40)} "
                  f"{fmt(cy + 6 + i * 9)} Z", lit(c2, 0.1 * i), ow=2.5)
    ball(svg, cx, cy + 2, 20, c)
    ball(svg, cx - 16, cy - 14, 14, c)
    part(svg, f"M{fmt(cx - 28)} {fmt(cy - 18)} L{fmt(cx - 44)} {fmt(cy - 11)} L{fmt(cx - 27)} {fmt(cy - 6)} Z",
         "#ffc83a")
    angry_eyes(svg, [(cx - 19, cy - 17)], 4.8, p["band"], "#ffffff")
    for i in range(3):   # crest
        part(svg, f"M{fmt(cx - 14 + i * 5)} {fmt(cy - 25)} Q{fmt(cx - 8 + i * 7)} {fmt(cy - 44 + i * 4)} "
                  f"{fmt(cx + i * 6)} {fmt(cy - 40 + i * 5)} Q{fmt(cx - 6 + i * 5)} {fmt(cy - 30)} "
                  f"{fmt(cx - 8 + i * 5)} {fmt(cy - 24)} Z", c2, ow=2.2)
    wing(svg, cx + 2, cy - 2, 40, -1, lit(c2, 0.15), flap, "feather")
    if p.get("bolt"):
        svg.poly([(cx + 2, cy - 4), (cx - 6, cy + 8), (cx, cy + 8), (cx - 4, cy + 20), (cx + 8, cy + 4),
                  (cx + 2, cy + 4), (cx + 6, cy - 4)], fill="#fff27a", stroke=INK, stroke_width=2,
                 stroke_linejoin="round")
    for s in (-4, 6):
        line(svg, [(cx + s, cy + 20), (cx + s - 2, cy + 30)], INK, 3)


def beast(svg, w, h, p, f):
    """Quadrupeds facing left: wolves, rabbits, rats, bears, hounds."""
    G = h - 3
    c, belly = p["c"], p.get("belly", lit(p["c"], 0.4))
    bulk = p.get("bulk", 0.5)
    bx0, bx1 = 30, w - 22
    by = G - 26 - 20 * bulk
    br = 16 + 8 * bulk
    ground_shadow(svg, w / 2, G, w * 0.38, 4)
    aura(svg, w / 2, by, w * 0.5, p["band"], "#ff3a2a")
    # tail
    t = p.get("tail", "bushy")
    tx = bx1 + 2
    if t == "bushy":
        part(svg, f"M{fmt(tx - 6)} {fmt(by - 4)} Q{fmt(tx + 18)} {fmt(by - 26)} {fmt(tx + 16)} {fmt(by - 40)} "
                  f"Q{fmt(tx + 2)} {fmt(by - 20)} {fmt(tx - 8)} {fmt(by + 6)} Z", c)
    elif t == "nine":
        # A fan of bushy tails, each tipped with the mane's colour.
        tip = p.get("mane", WHITE)
        for a in (-60, -36, -12, 12, 36):
            with svg.group(transform=f"rotate({a} {fmt(tx - 6)} {fmt(by)})"):
                part(svg, f"M{fmt(tx - 6)} {fmt(by)} Q{fmt(tx + 26)} {fmt(by - 6)} {fmt(tx + 16)} "
                          f"{fmt(by - 34)} Q{fmt(tx - 10)} {fmt(by - 30)} {fmt(tx - 6)} {fmt(by)} Z", c)
                svg.circle(tx + 13, by - 29, 4.5, fill=tip)
    elif t == "thin":
        svg.path(f"M{fmt(tx - 6)} {fmt(by)} Q{fmt(tx + 22)} {fmt(by - 4)} {fmt(tx + 14)} {fmt(by - 30)}", fill="none",
                 stroke=INK, stroke_width=6, stroke_linecap="round")
        svg.path(f"M{fmt(tx - 6)} {fmt(by)} Q{fmt(tx + 22)} {fmt(by - 4)} {fmt(tx + 14)} {fmt(by - 30)}", fill="none",
                 stroke=p.get("tailc", "#f0a0a8"), stroke_width=2.5, stroke_linecap="round")
    elif t == "puff":
        ball(svg, tx + 2, by - 8, 8, WHITE)
    elif t == "snake":
        svg.path(f"M{fmt(tx - 6)} {fmt(by)} Q{fmt(tx + 24)} {fmt(by + 4)} {fmt(tx + 12)} {fmt(by - 30)}", fill="none",
                 stroke=INK, stroke_width=9, stroke_linecap="round")
        svg.path(f"M{fmt(tx - 6)} {fmt(by)} Q{fmt(tx + 24)} {fmt(by + 4)} {fmt(tx + 12)} {fmt(by - 30)}", fill="none",
                 stroke="#6fbf4a", stroke_width=5, stroke_linecap="round")
        ball(svg, tx + 10, by - 32, 6, "#6fbf4a", shine=False)
        svg.circle(tx + 8, by - 33, 1.6, fill="#ff3a3a")
    # legs behind then body then legs in front
    leg_w = 9 + 4 * bulk
    for x in (bx0 + 10, bx1 - 6):
        part(svg, f"M{fmt(x)} {fmt(by)} H{fmt(x + leg_w)} V{G} H{fmt(x - 2)} Z", shade(c, 0.2), ow=2.5)
    d = circle_d(0, 0, 1)
    body = [(bx0 + br, by - br, br * 2 * 0 + br), (bx1 - br, by - br * 0.8, br * 0.9)]
    body = [(bx0 + br * 0.8, by - br * 0.3, br), (bx1 - br * 0.9, by - br * 0.2, br * 0.95),
            (bx0 + br, by - br * 0.2, br * 0.9, )]
    blob(svg, [(bx0 + br * 0.6, by - br * 0.3, br), (bx1 - br * 0.8, by - br * 0.1, br * 0.9),
               (bx0 + br * 0.5, by - br * 1.2 + 4, (bx1 - bx0) - br * 1.1, br * 1.8)], c, shine=False)
    if p.get("mane"):
        blob(svg, [(bx0 + 12, by - br - 4, 15), (bx0 + 22, by - br + 8, 13), (bx0 + 4, by - br + 10, 12)],
             p["mane"], shine=False)
    for x in (bx0 - 2, bx1 - 18):
        part(svg, f"M{fmt(x)} {fmt(by - 2)} H{fmt(x + leg_w)} V{G} H{fmt(x - 3)} Q{fmt(x - 6)} {G - 3} {fmt(x - 2)} {G - 6} Z",
             c, ow=2.5)
    if p.get("saddle"):
        part(svg, f"M{fmt(bx0 + 26)} {fmt(by - br * 1.6)} H{fmt(bx1 - 16)} V{fmt(by - br * 0.9)} H{fmt(bx0 + 26)} Z",
             "#a83a2a")
    # heads (the front one last)
    heads = p.get("heads", 1)
    for i in reversed(range(heads)):
        off = (i - (heads - 1) / 2) * 16 if heads > 1 else 0
        head_beast(svg, bx0 + 2 + abs(off) * 0.4, by - br - 6 + off * 0.9, p, 1.0 if i == heads // 2 else 0.85)


def head_beast(svg, x, y, p, k):
    c = p["c"]
    ears = p.get("ears", "pointy")
    r = 15 * k * (1 + 0.25 * p.get("bulk", 0.5))
    if ears == "pointy":
        for dx in (-2, 10):
            part(svg, f"M{fmt(x + dx * k)} {fmt(y - r * 0.6)} L{fmt(x + (dx + 4) * k)} {fmt(y - r * 1.7)} "
                      f"L{fmt(x + (dx + 11) * k)} {fmt(y - r * 0.5)} Z", c, ow=2.5)
    elif ears == "long":
        for dx in (0, 10):
            part(svg, f"M{fmt(x + dx * k)} {fmt(y - r * 0.6)} Q{fmt(x + (dx + 2) * k)} {fmt(y - r * 3)} "
                      f"{fmt(x + (dx + 10) * k)} {fmt(y - r * 2.6)} Q{fmt(x + (dx + 9) * k)} {fmt(y - r)} "
                      f"{fmt(x + (dx + 8) * k)} {fmt(y - r * 0.5)} Z", c, ow=2.5)
    elif ears == "round":
        for dx in (-4, 12):
            ball(svg, x + dx * k, y - r * 0.8, 6 * k, c, ow=2.5, shine=False)
    if p.get("horn"):
        horns(svg, x + 4, y - r * 0.7, 12 * k, p["horn"])
    snout = p.get("snout", 1.0)
    blob(svg, [(x, y, r), (x - r * 0.7 * snout, y + r * 0.35, r * 0.6)], c, shine=False)
    svg.ellipse(x - r * 0.7 * snout - r * 0.45, y + r * 0.2, 3.2 * k, 2.6 * k, fill=INK)
    if p.get("fangs", True):
        for dx in (-0.5, 0.05):
            xx = x - r * 0.7 * snout + dx * r
            svg.poly([(xx, y + r * 0.8), (xx + 2.5 * k, y + r * 1.15), (xx + 4.5 * k, y + r * 0.8)], fill=WHITE,
                     stroke=INK, stroke_width=1.3, stroke_linejoin="round")
    angry_eyes(svg, [(x - r * 0.2, y - r * 0.25)], 4.8 * k, p["band"], p.get("eyec", "#ff4a3a"))


def humanoid(svg, w, h, p, f):
    G = h - 3
    bulk = p.get("bulk", 0.3)
    cx = w / 2 + 2
    skin = p["skin"]
    cloth = p.get("cloth", "#8a5a34")
    hr = 19 - 5 * bulk
    head_y = 6 + hr + (10 if p.get("horns") or p.get("crown") or p.get("hood") == "tall" else 2)
    neck = head_y + hr * 0.8
    hip = G - 22
    tw = 24 + 22 * bulk
    ground_shadow(svg, cx, G, tw * 0.9, 4)
    aura(svg, cx, (head_y + G) / 2, h * 0.62, p["band"], p.get("aurac", "#b02a4a"))
    if p.get("wings"):
        wing(svg, cx + 4, neck + 8, 38 + 8 * bulk, 1, p.get("wingc", shade(skin, 0.2)), 0.3 * (f % 2),
             p.get("wingkind", "bat"))
    if p.get("tail"):
        svg.path(f"M{fmt(cx + tw * 0.3)} {fmt(hip - 4)} Q{fmt(cx + tw * 0.9 + 14)} {fmt(G - 2)} {fmt(cx + tw + 16)} "
                 f"{fmt(hip - 16)}", fill="none", stroke=INK, stroke_width=10, stroke_linecap="round")
        svg.path(f"M{fmt(cx + tw * 0.3)} {fmt(hip - 4)} Q{fmt(cx + tw * 0.9 + 14)} {fmt(G - 2)} {fmt(cx + tw + 16)} "
                 f"{fmt(hip - 16)}", fill="none", stroke=p.get("tailc", skin), stroke_width=5, stroke_linecap="round")
    # back arm
    sh_y = neck + 6
    back_hand = (cx + tw * 0.55 + 4, hip - 6)
    line(svg, [(cx + tw * 0.35, sh_y), back_hand], INK, 9 + 4 * bulk + 5)
    line(svg, [(cx + tw * 0.35, sh_y), back_hand], shade(p.get("arm", skin), 0.15), 9 + 4 * bulk)
    if p.get("robe"):
        d = (f"M{fmt(cx - tw / 2)} {fmt(neck)} H{fmt(cx + tw / 2)} L{fmt(cx + tw / 2 + 10)} {G} "
             f"Q{fmt(cx)} {G + 2} {fmt(cx - tw / 2 - 10)} {G} Z")
        part(svg, d, cloth, cut=0.6)
        line(svg, [(cx - 2, neck + 6), (cx - 4, G - 2)], p.get("trim", P["gold"]), 3)
    else:
        for dx in (-tw * 0.28, tw * 0.22):
            lw = 9 + 5 * bulk
            col = p.get("legs", shade(cloth, 0.2))
            part(svg, f"M{fmt(cx + dx - lw / 2)} {fmt(hip - 4)} H{fmt(cx + dx + lw / 2)} V{G} H{fmt(cx + dx - lw / 2 - 6)} "
                      f"Q{fmt(cx + dx - lw / 2 - 8)} {G - 5} {fmt(cx + dx - lw / 2)} {G - 7} Z", col, ow=2.6)
        d = (f"M{fmt(cx - tw / 2)} {fmt(neck + 4)} Q{fmt(cx - tw / 2)} {fmt(neck)} {fmt(cx - tw / 2 + 5)} {fmt(neck)} "
             f"H{fmt(cx + tw / 2 - 5)} Q{fmt(cx + tw / 2)} {fmt(neck)} {fmt(cx + tw / 2)} {fmt(neck + 4)} "
             f"L{fmt(cx + tw / 2 + 3)} {fmt(hip)} H{fmt(cx - tw / 2 - 3)} Z")
        part(svg, d, cloth, cut=0.6)
        if p.get("plate"):
            svg.path(f"M{fmt(cx - tw / 2 + 4)} {fmt(neck + 10)} H{fmt(cx + tw / 2 - 4)}", stroke=lit(cloth, 0.4),
                     stroke_width=2.5, fill="none", stroke_linecap="round")
        if p.get("ribs"):
            for i in range(3):
                yy = neck + 7 + i * 7
                line(svg, [(cx - tw * 0.35, yy), (cx + tw * 0.35, yy)], shade(cloth, 0.45), 2.5)
        if p.get("wraps"):
            for i in range(4):
                yy = neck + 5 + i * 8
                line(svg, [(cx - tw / 2, yy + 3), (cx + tw / 2, yy - 2)], shade(cloth, 0.25), 1.8)
        svg.path(f"M{fmt(cx - tw / 2 - 2)} {fmt(hip - 5)} H{fmt(cx + tw / 2 + 2)}", stroke=INK, stroke_width=5,
                 fill="none")
        svg.path(f"M{fmt(cx - tw / 2 - 2)} {fmt(hip - 5)} H{fmt(cx + tw / 2 + 2)}", stroke=p.get("belt", "#6b3f1e"),
                 stroke_width=2.5, fill="none")
    # head
    head_human(svg, cx - 2, head_y, hr, p)
    # front arm and weapon
    hand = (cx - tw / 2 - 6, hip - 14)
    line(svg, [(cx - tw * 0.3, sh_y), hand], INK, 9 + 4 * bulk + 5)
    line(svg, [(cx - tw * 0.3, sh_y), hand], p.get("arm", skin), 9 + 4 * bulk)
    wpn = p.get("weapon")
    if wpn:
        kind, m = wpn
        ang = {"bow": 0, "staff": -8, "spear": -30, "axe": -25, "hammer": -25, "scythe": -8}.get(kind, -40)
        hold(svg, kind, hand[0], hand[1], m, ang, 0.62 + 0.25 * bulk)
    ball(svg, hand[0], hand[1], 5 + 1.5 * bulk, p.get("hand", skin), ow=2.4, shine=False)
    if p.get("orb"):
        glow(svg, hand[0] - 4, hand[1] - 16, 16, p["orb"], 0.8)
        ball(svg, hand[0] - 4, hand[1] - 16, 6, lit(p["orb"], 0.3), ow=2)


def head_human(svg, x, y, r, p):
    skin = p["skin"]
    kind = p.get("head", "plain")
    if p.get("hood"):
        hc = p.get("hoodc", p.get("cloth"))
        tall = p.get("hood") == "tall"
        d = (f"M{fmt(x - r - 4)} {fmt(y + r)} Q{fmt(x - r - 6)} {fmt(y - r)} {fmt(x + (4 if tall else 0))} "
             f"{fmt(y - r - (14 if tall else 5))} Q{fmt(x + r + 6)} {fmt(y - r * 0.6)} {fmt(x + r + 5)} {fmt(y + r)} Z")
        part(svg, d, hc, cut=0.6)
    if kind == "goblin":
        for s, ln in ((-1, 16), (1, 13)):
            part(svg, f"M{fmt(x + s * r * 0.7)} {fmt(y - 4)} L{fmt(x + s * (r + ln))} {fmt(y - 10)} "
                      f"L{fmt(x + s * r * 0.8)} {fmt(y + 5)} Z", skin, ow=2.5)
    if kind == "skull":
        ball(svg, x, y, r, skin)
        part(svg, f"M{fmt(x - r * 0.7)} {fmt(y + r * 0.5)} H{fmt(x + r * 0.5)} V{fmt(y + r * 1.05)} "
                  f"H{fmt(x - r * 0.7)} Z", skin, ow=2.5)
        for dx in (-0.45, 0.15):
            svg.ellipse(x + dx * r, y - r * 0.05, r * 0.26, r * 0.3, fill=INK)
            svg.circle(x + dx * r, y - r * 0.05, r * 0.1, fill=p.get("eyec", "#ff5a3a"))
        for i in range(3):
            line(svg, [(x - r * 0.5 + i * r * 0.35, y + r * 0.6), (x - r * 0.5 + i * r * 0.35, y + r * 0.95)], INK, 1.5)
    else:
        if kind == "furry":
            blob(svg, [(x, y, r + 3), (x - r * 0.6, y - r * 0.5, r * 0.6), (x + r * 0.6, y - r * 0.6, r * 0.6)], skin,
                 shine=False)
        elif kind == "lizard":
            blob(svg, [(x, y, r), (x - r * 0.9, y + r * 0.3, r * 0.55)], skin, shine=False)
            for i in range(3):
                part(svg, f"M{fmt(x - 2 + i * 6)} {fmt(y - r + 2)} L{fmt(x + 2 + i * 6)} {fmt(y - r - 8)} "
                          f"L{fmt(x + 6 + i * 6)} {fmt(y - r + 3)} Z", p.get("crest", "#e4473a"), ow=2)
        else:
            ball(svg, x, y, r, skin, shine=False)
        if p.get("mask"):
            part(svg, f"M{fmt(x - r)} {fmt(y + 1)} Q{fmt(x)} {fmt(y + r * 0.9)} {fmt(x + r * 0.6)} {fmt(y + 1)} Z",
                 p["mask"], ow=2)
        ec = p.get("eyec")
        angry_eyes(svg, [(x - r * 0.45, y - 1), (x + r * 0.1, y - 1)], r * 0.26, p["band"], ec or "#ff5a3a")
        if kind == "orc":
            for dx in (-0.6, 0.05):
                svg.poly([(x + dx * r, y + r * 0.55), (x + dx * r + 2, y + r * 0.2), (x + dx * r + 4.5, y + r * 0.55)],
                         fill=WHITE, stroke=INK, stroke_width=1.5, stroke_linejoin="round")
        elif kind != "lizard":
            svg.path(f"M{fmt(x - r * 0.55)} {fmt(y + r * 0.5)} Q{fmt(x - r * 0.25)} {fmt(y + r * 0.3)} "
                     f"{fmt(x + r * 0.05)} {fmt(y + r * 0.5)}", fill="none", stroke=INK, stroke_width=2.2,
                     stroke_linecap="round")
        if kind == "zombie":
            line(svg, [(x + r * 0.3, y - r * 0.7), (x + r * 0.55, y - r * 0.3)], shade(skin, 0.5), 1.8)
            svg.path(f"M{fmt(x - r * 0.3)} {fmt(y - r)} L{fmt(x - r * 0.1)} {fmt(y - r * 0.6)}", stroke=INK, stroke_width=1.5)
    if p.get("helmet"):
        hc = p["helmet"]
        d = (f"M{fmt(x - r - 3)} {fmt(y - 2)} Q{fmt(x - r - 3)} {fmt(y - r - 5)} {fmt(x)} {fmt(y - r - 5)} "
             f"Q{fmt(x + r + 3)} {fmt(y - r - 5)} {fmt(x + r + 3)} {fmt(y + r * 0.6)} L{fmt(x + r * 0.2)} {fmt(y + r * 0.6)} "
             f"L{fmt(x + r * 0.2)} {fmt(y - r * 0.35)} L{fmt(x - r - 3)} {fmt(y - r * 0.35)} Z")
        part(svg, d, hc, cut=0.55)
        if p.get("plume"):
            part(svg, f"M{fmt(x)} {fmt(y - r - 4)} Q{fmt(x + r)} {fmt(y - r - 18)} {fmt(x + r + 14)} {fmt(y - r + 2)} "
                      f"Q{fmt(x + r)} {fmt(y - r - 6)} {fmt(x + 4)} {fmt(y - r - 1)} Z", p["plume"], ow=2.2)
    if p.get("horns"):
        horns(svg, x, y - r * 0.7, r * 0.9, p["horns"])
    if p.get("halo"):
        svg.ellipse(x, y - r - 8, r * 0.9, 4, fill="none", stroke=INK, stroke_width=6)
        svg.ellipse(x, y - r - 8, r * 0.9, 4, fill="none", stroke=p["halo"], stroke_width=3)
    if p.get("crown"):
        crown(svg, x, y - r + 2, r * 1.5, p["crown"])


def crown(svg, x, y, wd, col=None):
    col = col or P["gold"]
    pts = [(x - wd / 2, y), (x - wd / 2, y - wd * 0.45), (x - wd / 4, y - wd * 0.22), (x, y - wd * 0.55),
           (x + wd / 4, y - wd * 0.22), (x + wd / 2, y - wd * 0.45), (x + wd / 2, y)]
    part(svg, poly_d(pts), col, ow=2.5)
    svg.circle(x, y - wd * 0.15, wd * 0.08, fill="#e4473a", stroke=INK, stroke_width=1.4)


def ghost(svg, w, h, p, f):
    G = h - 3
    dy, _ = flier_bob(f)
    c = p["c"]
    cx, top = w / 2, 12 + dy
    ground_shadow(svg, cx, G, 22, 3.5, 0.18)
    glow(svg, cx, top + 36, 48, p.get("glowc", lit(c, 0.3)), 0.45)
    wav = (f % 2) * 3
    d = (f"M{fmt(cx - 28)} {fmt(top + 34)} Q{fmt(cx - 28)} {fmt(top)} {fmt(cx)} {fmt(top)} Q{fmt(cx + 28)} {fmt(top)} "
         f"{fmt(cx + 28)} {fmt(top + 34)} L{fmt(cx + 34)} {fmt(top + 72 + wav)} Q{fmt(cx + 22)} {fmt(top + 64)} "
         f"{fmt(cx + 16)} {fmt(top + 76 - wav)} Q{fmt(cx + 6)} {fmt(top + 64)} {fmt(cx - 4)} {fmt(top + 78 + wav)} "
         f"Q{fmt(cx - 12)} {fmt(top + 64)} {fmt(cx - 22)} {fmt(top + 74 - wav)} Q{fmt(cx - 30)} {fmt(top + 60)} "
         f"{fmt(cx - 28)} {fmt(top + 34)} Z")
    part(svg, d, c, cut=0.62, soft=True, opacity=0.92)
    if p.get("hair"):
        part(svg, f"M{fmt(cx - 26)} {fmt(top + 20)} Q{fmt(cx)} {fmt(top - 10)} {fmt(cx + 30)} {fmt(top + 14)} "
                  f"Q{fmt(cx + 44)} {fmt(top + 40)} {fmt(cx + 40)} {fmt(top + 62)} Q{fmt(cx + 26)} {fmt(top + 30)} "
                  f"{fmt(cx + 4)} {fmt(top + 14)} Q{fmt(cx - 14)} {fmt(top + 14)} {fmt(cx - 26)} {fmt(top + 20)} Z",
             p["hair"])
    if p.get("hood"):
        part(svg, f"M{fmt(cx - 30)} {fmt(top + 40)} Q{fmt(cx - 30)} {fmt(top - 6)} {fmt(cx + 4)} {fmt(top - 6)} "
                  f"Q{fmt(cx + 32)} {fmt(top)} {fmt(cx + 30)} {fmt(top + 40)} Q{fmt(cx)} {fmt(top + 16)} "
                  f"{fmt(cx - 30)} {fmt(top + 40)} Z", p["hood"])
    ey = top + 28
    ec = p.get("eyec", "#6ff0ff")
    for x in (cx - 14, cx + 2):
        svg.ellipse(x, ey, 5, 7, fill=INK)
        if p["band"] >= 4:
            glow(svg, x, ey, 10, ec, 0.6)
            svg.circle(x, ey, 2.6, fill=ec)
        else:
            svg.circle(x - 1.5, ey - 2.5, 1.8, fill=WHITE)
    if p.get("maw"):
        part(svg, f"M{fmt(cx - 18)} {fmt(ey + 12)} Q{fmt(cx - 6)} {fmt(ey + 32)} {fmt(cx + 8)} {fmt(ey + 12)} Z", "#3a0a2a",
             ow=2.5)
        for i in range(4):
            xx = cx - 15 + i * 6
            svg.poly([(xx, ey + 12), (xx + 3, ey + 18), (xx + 6, ey + 12)], fill=WHITE, stroke=INK, stroke_width=1.2)
    else:
        svg.ellipse(cx - 6, ey + 15, 5, 6, fill=INK)
    for s in (-1, 1):      # little arms
        x = cx + s * 26
        part(svg, f"M{fmt(x)} {fmt(top + 38)} Q{fmt(x + s * 14)} {fmt(top + 42)} {fmt(x + s * 10)} {fmt(top + 52)} "
                  f"Q{fmt(x)} {fmt(top + 48)} {fmt(x - s * 2)} {fmt(top + 46)} Z", c, ow=2.5, opacity=0.92)


def elemental(svg, w, h, p, f):
    G = h - 3
    dy, _ = flier_bob(f)
    cx, cy = w / 2, 48 + dy
    c = p["c"]
    ground_shadow(svg, cx, G, 24, 3.5, 0.2)
    glow(svg, cx, cy, 52, lit(c, 0.3), 0.6)
    kind = p["elem"]
    if kind == "fire":
        flick = (f % 2) * 4
        d = (f"M{fmt(cx)} {fmt(cy + 34)} Q{fmt(cx - 34)} {fmt(cy + 30)} {fmt(cx - 28)} {fmt(cy)} "
             f"Q{fmt(cx - 26)} {fmt(cy - 18)} {fmt(cx - 14)} {fmt(cy - 26)} Q{fmt(cx - 14)} {fmt(cy - 12)} "
             f"{fmt(cx - 6)} {fmt(cy - 12)} Q{fmt(cx - 12)} {fmt(cy - 34)} {fmt(cx + 4 - flick)} {fmt(cy - 44)} "
             f"Q{fmt(cx + 4)} {fmt(cy - 24)} {fmt(cx + 14)} {fmt(cy - 18)} Q{fmt(cx + 20)} {fmt(cy - 28)} "
             f"{fmt(cx + 20 + flick)} {fmt(cy - 34)} Q{fmt(cx + 34)} {fmt(cy - 6)} {fmt(cx + 28)} {fmt(cy + 14)} "
             f"Q{fmt(cx + 22)} {fmt(cy + 32)} {fmt(cx)} {fmt(cy + 34)} Z")
        part(svg, d, c, cut=0.62)
        svg.path(f"M{fmt(cx)} {fmt(cy + 26)} Q{fmt(cx - 20)} {fmt(cy + 20)} {fmt(cx - 14)} {fmt(cy)} Q{fmt(cx - 6)} "
                 f"{fmt(cy - 10)} {fmt(cx + 2)} {fmt(cy - 20)} Q{fmt(cx + 6)} {fmt(cy - 4)} {fmt(cx + 16)} {fmt(cy + 6)} "
                 f"Q{fmt(cx + 16)} {fmt(cy + 24)} {fmt(cx)} {fmt(cy + 26)} Z", fill=lit(c, 0.55))
    elif kind == "ice":
        for ang, ln, wd in ((-40, 34, 9), (40, 34, 9), (-12, 46, 12), (16, 40, 11), (180, 30, 14)):
            with svg.group(transform=f"rotate({ang} {fmt(cx)} {fmt(cy)})"):
                part(svg, poly_d([(cx - wd, cy), (cx, cy - ln), (cx + wd, cy), (cx, cy + 8)]), c, ang)
                line(svg, [(cx - wd * 0.5, cy - 2), (cx, cy - ln + 6)], WHITE, 1.6, 0.8)
        ball(svg, cx, cy + 2, 16, lit(c, 0.2))
    else:
        for ang in range(0, 360, 45):
            a = math.radians(ang + f * 10)
            pts = [(cx, cy)]
            for k in range(1, 4):
                rr = 10 + k * 9
                jitter = 6 if k % 2 else -6
                pts.append((cx + rr * math.cos(a) + jitter * math.sin(a), cy + rr * math.sin(a) - jitter * math.cos(a)))
            line(svg, pts, INK, 5)
            line(svg, pts, c, 2.5)
        ball(svg, cx, cy, 18, c)
    eyes_y = cy + 2
    for x in (cx - 10, cx + 4):
        svg.ellipse(x, eyes_y, 3.4, 5, fill=INK)
        svg.circle(x - 0.8, eyes_y - 2, 1.3, fill=WHITE)
    for i, (ox, oy) in enumerate(((-36, 20), (34, -20), (30, 30))):   # orbiting stones
        ball(svg, cx + ox, cy + oy + (f + i) % 2 * 3, 5, p.get("stone", "#7a6a80"), ow=2, shine=False)


def golem(svg, w, h, p, f):
    G = h - 3
    c = p["c"]
    cx = w / 2 + 2
    ground_shadow(svg, cx, G, w * 0.38, 4)
    aura(svg, cx, G - 50, 60, p["band"], p["crack"])
    # legs
    for x in (cx - 22, cx + 6):
        part(svg, f"M{fmt(x)} {G - 24} H{fmt(x + 18)} V{G} H{fmt(x - 2)} Z", shade(c, 0.15))
    # big back arm
    part(svg, f"M{fmt(cx + 20)} 34 H{fmt(cx + 40)} L{fmt(cx + 42)} 76 H{fmt(cx + 22)} Z", shade(c, 0.2))
    d = f"M{fmt(cx - 30)} 30 L{fmt(cx + 28)} 26 L{fmt(cx + 32)} {G - 20} L{fmt(cx - 30)} {G - 18} Z"
    part(svg, d, c)
    line(svg, [(cx - 8, 40), (cx - 2, 52), (cx - 10, 60), (cx - 4, 70)], p["crack"], 3)
    line(svg, [(cx + 14, 36), (cx + 10, 46), (cx + 18, 56)], p["crack"], 2.5)
    glow(svg, cx - 4, 56, 16, p["crack"], 0.5)
    # head
    hd = f"M{fmt(cx - 24)} 8 L{fmt(cx + 10)} 6 L{fmt(cx + 12)} 30 L{fmt(cx - 24)} 32 Z"
    part(svg, hd, lit(c, 0.1))
    for x in (cx - 16, cx - 4):
        glow_eye(svg, x, 19, 3.5, p["crack"])
    line(svg, [(cx - 22, 14), (cx - 10, 16)], INK, 3)
    # front arm
    part(svg, f"M{fmt(cx - 40)} 32 H{fmt(cx - 20)} L{fmt(cx - 22)} 78 L{fmt(cx - 46)} 80 Z", c)
    part(svg, f"M{fmt(cx - 48)} 74 H{fmt(cx - 20)} V{G - 6} H{fmt(cx - 48)} Z", lit(c, 0.08))
    if p.get("crystals"):
        for x, y, s in ((cx - 14, 28, 10), (cx + 8, 26, 14), (cx + 24, 28, 9)):
            part(svg, poly_d([(x - s * 0.4, y), (x, y - s), (x + s * 0.4, y)]), p["crystals"], ow=2.2)


def dragon(svg, w, h, p, f):
    G = h - 3
    c, belly = p["c"], p.get("belly", "#ffe29a")
    bone = p.get("bone")
    cx = w / 2 + 10
    ground_shadow(svg, cx, G, w * 0.4, 4)
    aura(svg, cx, 50, 80, p["band"], p.get("aurac", lit(c, 0.3)))
    flap = (0.0, 0.5, 1.0, 0.5)[f]
    if p.get("wings", True):
        wing(svg, cx + 4, 40, 54, 1, p.get("wingc", shade(c, 0.1)), flap)
    # tail
    svg.path(f"M{fmt(cx + 20)} {G - 24} Q{fmt(cx + 58)} {G - 6} {fmt(w - 8)} {G - 40}", fill="none", stroke=INK,
             stroke_width=16, stroke_linecap="round")
    svg.path(f"M{fmt(cx + 20)} {G - 24} Q{fmt(cx + 58)} {G - 6} {fmt(w - 8)} {G - 40}", fill="none", stroke=c,
             stroke_width=10, stroke_linecap="round")
    part(svg, f"M{fmt(w - 14)} {G - 40} L{fmt(w - 4)} {G - 54} L{fmt(w - 2)} {G - 36} Z", p.get("spike", belly), ow=2)
    for x in (cx - 18, cx + 14):
        part(svg, f"M{fmt(x)} {G - 26} H{fmt(x + 13)} V{G} H{fmt(x - 4)} Z", shade(c, 0.2), ow=2.6)
    blob(svg, [(cx - 4, G - 32, 22), (cx + 16, G - 30, 18)], c, shine=False)
    svg.ellipse(cx - 8, G - 26, 14, 12, fill=belly, stroke=INK, stroke_width=2)
    for i in range(3):
        line(svg, [(cx - 18, G - 32 + i * 6), (cx + 2, G - 32 + i * 6)], shade(belly, 0.3), 1.5)
    if bone:
        for i in range(3):
            line(svg, [(cx - 2 + i * 8, G - 50), (cx + i * 8, G - 14)], INK, 2)
    for x in (cx - 30, cx + 4):
        part(svg, f"M{fmt(x)} {G - 22} H{fmt(x + 13)} V{G} H{fmt(x - 4)} Q{fmt(x - 7)} {G - 4} {fmt(x)} {G - 6} Z", c, ow=2.6)
    heads = p.get("heads", 1)
    for i in range(heads):
        hx = cx - 26 - (i * 8)
        hy = G - 62 + i * 22 if heads > 1 else G - 62
        neck = [(cx - 4, G - 40), (hx + 6, hy + 12)]
        line(svg, neck, INK, 17)
        line(svg, neck, c, 11)
        dragon_head(svg, hx, hy, p)
    if p.get("wings", True):
        wing(svg, cx - 2, 44, 44, -1, lit(p.get("wingc", shade(c, 0.1)), 0.1), flap) if w > 160 else None


def dragon_head(svg, x, y, p):
    c = p["c"]
    horns(svg, x + 6, y - 8, 12, p.get("horn", "#f3ead8"))
    d = (f"M{fmt(x + 14)} {fmt(y - 10)} Q{fmt(x)} {fmt(y - 14)} {fmt(x - 10)} {fmt(y - 6)} L{fmt(x - 24)} {fmt(y - 2)} "
         f"Q{fmt(x - 28)} {fmt(y + 6)} {fmt(x - 22)} {fmt(y + 10)} L{fmt(x + 4)} {fmt(y + 14)} Q{fmt(x + 18)} "
         f"{fmt(y + 8)} {fmt(x + 14)} {fmt(y - 10)} Z")
    part(svg, d, c)
    svg.circle(x - 22, y + 1, 1.6, fill=INK)
    for i in range(3):
        xx = x - 18 + i * 6
        svg.poly([(xx, y + 10), (xx + 2, y + 15), (xx + 4, y + 10)], fill=WHITE, stroke=INK, stroke_width=1.2)
    glow_eye(svg, x - 2, y - 4, 3.4, p.get("eyec", "#ffd84a"))
    line(svg, [(x - 8, y - 9), (x + 4, y - 6)], INK, 2.5)
    if p.get("breath"):
        glow(svg, x - 34, y + 6, 12, p["breath"], 0.8)


def serpent(svg, w, h, p, f):
    G = h - 3
    c = p["c"]
    ground_shadow(svg, w / 2, G, w * 0.35, 3.5, 0.18)
    dy = (0, -2, -4, -2)[f]
    pts = [(w - 4, G - 30), (w - 14, G - 16 + dy), (w - 44, G - 12), (w - 74, G - 36 + dy), (w - 98, G - 58),
           (w - 120, G - 66 + dy), (w - 130, G - 60)]
    d = smooth_d(pts)
    svg.path(d, fill="none", stroke=INK, stroke_width=20, stroke_linecap="round")
    svg.path(d, fill="none", stroke=c, stroke_width=14, stroke_linecap="round")
    svg.path(d, fill="none", stroke=p.get("belly", "#ffe29a"), stroke_width=4, stroke_linecap="round",
             transform="translate(0 4)")
    for i, (x, y) in enumerate(pts[2:5]):
        part(svg, f"M{fmt(x - 4)} {fmt(y - 6)} L{fmt(x)} {fmt(y - 18)} L{fmt(x + 5)} {fmt(y - 6)} Z", p.get("spike", "#fff27a"), ow=2)
    dragon_head(svg, w - 118, G - 66 + dy, p)


def crawler(svg, w, h, p, f):
    """Spiders and scorpions."""
    G = h - 3
    c = p["c"]
    cx = w / 2
    ground_shadow(svg, cx, G, w * 0.4, 4)
    lift = (0, 2, 3, 2)[f]
    for i in range(4):
        x0 = cx - 14 + i * 9
        for s in (-1, 1):
            pts = [(x0, G - 22), (x0 + s * (18 + i * 2), G - 36 - lift), (x0 + s * (26 + i * 3), G)]
            line(svg, pts, INK, 7)
            line(svg, pts, shade(c, 0.2 if s > 0 else 0.0), 3.5)
    if p.get("scorpion"):
        tail = [(cx + 24, G - 20), (cx + 44, G - 34), (cx + 44, G - 62), (cx + 24, G - 74)]
        line(svg, tail, INK, 15)
        line(svg, tail, c, 9)
        part(svg, f"M{fmt(cx + 26)} {G - 80} L{fmt(cx + 10)} {G - 70} L{fmt(cx + 24)} {G - 66} Z", "#e4473a", ow=2.2)
        for s in (0, 1):
            y = G - 30 - s * 10
            line(svg, [(cx - 14, y), (cx - 38, y - 8)], INK, 8)
            line(svg, [(cx - 14, y), (cx - 38, y - 8)], c, 4)
            part(svg, f"M{fmt(cx - 36)} {y - 14} Q{fmt(cx - 56)} {y - 12} {fmt(cx - 52)} {y - 2} L{fmt(cx - 44)} {y - 6} "
                      f"L{fmt(cx - 48)} {y - 2} Q{fmt(cx - 38)} {y} {fmt(cx - 34)} {y - 8} Z", c, ow=2.4)
    blob(svg, [(cx + 10, G - 28, 20), (cx - 14, G - 24, 14)], c)
    if p.get("crystals"):
        for x, s in ((cx + 4, 12), (cx + 16, 16), (cx + 26, 10)):
            part(svg, poly_d([(x - s * 0.35, G - 40), (x, G - 40 - s), (x + s * 0.35, G - 40)]), p["crystals"], ow=2)
    for x, y in ((cx - 22, G - 28), (cx - 14, G - 30), (cx - 18, G - 22)):
        glow_eye(svg, x, y, 2.6, p.get("eyec", "#ff3a3a"))


def watcher(svg, w, h, p, f):
    """The abyss: a floating eye with tentacles, or tentacles from a pool."""
    G = h - 3
    c = p["c"]
    cx = w / 2
    dy, flap = flier_bob(f)
    if p.get("pool"):
        svg.ellipse(cx, G - 6, w * 0.42, 7, fill=shade(c, 0.5), stroke=INK, stroke_width=2.5)
        for i, (x, ht, bend) in enumerate(((cx - 30, 60, -12), (cx + 28, 70, 14), (cx - 4, 88, -8))):
            wav = (f + i) % 2 * 4
            d = (f"M{fmt(x - 7)} {G - 6} Q{fmt(x + bend - wav)} {fmt(G - ht * 0.6)} {fmt(x + bend)} {fmt(G - ht)} "
                 f"Q{fmt(x + bend * 0.2 + wav)} {fmt(G - ht * 0.5)} {fmt(x + 7)} {G - 6} Z")
            part(svg, d, c, cut=0.6)
            for k in range(3):
                svg.circle(x + bend * (0.3 + k * 0.2) + 2, G - 16 - k * ht * 0.22, 2.2, fill=lit(c, 0.5),
                           stroke=INK, stroke_width=1)
        cy = G - 52
        eye(svg, cx - 4, cy + 24, 11, LOOK, iris="#ff3a6a", angry=0.8)
        return
    cy = 46 + dy
    ground_shadow(svg, cx, G, 22, 3.5, 0.18)
    aura(svg, cx, cy, 52, p["band"], "#ff2a6a")
    for s in (-1, 1):
        wing(svg, cx + s * 16, cy - 6, 40, s, "#5a2a6a", flap)
    for i in range(4):
        x = cx - 15 + i * 10
        d = f"M{fmt(x)} {fmt(cy + 20)} Q{fmt(x - 8 + (i + f) % 2 * 10)} {fmt(cy + 36)} {fmt(x + 2)} {fmt(cy + 46)}"
        line(svg, [(x, cy + 20)], INK, 1)
        svg.path(d, fill="none", stroke=INK, stroke_width=8, stroke_linecap="round")
        svg.path(d, fill="none", stroke=c, stroke_width=4, stroke_linecap="round")
    ball(svg, cx, cy, 26, "#fff4f0")
    for a in (200, 240, 300, 340):
        r = math.radians(a)
        line(svg, [(cx + 24 * math.cos(r), cy + 24 * math.sin(r)), (cx + 14 * math.cos(r), cy + 14 * math.sin(r))],
             "#e4475a", 1.6)
    svg.circle(cx - 7, cy + 2, 13, fill="#ff3a6a", stroke=INK, stroke_width=2.5)
    svg.ellipse(cx - 9, cy + 2, 3.5, 9, fill=INK)
    svg.circle(cx - 12, cy - 4, 3, fill=WHITE)
    svg.path(f"M{fmt(cx - 26)} {fmt(cy - 8)} Q{fmt(cx)} {fmt(cy - 24)} {fmt(cx + 26)} {fmt(cy - 8)}", fill="none",
             stroke=INK, stroke_width=3, stroke_linecap="round")
    for i in range(5):
        x = cx - 18 + i * 9
        part(svg, f"M{fmt(x - 3)} {fmt(cy - 22)} L{fmt(x)} {fmt(cy - 34)} L{fmt(x + 3)} {fmt(cy - 22)} Z", "#5a2a6a",
             ow=1.8)


def quobble(svg, w, h, p, f):
    """The developer: a hooded coder-wizard with a glowing laptop, a crown
    over the hood and a staff with a code cursor; his aura grows with the
    band."""
    G = h - 3
    band = p["band"]
    cx = w / 2 + 4
    robe = mix("#3a4ad8", "#6a1ab0", band / 9)
    glowc = mix("#6ff0ff", "#ff4ad8", band / 9)
    ground_shadow(svg, cx, G, 30, 4)
    glow(svg, cx, 56, 58, glowc, 0.25 + 0.05 * band)
    # staff behind
    line(svg, [(cx + 26, G - 2), (cx + 30, 16)], INK, 8)
    line(svg, [(cx + 26, G - 2), (cx + 30, 16)], "#8a5a34", 4)
    glow(svg, cx + 30, 14, 14, glowc, 0.8)
    svg.path(f"M{fmt(cx + 25)} 8 L{fmt(cx + 33)} 14 L{fmt(cx + 25)} 20", fill="none", stroke=INK, stroke_width=5,
             stroke_linecap="round", stroke_linejoin="round")
    svg.path(f"M{fmt(cx + 25)} 8 L{fmt(cx + 33)} 14 L{fmt(cx + 25)} 20", fill="none", stroke=WHITE, stroke_width=2.4,
             stroke_linecap="round", stroke_linejoin="round")
    # robe
    d = (f"M{fmt(cx - 14)} 40 H{fmt(cx + 16)} L{fmt(cx + 30)} {G} Q{fmt(cx)} {G + 2} {fmt(cx - 30)} {G} Z")
    part(svg, d, robe, cut=0.6)
    for i in range(4):        # glowing code lines on the robe
        y = 58 + i * 8
        line(svg, [(cx - 12 + i * 2, y), (cx - 2 + i * 3, y)], glowc, 2, 0.85)
        line(svg, [(cx + 2 + i * 3, y), (cx + 8 + i * 2, y)], lit(glowc, 0.4), 2, 0.6)
    # hood and shadowed face
    d = (f"M{fmt(cx - 22)} 46 Q{fmt(cx - 26)} 14 {fmt(cx - 2)} 12 Q{fmt(cx + 22)} 12 {fmt(cx + 20)} 46 "
         f"Q{fmt(cx)} 50 {fmt(cx - 22)} 46 Z")
    part(svg, d, shade(robe, 0.1), cut=0.6)
    svg.path(f"M{fmt(cx - 17)} 42 Q{fmt(cx - 18)} 22 {fmt(cx - 4)} 21 Q{fmt(cx + 10)} 22 {fmt(cx + 10)} 42 Z",
             fill="#120a22")
    for x in (cx - 11, cx + 1):
        glow_eye(svg, x, 32, 2.8, glowc)
    # beard of a busy coder
    part(svg, f"M{fmt(cx - 14)} 40 Q{fmt(cx - 6)} 58 {fmt(cx + 6)} 40 Z", "#e8e4f0", ow=2.2)
    crown(svg, cx - 2, 15, 24, P["gold"] if band < 7 else "#fff27a")
    # laptop held in front, screen towards the hero
    lx, ly = cx - 34, 62
    part(svg, f"M{fmt(lx)} {ly} L{fmt(lx + 30)} {ly + 4} L{fmt(lx + 28)} {ly + 9} L{fmt(lx - 2)} {ly + 5} Z", "#9aa2b0",
         ow=2.4)
    glow(svg, lx - 2, ly - 12, 22, glowc, 0.7)
    part(svg, f"M{fmt(lx)} {ly} L{fmt(lx - 6)} {ly - 26} L{fmt(lx + 2)} {ly - 27} L{fmt(lx + 6)} {ly + 1} Z", "#5a6070",
         ow=2.4)
    svg.poly([(lx - 0.5, ly - 2), (lx - 5, ly - 24), (lx + 0.5, ly - 24.5), (lx + 4, ly - 1.5)], fill=lit(glowc, 0.5))
    for s in (-1, 1):
        ball(svg, lx + 10 + s * 6, ly + 6, 4.5, "#ffd9b4", ow=2, shine=False)
    if band >= 3:
        sparkle(svg, cx - 36, 22, 5, colour=lit(glowc, 0.5), ink=INK, ow=1.2)
    if band >= 6:
        sparkle(svg, cx + 40, 44, 4.5, colour=lit(glowc, 0.5), ink=INK, ow=1.2)


FAMILIES = {"slime": (slime, 110, False), "mushroom": (mushroom, 100, False), "bat": (bat, 130, True),
            "bird": (bird, 130, True), "beast": (beast, 130, False), "humanoid": (humanoid, 104, False),
            "ghost": (ghost, 110, True), "elemental": (elemental, 110, True), "golem": (golem, 110, False),
            "dragon": (dragon, 168, False), "serpent": (serpent, 150, True), "crawler": (crawler, 130, False),
            "watcher": (watcher, 120, True), "quobble": (quobble, 110, False)}

SWORD = wmat("#b8c0cc")
RUSTY = wmat("#a08a78")
BOW = wmat("#9a6234")
DARK = wmat("#5a4a7a", "#b07aff", 6, "#3b2a52", "#9a8ab0")
FIRE = wmat("#ff8a3a", "#ffcf4a", 5)
ICE = wmat("#bfe8ff", "#8fd8ff", 4)
BONE = "#efe6d2"

# EnemyName -> (family, parameters); the table is matched by name
FAMILY = {
    "绿史莱姆": ("slime", dict(c="#7fd04a")),
    "蓝史莱姆": ("slime", dict(c="#4fa8f0")),
    "小蝙蝠": ("bat", dict(c="#7a5aa8", c2="#5a3a88")),
    "野兔怪": ("beast", dict(c="#d8b48a", ears="long", tail="puff", bulk=0.1, snout=0.5, fangs=True)),
    "毒蘑菇": ("mushroom", dict(c="#a04ad0", drip=True)),
    "小哥布林": ("humanoid", dict(skin="#8fcf5a", head="goblin", cloth="#8a5a34", weapon=("dagger", RUSTY), bulk=0.0)),
    "哥布林战士": ("humanoid", dict(skin="#7fc04a", head="goblin", cloth="#6a6a7a", helmet="#9aa2b0",
                                weapon=("sword", SWORD), bulk=0.2)),
    "哥布林弓手": ("humanoid", dict(skin="#8fcf5a", head="goblin", cloth="#5a8a3a", hood=True, hoodc="#4a7a34",
                                weapon=("bow", BOW), bulk=0.05)),
    "野狼": ("beast", dict(c="#8a8ea0", ears="pointy", tail="bushy")),
    "巨鼠": ("beast", dict(c="#9a8070", ears="round", tail="thin", snout=1.3, bulk=0.2)),
    "树精": ("mushroom", dict(c="#5cb547", tree=True)),
    "沼泽蛙": ("slime", dict(c="#5a9a3a", frog=True)),
    "强盗": ("humanoid", dict(skin="#f0c49a", cloth="#6a3a2a", hood=True, hoodc="#3a2a3a", mask="#3a2a3a",
                            weapon=("sword", SWORD), bulk=0.25)),
    "骷髅兵": ("humanoid", dict(skin=BONE, head="skull", cloth="#8a8ea0", ribs=True, arm=BONE, legs=BONE,
                             weapon=("sword", RUSTY), bulk=0.1)),
    "骷髅弓手": ("humanoid", dict(skin=BONE, head="skull", cloth="#6a5a4a", ribs=True, arm=BONE, legs=BONE,
                              weapon=("bow", BOW), bulk=0.05)),
    "僵尸": ("humanoid", dict(skin="#9ab88a", head="zombie", cloth="#6a7a9a", eyec="#e8f04a", bulk=0.3)),
    "幽灵": ("ghost", dict(c="#e8f0ff")),
    "食尸鬼": ("humanoid", dict(skin="#8a9a8a", head="orc", cloth="#4a3a4a", eyec="#ff3a3a", bulk=0.45)),
    "吸血蝠": ("bat", dict(c="#8a2a3a", c2="#5a1a2a")),
    "兽人战士": ("humanoid", dict(skin="#6aa04a", head="orc", cloth="#8a5a34", plate=True, weapon=("axe", SWORD),
                              bulk=0.6)),
    "兽人萨满": ("humanoid", dict(skin="#6aa04a", head="orc", cloth="#8a3a6a", robe=True, weapon=("staff", FIRE),
                              bulk=0.4, horns="#f3ead8")),
    "座狼骑士": ("beast", dict(c="#6a5a5a", ears="pointy", tail="bushy", saddle=True, bulk=0.7)),
    "石像鬼": ("humanoid", dict(skin="#9a9aa8", cloth="#7a7a88", horns="#c8c8d0", wings=True, wingc="#7a7a88",
                             tail=True, eyec="#ff8a2a", bulk=0.4)),
    "蜥蜴人": ("humanoid", dict(skin="#5aa86a", head="lizard", cloth="#8a6a3a", tail=True, weapon=("spear", SWORD),
                             bulk=0.3)),
    "沙漠蝎": ("crawler", dict(c="#d09a4a", scorpion=True)),
    "木乃伊": ("humanoid", dict(skin="#e8dcc0", cloth="#e0d2b0", wraps=True, arm="#e8dcc0", legs="#d8caa8",
                             eyec="#7fe8ff", bulk=0.3)),
    "巨魔": ("humanoid", dict(skin="#7aa0a0", head="orc", cloth="#6a4a2a", weapon=("hammer", wmat("#8a6a4a")),
                           bulk=0.9)),
    "冰霜巨人": ("humanoid", dict(skin="#9ad0f0", head="furry", cloth="#5a7ab0", plate=True, weapon=("axe", ICE),
                              bulk=1.0, eyec="#ffffff")),
    "雪怪": ("humanoid", dict(skin="#f4f8ff", head="furry", cloth="#e0e8f4", arm="#f4f8ff", legs="#dfe8f4",
                           eyec="#5ad0ff", bulk=0.9)),
    "冰元素": ("elemental", dict(c="#9fe0ff", elem="ice", stone="#c0d8f0")),
    "霜狼": ("beast", dict(c="#cfe6f8", ears="pointy", tail="bushy", eyec="#5ad0ff", bulk=0.6)),
    "冰晶蛛": ("crawler", dict(c="#8fb8e0", crystals="#d8f4ff", eyec="#5ad0ff")),
    "寒冰法师": ("humanoid", dict(skin="#f0d8c8", cloth="#4a7ad0", robe=True, hood="tall", hoodc="#3a5ab0",
                              weapon=("staff", ICE), orb="#9fe0ff", eyec="#9fe0ff", bulk=0.2)),
    "极地熊": ("beast", dict(c="#f4f8ff", ears="round", tail="puff", bulk=1.0, snout=0.7, eyec="#5ad0ff")),
    "火元素": ("elemental", dict(c="#ff8a2a", elem="fire", stone="#5a3a3a")),
    "熔岩魔像": ("golem", dict(c="#5a4040", crack="#ff7a2a")),
    "火蜥蜴": ("dragon", dict(c="#ff6a3a", belly="#ffd04a", wings=False, eyec="#fff27a")),
    "炎魔犬": ("beast", dict(c="#a8302a", ears="pointy", tail="bushy", mane="#ff8a2a", eyec="#ffd84a", bulk=0.6)),
    "火焰术士": ("humanoid", dict(skin="#f0c49a", cloth="#b0302a", robe=True, hood="tall", hoodc="#8a2a2a",
                              orb="#ff8a2a", eyec="#ffd04a", weapon=("staff", FIRE), bulk=0.2)),
    "烈焰鸟": ("bird", dict(c="#ff7a2a", c2="#ffc83a", glowing="#ffb04a")),
    "暗影刺客": ("humanoid", dict(skin="#c8b0d8", cloth="#2a2040", hood=True, hoodc="#1a1430", mask="#1a1430",
                              weapon=("dagger", DARK), eyec="#c08aff", bulk=0.1)),
    "黑暗骑士": ("humanoid", dict(skin="#c8b0d8", cloth="#3a2a50", helmet="#4a3a60", plume="#a83a5a", plate=True,
                              weapon=("sword", DARK), eyec="#ff3a5a", bulk=0.5)),
    "亡灵巫师": ("humanoid", dict(skin=BONE, head="skull", cloth="#3a2a50", robe=True, hood="tall", hoodc="#2a1a40",
                              trim="#7fe8a0", weapon=("staff", wmat("#5a4a7a", "#7fffa0", 6)), orb="#7fffa0",
                              eyec="#7fffa0", bulk=0.2)),
    "噬魂者": ("ghost", dict(c="#5a3a8a", glowc="#a35cf0", maw=True, eyec="#ff4ad8")),
    "夜魔": ("humanoid", dict(skin="#5a3a7a", cloth="#2a1a40", horns="#e8d8f0", wings=True, wingc="#3a2050",
                           tail=True, eyec="#ff3a8a", weapon=("scythe", DARK), bulk=0.5)),
    "深渊触手": ("watcher", dict(c="#6a3a8a", pool=True)),
    "堕落天使": ("humanoid", dict(skin="#e8d8f0", cloth="#3a3050", robe=True, wings=True, wingc="#4a4060",
                              wingkind="feather", halo="#9a8ab0", weapon=("sword", DARK), eyec="#ff4a8a", bulk=0.3)),
    "雷鸟": ("bird", dict(c="#3a6ad0", c2="#ffd84a", bolt=True, glowing="#9fe0ff")),
    "风暴巨人": ("humanoid", dict(skin="#a8c8e8", head="furry", cloth="#4a5a9a", plate=True,
                              weapon=("hammer", wmat("#ffd84a", "#7fe8ff", 7)), bulk=1.0, eyec="#fff27a")),
    "雷霆魔像": ("golem", dict(c="#6a7090", crack="#7fe8ff", crystals="#fff27a")),
    "天空海蛇": ("serpent", dict(c="#3a9ad0", belly="#d8f4ff", spike="#fff27a", eyec="#fff27a")),
    "风暴女妖": ("ghost", dict(c="#b8d0f0", hair="#e8f0ff", glowc="#9fe0ff", eyec="#fff27a")),
    "雷电精灵": ("elemental", dict(c="#ffe84a", elem="spark", stone="#5a6aa0")),
    "狮鹫": ("bird", dict(c="#d8a050", c2="#f4f0e0")),
    "奇美拉": ("beast", dict(c="#d8a050", ears="round", mane="#a8602a", horn="#f3ead8", tail="snake", bulk=0.8)),
    "幼龙": ("dragon", dict(c="#6ac050", belly="#fff0a0")),
    "火龙": ("dragon", dict(c="#d8402a", belly="#ffd04a", breath="#ff8a2a")),
    "冰龙": ("dragon", dict(c="#8fd0f0", belly="#f0faff", eyec="#5ad0ff", breath="#d8f4ff")),
    "毒龙": ("dragon", dict(c="#6a9a3a", belly="#d8f05a", eyec="#ff3aff", breath="#a6f05a")),
    "骨龙": ("dragon", dict(c="#e8dcc0", belly="#c8bca0", bone=True, wingc="#6a5a6a", eyec="#7fffa0")),
    "龙人战士": ("humanoid", dict(skin="#c84a3a", head="lizard", crest="#ffd04a", cloth="#8a6a3a", plate=True,
                              tail=True, tailc="#c84a3a", weapon=("axe", FIRE), bulk=0.6, eyec="#ffd04a")),
    "龙人法师": ("humanoid", dict(skin="#4a8ad0", head="lizard", crest="#ffd04a", cloth="#6a3ab0", robe=True,
                              tail=True, tailc="#4a8ad0", weapon=("staff", ICE), orb="#ff8aff", bulk=0.3)),
    "双头龙": ("dragon", dict(c="#8a3ab0", belly="#ffd04a", heads=2, eyec="#ff3a3a")),
    "龙王卫士": ("humanoid", dict(skin="#d8a050", head="lizard", crest="#e4473a", cloth="#c8a040", plate=True,
                              helmet=P["gold"], plume="#e4473a", weapon=("spear", wmat("#f4f0e0", "#e4473a", 8)),
                              bulk=0.6, eyec="#ffd04a")),
    "恶魔领主": ("humanoid", dict(skin="#c83a3a", cloth="#3a1a2a", horns="#2a1a2a", wings=True, wingc="#5a1a2a",
                              tail=True, plate=True, weapon=("axe", wmat("#3a2a2a", "#ff4a2a", 8)), bulk=0.9,
                              eyec="#ffd84a")),
    "魔眼": ("watcher", dict(c="#6a3a8a")),
    "地狱犬": ("beast", dict(c="#3a2a2a", ears="pointy", tail="bushy", heads=3, mane="#ff6a2a", bulk=0.8,
                           eyec="#ffd84a")),
    "混沌巨像": ("golem", dict(c="#3a3050", crack="#ff4ad8", crystals="#a35cf0")),
    "虚空行者": ("ghost", dict(c="#2a2050", hood="#1a1430", glowc="#a35cf0", eyec="#d6a6ff")),
    "深渊魔王": ("humanoid", dict(skin="#5a2a5a", cloth="#1a1030", horns="#f3ead8", wings=True, wingc="#2a1030",
                              crown=P["gold"], tail=True, plate=True, weapon=("scythe", DARK), bulk=0.9,
                              eyec="#ff4ad8", aurac="#a35cf0")),
    "末日使者": ("humanoid", dict(skin=BONE, head="skull", cloth="#2a1a1a", robe=True, hood="tall", hoodc="#1a1010",
                              wings=True, wingc="#2a1a1a", weapon=("scythe", wmat("#c8c8d0", "#ff3a3a", 9)),
                              eyec="#ff3a3a")),
    "堕神": ("humanoid", dict(skin="#d8c8e8", cloth="#f4e0a0", robe=True, trim="#a35cf0", wings=True,
                           wingc="#3a2050", wingkind="feather", halo="#ff4ad8", crown="#fff27a",
                           weapon=("sword", wmat("#fff6dc", "#ff4ad8", 9)), eyec="#ff4ad8", bulk=0.4,
                           aurac="#ff4ad8")),
    "Quobble开发者": ("quobble", {}),
}


def family(row):
    """(family name, parameters) for an enemy row; unknown names fall back to
    a slime tinted by the row's ID, so a new row never lacks a picture."""
    fam, params = FAMILY.get(row["EnemyName"], ("slime", dict(c=mix("#7fd04a", "#e4473a", (row["ID"] % 10) / 9))))
    return fam, dict(params, band=max(0, min(9, int(row["ID"]) // 10)))


def height(row):
    return int(round(200 * float(row["V3OffsetY"]) / float(row["Scale"])))


def build_enemy(name, fam, p, h, f):
    fn, w, flier = FAMILIES[fam]
    svg = Svg(w, h, f"{name}_{f}")
    G = h
    if flier or f == 0:
        fn(svg, w, h, p, f)
    else:
        sq = (0.0, 0.025, 0.045, 0.025)[f]
        with svg.group(transform=f"translate({fmt(w / 2)} {G}) scale({fmt(1 + sq * 0.8)} {fmt(1 - sq)}) "
                                 f"translate({fmt(-w / 2)} {-G})"):
            fn(svg, w, h, p, f)
    return svg


def build_all():
    pics, anims = {}, {}
    rows = tables.enemies()
    by_sprite = {}
    for r in rows:
        by_sprite.setdefault(r["Sprite"], []).append(r)
    for sprite, group in by_sprite.items():
        r = group[0]
        fam, p = family(r)
        if len(group) > 1:      # one picture for several bands: their middle
            p["band"] = round(sum(int(g["ID"]) // 10 for g in group) / len(group))
        h = height(r)
        frames = []
        for f in range(4):
            svg = build_enemy(sprite, fam, p, h, f)
            if f == 0:
                bands = sorted({int(g["ID"]) // 10 for g in group})
                where = f"band {bands[0]}" if len(bands) == 1 else f"bands {bands[0]}-{bands[-1]}"
                pics[f"EnemySprites/{sprite}"] = Pic(
                    svg, f"{r['EnemyName']}: {fam}, {where}; idle animation `EnemySprites/EnemyAnims/{sprite}` "
                         f"(4 frames, 6 fps).")
                pics[f"EnemySprites/EnemyAnims/frames/{sprite}_0"] = Pic(build_enemy(sprite, fam, p, h, 0), None,
                                                                         None, show=False)
            else:
                pics[f"EnemySprites/EnemyAnims/frames/{sprite}_{f}"] = Pic(svg, None, None, show=False)
            frames.append(f"EnemySprites/EnemyAnims/frames/{sprite}_{f}")
        anims[f"EnemySprites/EnemyAnims/{sprite}"] = (anim_json(frames, 6, True), None)
    return pics, anims
