"""The hero: a cheerful chibi adventurer (head about 1/2.5 of the height),
red cape, blue tunic, brown boots, facing right towards the enemies.

Layout, in picture pixels (1 px = 0.01 hero unit at ppu 100): the picture is
W x H with the feet on row GROUND and the sidecar pivot at the feet centre,
so the hero object's origin is where the boots touch the battle line.

- head centre 95 px above the feet (headwear is placed at local y 0.95);
- front (right) hand at HAND_FRONT = 16 px forward, 28 px up: the weapon
  table places one-handed swords at (0.15, 0.25), axes and hammers at
  (0.2, 0.3), lances at (0.2, 0.2), staffs at (0.1, 0.35); each weapon's
  own picture draws a fist round its grip, so a few pixels of difference
  never show an empty hand;
- back (left) hand at HAND_BACK = 10 px back, 22 px up: bows at (-0.1, 0.2).

Two idle loops (4 frames, 6 fps): "NullAnim" bare-handed with both fists up,
"Miao1" with the front arm lowered to hold a weapon. The breath moves the
head and the shoulders 0-2 px; the hands never move, so a held weapon stays
in the fist.
"""

import math

from svgkit import Svg, circle_d, fmt, mix
from style import INK, OUTLINE_W, P, WHITE, blob, ground_shadow, lit, shade
from paint import Pic, anim_json, ball, line, part

W, H = 124, 148
GROUND = 144                 # picture row of the feet
CX = 58                      # picture column of the feet centre
PIVOT = [round(CX / W, 4), round((H - GROUND) / H, 4)]

HEAD_UP = 95
HEAD_R = 29
HAND_FRONT = (16, 28)
HAND_BACK = (-10, 22)

SKIN = "#ffd9b4"
HAIR = "#c8702e"
TUNIC = "#3f86ea"
CAPE = "#e4473a"
BOOT = "#8a5a34"
PANTS = "#4a3a6a"
BELT = "#6b3f1e"
SLEEVE = "#3573cf"

BREATH = (0.0, 1.0, 2.0, 1.0)


def at(x, y):
    """Hero local pixels (x forward, y up from the feet) to picture pixels."""
    return CX + x, GROUND - y


def limb(svg, pts, colour, w=9.0):
    """An arm or leg: a thick stroked polyline over a wider ink one."""
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    svg.path(d, fill="none", stroke=INK, stroke_width=w + 2 * OUTLINE_W, stroke_linecap="round",
             stroke_linejoin="round")
    svg.path(d, fill="none", stroke=colour, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")
    # a lit stripe on the upper-left side of the limb
    svg.path(d, fill="none", stroke=lit(colour, 0.3), stroke_width=w * 0.3, stroke_linecap="round",
             stroke_linejoin="round", transform="translate(-1.3 -1.3)", opacity=0.7)


def fist(svg, x, y, r=5.6):
    ball(svg, x, y, r, SKIN, ow=2.6, shine=False)
    line(svg, [(x + r * 0.1, y - r * 0.5), (x + r * 0.55, y - r * 0.15)], shade(SKIN, 0.45), 1.3)
    line(svg, [(x + r * 0.1, y + r * 0.05), (x + r * 0.55, y + r * 0.35)], shade(SKIN, 0.45), 1.3)


def boot(svg, x, toe=1.0):
    gx, gy = at(x, 0)
    d = (f"M{fmt(gx - 6)} {fmt(gy - 13)} L{fmt(gx + 5)} {fmt(gy - 13)} L{fmt(gx + 5)} {fmt(gy - 7)} "
         f"Q{fmt(gx + 12 * toe)} {fmt(gy - 6)} {fmt(gx + 12 * toe)} {fmt(gy - 1.5)} L{fmt(gx + 12 * toe)} {fmt(gy)} "
         f"L{fmt(gx - 7)} {fmt(gy)} Q{fmt(gx - 8)} {fmt(gy - 7)} {fmt(gx - 6)} {fmt(gy - 13)} Z")
    part(svg, d, BOOT)
    svg.path(f"M{fmt(gx - 6.5)} {fmt(gy - 10)} H{fmt(gx + 5)}", stroke=shade(BOOT, 0.4), stroke_width=2,
             fill="none")


def cape(svg, b, sway):
    x0, y0 = at(-6, 64 - b)
    x1, y1 = at(6, 64 - b)
    bx = at(-30 - sway, 18)[0]
    d = (f"M{fmt(x0)} {fmt(y0)} Q{fmt(x0 - 18)} {fmt(y0 + 16)} {fmt(bx)} {fmt(GROUND - 22)} "
         f"Q{fmt(bx + 6)} {fmt(GROUND - 16 + sway * 0.4)} {fmt(bx + 12)} {fmt(GROUND - 20)} "
         f"Q{fmt(bx + 17)} {fmt(GROUND - 14)} {fmt(bx + 23)} {fmt(GROUND - 19)} "
         f"Q{fmt(x0 + 2)} {fmt(y0 + 24)} {fmt(x1)} {fmt(y1)} Z")
    part(svg, d, CAPE, cut=0.62)


def torso(svg, b):
    sx0, sy = at(-13, 64 - b)
    sx1, _ = at(14, 64 - b)
    hx0, hy = at(-17, 19)
    hx1, _ = at(18, 19)
    d = (f"M{fmt(sx0)} {fmt(sy + 4)} Q{fmt(sx0)} {fmt(sy)} {fmt(sx0 + 6)} {fmt(sy)} L{fmt(sx1 - 6)} {fmt(sy)} "
         f"Q{fmt(sx1)} {fmt(sy)} {fmt(sx1)} {fmt(sy + 4)} L{fmt(hx1)} {fmt(hy)} "
         f"Q{fmt((hx0 + hx1) / 2)} {fmt(hy + 4)} {fmt(hx0)} {fmt(hy)} Z")
    part(svg, d, TUNIC, cut=0.6)
    # gold trim at the hem and the collar
    svg.path(f"M{fmt(hx0 + 1.5)} {fmt(hy - 3)} Q{fmt((hx0 + hx1) / 2)} {fmt(hy + 1)} {fmt(hx1 - 1.5)} {fmt(hy - 3)}",
             fill="none", stroke=P["gold"], stroke_width=2.5, stroke_linecap="round")
    cx, cy = at(1, 62 - b)
    svg.path(f"M{fmt(cx - 7)} {fmt(cy - 1)} L{fmt(cx)} {fmt(cy + 6)} L{fmt(cx + 7)} {fmt(cy - 1)}", fill="none",
             stroke=P["gold"], stroke_width=2.5, stroke_linejoin="round", stroke_linecap="round")
    # belt with a buckle
    bx0, by = at(-16, 30)
    bx1, _ = at(17, 30)
    d = f"M{fmt(bx0)} {fmt(by - 3)} L{fmt(bx1)} {fmt(by - 3)} L{fmt(bx1)} {fmt(by + 3)} L{fmt(bx0)} {fmt(by + 3)} Z"
    part(svg, d, BELT, ow=2.2)
    kx, ky = at(4, 30)
    svg.rect(kx - 4, ky - 4, 8, 8, rx=1.5, fill=P["gold"], stroke=INK, stroke_width=2)
    svg.rect(kx - 1.5, ky - 1.5, 3, 3, fill=shade(P["gold"], 0.3))


def head(svg, b):
    hx, hy = at(3, HEAD_UP - b)
    r = HEAD_R
    # hair behind the head (the back of the hair reaches down to the neck)
    blob(svg, [(hx - 6, hy - 3, r + 2), (hx - 17, hy + 10, 13)], HAIR, shine=False)
    # the face
    svg.circle(hx, hy, r + OUTLINE_W / 2, fill=INK)
    svg.circle(hx, hy, r - OUTLINE_W / 2, fill=shade(SKIN, 0.12))
    svg.circle(hx - 2.2, hy - 2.2, r - OUTLINE_W / 2 - 2.6, fill=SKIN)
    # ear on the far side of the face (left)
    ex, ey = hx - 15, hy + 7
    svg.ellipse(ex, ey, 4.2, 6, fill=SKIN, stroke=INK, stroke_width=2.4)
    svg.path(f"M{fmt(ex - 1)} {fmt(ey - 2)} Q{fmt(ex + 2)} {fmt(ey)} {fmt(ex - 1)} {fmt(ey + 3)}", fill="none",
             stroke=shade(SKIN, 0.4), stroke_width=1.4, stroke_linecap="round")
    # eyes look right, big and shiny
    for ox, rr in ((7, 5.4), (20, 4.9)):
        x, y = hx + ox, hy + 3
        svg.ellipse(x, y, rr * 0.8, rr * 1.15, fill=INK)
        svg.ellipse(x + 0.6, y + 1.5, rr * 0.45, rr * 0.55, fill="#3a6fd0")
        svg.circle(x - 1.0, y - 2.2, rr * 0.34, fill=WHITE)
        svg.circle(x + 1.3, y + 2.3, rr * 0.16, fill=WHITE)
    # brows, cheeks and a grin
    line(svg, [(hx + 3, hy - 6), (hx + 10, hy - 7.5)], shade(HAIR, 0.35), 2.2)
    line(svg, [(hx + 17, hy - 7.2), (hx + 23, hy - 6)], shade(HAIR, 0.35), 2.2)
    svg.ellipse(hx + 2, hy + 11, 4.2, 2.4, fill="#ff8a8a", opacity=0.55)
    svg.ellipse(hx + 24, hy + 11, 3.2, 2.2, fill="#ff8a8a", opacity=0.55)
    svg.path(f"M{fmt(hx + 10)} {fmt(hy + 13)} Q{fmt(hx + 15)} {fmt(hy + 20)} {fmt(hx + 20)} {fmt(hy + 13)} Z",
             fill="#b23a48", stroke=INK, stroke_width=2, stroke_linejoin="round")
    # spiky fringe over the forehead, swept forward
    pts = [(hx - 30, hy + 2), (hx - 29, hy - 18), (hx - 19, hy - 31), (hx - 4, hy - 34), (hx + 10, hy - 32),
           (hx + 23, hy - 24), (hx + 31, hy - 10), (hx + 27, hy - 8), (hx + 24, hy - 13), (hx + 18, hy - 7),
           (hx + 12, hy - 14), (hx + 5, hy - 8), (hx - 1, hy - 15), (hx - 6, hy - 8), (hx - 10, hy - 14),
           (hx - 16, hy - 2), (hx - 22, hy - 5)]
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"
    part(svg, d, HAIR, cut=0.62)
    # a tuft sticking up and a shine band on the hair
    d = (f"M{fmt(hx - 6)} {fmt(hy - 33)} Q{fmt(hx - 4)} {fmt(hy - 44)} {fmt(hx + 6)} {fmt(hy - 42)} "
         f"Q{fmt(hx + 1)} {fmt(hy - 38)} {fmt(hx + 3)} {fmt(hy - 32)} Z")
    part(svg, d, HAIR)
    svg.path(f"M{fmt(hx - 20)} {fmt(hy - 22)} Q{fmt(hx - 8)} {fmt(hy - 31)} {fmt(hx + 6)} {fmt(hy - 29)}", fill="none",
             stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.45)


def legs(svg):
    for x, col in ((-7, shade(PANTS, 0.2)), (6, PANTS)):
        limb(svg, [at(x, 22), at(x, 10)], col, 8)
    boot(svg, -8, 0.85)
    boot(svg, 6, 1.0)


def build_frame(kind, i):
    """kind "NullAnim" (fists up) or "Miao1" (holding a weapon); i = 0..3."""
    b = BREATH[i]
    sway = (0.0, 1.5, 3.0, 1.5)[i]
    svg = Svg(W, H, f"hero_{kind}_{i}")
    ground_shadow(svg, CX, GROUND - 1, 30, 5)
    cape(svg, b, sway)
    sb = at(-9, 58 - b)         # back shoulder
    sf = at(9, 58 - b)          # front shoulder
    if kind == "NullAnim":
        back_hand = at(24, 60 - b * 0.5)
        limb(svg, [sb, at(6, 44 - b * 0.5), back_hand], shade(SLEEVE, 0.15), 8)
        fist(svg, *back_hand, r=5.8)
    else:
        back_hand = at(*HAND_BACK)
        limb(svg, [sb, at(-14, 40 - b * 0.5), back_hand], shade(SLEEVE, 0.15), 8)
        fist(svg, *back_hand)
    legs(svg)
    torso(svg, b)
    head(svg, b)
    if kind == "NullAnim":
        front_hand = at(31, 52 - b * 0.5)
        limb(svg, [sf, at(17, 38 - b * 0.5), front_hand], SLEEVE, 8.5)
        fist(svg, *front_hand, r=6.4)
    else:
        front_hand = at(*HAND_FRONT)
        limb(svg, [sf, at(16, 46 - b * 0.5), front_hand], SLEEVE, 8.5)
        fist(svg, *front_hand)
    return svg


DESC = {
    "NullAnim": ("Hero idle, bare-handed: chibi adventurer (red cape, blue tunic) facing right, fists up; "
                 "breathing loop"),
    "Miao1": "Hero idle holding a weapon: front hand 16 px forward 28 px up, back hand 10 px back 22 px up",
}


def build_all():
    pics, anims = {}, {}
    side = {"ppu": 100, "pivot": PIVOT}
    # Bare hands: the weapon sprites are given "NullAnim", drawn at the hero's
    # own origin and scale, while the body plays "Miao1" with its fists. So
    # "NullAnim" is one empty frame of the body's size: nothing in the hand,
    # no second hero over the first.
    empty = Svg(W, H, "hero_NullAnim_empty")
    pics["WeaponAnim/frames/NullAnim_0"] = Pic(empty, None, side)
    anims["WeaponAnim/NullAnim"] = (anim_json(["WeaponAnim/frames/NullAnim_0"], 6, True),
                                    "Bare hands: one empty frame (the body's \"Miao1\" shows the fists); "
                                    f"frame `WeaponAnim/frames/NullAnim_0` ({W} x {H}, pivot {PIVOT}).")
    for kind in ("Miao1",):
        frames = []
        for i in range(4):
            name = f"WeaponAnim/frames/{kind}_{i}"
            pics[name] = Pic(build_frame(kind, i), None, side)
            frames.append(name)
        anims[f"WeaponAnim/{kind}"] = (anim_json(frames, 6, True),
                                       DESC[kind] + f"; frames `WeaponAnim/frames/{kind}_0..3` ({W} x {H}, "
                                       f"sidecar ppu 100, pivot {PIVOT} = the feet).")
    return pics, anims
