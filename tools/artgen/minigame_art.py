"""The two mini-games' pictures, under SmallGame/ (and the flying enemies'
animations under EnemySprites/EnemyAnims/, where the shooting game reads the
special one by path).

- Shooting game (SmallGame/L_Game/): a dusk sky over a sea of clouds, the
  hero riding a cloud with a star wand (facing left, where the enemies come
  from), the star bullet, the world health bar of an enemy.
- Flying enemies: Enemy_10, a purple bat imp (the ordinary one), and
  Enemy_11, a golden winged imp with a gem crown and a glow (the special
  one, which pays diamonds). Three wing frames each, facing right.
- Collecting game (SmallGame/L2_Game/): the hero holding a basket (the
  picture's pivot is the basket, where the catch collider sits), the
  falling bomb, the catch bursts of coins and diamonds.
- Both: the stopwatch of the time-change effect, the hourglass whose sand
  runs faster in the last ten seconds, and the clock's frame.

Screen pictures: natural size = reference pixels; world pictures at ppu 100
unless their sidecar says otherwise (the backdrop: ppu 75 like Game/)."""

import math

import hero
from svgkit import Svg, circle_d, fmt, mix, poly_d, rrect_d, smooth_d, star_points
from style import INK, OUTLINE_W, P, WHITE, blob, glow, lit, shade, sparkle
from paint import Pic, anim_json, ball, eye, line, part

W, H = 1334, 750


def embed(svg, other, transform):
    """Draws `other` inside `svg` under a group transform."""
    d, b = other.fragment()
    svg._defs.append(d)
    svg._stack[-1].append(f'<g transform="{transform}">{b}</g>')


# --- shooting game ----------------------------------------------------------

def dusk_sky():
    svg = Svg(W, H, "lgame_bg")
    sky = svg.linear([(0.0, "#1c1850"), (0.45, "#5a3f8e"), (0.72, "#e0788a"), (1.0, "#ffc98a")], 0, 0, 0, 1)
    svg.rect(0, 0, W, H, fill=sky)
    # stars in the upper half, fixed positions from a small hash
    for i in range(70):
        x = (i * 397) % W
        y = (i * 131) % 300
        r = 1.2 + (i % 3) * 0.7
        svg.circle(x, y, r, fill=WHITE, opacity=0.35 + 0.15 * (i % 4))
    for x, y, r in ((210, 70, 7), (980, 120, 6), (640, 40, 5)):
        sparkle(svg, x, y, r, WHITE, 0.8)
    # the moon, top right, with a halo
    glow(svg, 1120, 120, 120, "#fff3c9", 0.45)
    svg.circle(1120, 120, 52, fill="#fff6da", stroke=mix(INK, "#5a3f8e", 0.5), stroke_width=3)
    svg.circle(1138, 104, 46, fill="#ffe9b0", opacity=0.55)
    for cx, cy, r in ((1100, 132, 8), (1132, 146, 5), (1108, 100, 6)):
        svg.circle(cx, cy, r, fill="#f0d898", opacity=0.8)
    # far cloud banks lit pink from below, then the near sea of clouds
    bands = (
        (520, "#c98fb6", 0.55, 46, 0.0),
        (600, "#f2b2b8", 0.8, 54, 1.7),
        (680, "#ffe0cf", 1.0, 60, 3.1),
    )
    for base, col, op, amp, ph in bands:
        pts = [(x, base - amp * (0.55 + 0.45 * math.sin(x / 97.0 + ph) * math.sin(x / 41.0 + ph * 2)))
               for x in range(-20, W + 41, 40)]
        d = "M-20 " + fmt(H) + " L" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + f" L{W + 20} {H} Z"
        svg.path(d, fill=col, opacity=op)
        top = smooth_d(pts)
        svg.path(top, fill="none", stroke=mix(INK, col, 0.55), stroke_width=3, opacity=op * 0.7,
                 stroke_linecap="round")
    # puffs riding the near bank
    for cx in (120, 420, 760, 1080, 1290):
        blob(svg, [(cx, 700, 48), (cx + 50, 690, 40), (cx - 48, 706, 34)], "#fff1e6", ink=mix(INK, "#e0788a", 0.5),
             shade_col="#f3c4c8")
    return svg


def hero_on_cloud(i):
    """The hero on a cloud, facing left, star wand forward; i = 0..3 breath."""
    w, h = 190, 210
    svg = Svg(w, h, f"lgame_hero_{i}")
    bob = (0, 1.5, 3, 1.5)[i]
    # the hero, mirrored to face left, feet on the cloud's top
    embed(svg, hero.build_frame("NullAnim", i), f"translate({fmt(34 + hero.W)} {fmt(22 + bob)}) scale(-1 1)")
    # the wand in the front fist: a gold rod with a glowing star
    fx, fy = 34 + hero.W - hero.at(31, 52)[0], 22 + bob + hero.at(31, 52)[1]
    line(svg, [(fx + 10, fy + 8), (fx - 22, fy - 14)], INK, 8)
    line(svg, [(fx + 10, fy + 8), (fx - 22, fy - 14)], P["wood"], 4.5)
    glow(svg, fx - 28, fy - 18, 26, "#ffe7a0", 0.8)
    star = poly_d(star_points(fx - 28, fy - 18, 14, 6))
    svg.path(star, fill=P["gold_light"], stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    # the cloud the hero rides
    cy = 22 + bob + hero.GROUND + 6
    blob(svg, [(95, cy, 40), (52, cy + 6, 30), (140, cy + 6, 32), (95, cy + 22, 34)], "#ffffff",
         shade_col="#d6e4f7")
    for x in (44, 150):
        svg.ellipse(x, cy + 30, 10, 5, fill="#ffffff", opacity=0.6)
    return svg


def star_bullet():
    s = 48
    svg = Svg(s, s, "lgame_bullet")
    glow(svg, s / 2, s / 2, s / 2, "#ffd26a", 0.9)
    star = poly_d(star_points(s / 2, s / 2, 15, 7, rot_deg=-90))
    svg.path(star, fill="#fff3b8", stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    svg.circle(s / 2 - 3, s / 2 - 3, 3, fill=WHITE, opacity=0.9)
    return svg


def bar(kind):
    w, h = 100, 16
    svg = Svg(w, h, f"lgame_bar_{kind}")
    if kind == "bg":
        svg.path(rrect_d(1.5, 1.5, w - 3, h - 3, 6), fill=P["night"], opacity=0.85, stroke=INK, stroke_width=3)
    else:
        g = svg.linear([(0.0, "#8af07a"), (0.5, "#4cb83c"), (1.0, "#2f8a2a")], 0, 0, 0, 1)
        svg.path(rrect_d(4, 4, w - 8, h - 8, 3), fill=g)
        svg.path(f"M7 6.5 H{w - 7}", stroke=WHITE, stroke_width=1.6, opacity=0.45, stroke_linecap="round")
    return svg


# --- flying enemies -----------------------------------------------------------

def flyer(i, special):
    """A winged imp facing right. i = wing frame (0 up, 1 level, 2 down)."""
    w, h = 150, 130
    name = f"enemy_{'11' if special else '10'}_{i}"
    svg = Svg(w, h, name)
    body = "#f2b62e" if special else "#8e5cd8"
    wing = "#ffe08a" if special else "#5b3a9e"
    cx, cy = 72, 70
    if special:
        glow(svg, cx, cy, 70, "#fff0a0", 0.75)
    lift = (-26, 0, 22)[i]
    for side in (-1, 1):
        # wings: a bat wing with three scallops, behind the body
        x0 = cx + side * 18
        tip = (cx + side * 68, cy - 30 + lift)
        d = (f"M{fmt(x0)} {fmt(cy - 8)} Q{fmt(cx + side * 40)} {fmt(cy - 40 + lift)} {fmt(tip[0])} {fmt(tip[1])} "
             f"Q{fmt(cx + side * 60)} {fmt(cy + 4 + lift * 0.4)} {fmt(cx + side * 50)} {fmt(cy + 4 + lift * 0.3)} "
             f"Q{fmt(cx + side * 42)} {fmt(cy + 12 + lift * 0.2)} {fmt(cx + side * 32)} {fmt(cy + 8)} "
             f"Q{fmt(cx + side * 26)} {fmt(cy + 16)} {fmt(x0)} {fmt(cy + 8)} Z")
        part(svg, d, wing if side < 0 else lit(wing, 0.1), cut=0.6)
    # tail
    line(svg, [(cx - 24, cy + 20), (cx - 40, cy + 34), (cx - 48, cy + 28)], INK, 7)
    line(svg, [(cx - 24, cy + 20), (cx - 40, cy + 34), (cx - 48, cy + 28)], shade(body, 0.1), 4)
    svg.path(poly_d([(cx - 52, cy + 22), (cx - 44, cy + 24), (cx - 50, cy + 33)]), fill=shade(body, 0.1),
             stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    # horns
    for hx in (cx - 12, cx + 14):
        d = poly_d([(hx - 7, cy - 28), (hx + 6, cy - 30), (hx + 2, cy - 48)])
        part(svg, d, "#f7efe0" if not special else "#fff6d8", ow=2.5)
    ball(svg, cx, cy, 32, body)
    # belly and face, looking right
    svg.ellipse(cx + 4, cy + 12, 18, 13, fill=lit(body, 0.45), opacity=0.9)
    eye(svg, cx + 6, cy - 6, 8, look=(1.0, 0.1), angry=0.6 if not special else 0.0)
    eye(svg, cx + 24, cy - 5, 7, look=(1.0, 0.1), angry=0.6 if not special else 0.0)
    svg.path(f"M{fmt(cx + 6)} {fmt(cy + 10)} Q{fmt(cx + 16)} {fmt(cy + 17)} {fmt(cx + 27)} {fmt(cy + 9)}",
             fill="none", stroke=INK, stroke_width=2.5, stroke_linecap="round")
    svg.path(poly_d([(cx + 10, cy + 12), (cx + 13, cy + 18), (cx + 16, cy + 13)]), fill=WHITE, stroke=INK,
             stroke_width=1.5)
    if special:
        # a gold crown set with a blue gem, and sparkles
        d = poly_d([(cx - 16, cy - 26), (cx - 12, cy - 46), (cx - 3, cy - 34), (cx + 6, cy - 50),
                    (cx + 13, cy - 34), (cx + 22, cy - 44), (cx + 20, cy - 25)])
        part(svg, d, P["gold"], ow=2.5)
        svg.path(poly_d([(cx + 3, cy - 38), (cx + 8, cy - 32), (cx + 3, cy - 27), (cx - 2, cy - 32)]),
                 fill=P["diamond"], stroke=INK, stroke_width=1.8)
        for x, y, r in ((22, 24, 7), (128, 30, 6), (118, 112, 5)):
            sparkle(svg, x, y, r, WHITE, 0.95, ink=INK)
    return svg


# --- collecting game ----------------------------------------------------------

BASKET_W, BASKET_Y = 120, 96   # basket width and its rim row in the picture


def hero_with_basket(i):
    w, h = 200, 270
    svg = Svg(w, h, f"l2game_hero_{i}")
    scale = 1.15
    # the hero below the basket, holding it up with both fists
    ox = w / 2 - hero.CX * scale - 4
    oy = h - hero.H * scale
    embed(svg, hero.build_frame("NullAnim", i), f"translate({fmt(ox)} {fmt(oy)}) scale({scale})")
    # arms raised to the basket
    b = (0, 1, 2, 1)[i]
    for sx in (-1, 1):
        line(svg, [(w / 2 + sx * 22, oy + (hero.GROUND - 58) * scale), (w / 2 + sx * 48, BASKET_Y + 34 + b)],
             INK, 13)
        line(svg, [(w / 2 + sx * 22, oy + (hero.GROUND - 58) * scale), (w / 2 + sx * 48, BASKET_Y + 34 + b)],
             hero.SLEEVE, 8)
    # the basket: a wide wicker bowl, its rim at BASKET_Y
    x0, x1 = w / 2 - BASKET_W / 2, w / 2 + BASKET_W / 2
    y0 = BASKET_Y + b
    d = (f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y0)} Q{fmt(x1 - 8)} {fmt(y0 + 50)} {fmt(w / 2 + 30)} {fmt(y0 + 54)} "
         f"L{fmt(w / 2 - 30)} {fmt(y0 + 54)} Q{fmt(x0 + 8)} {fmt(y0 + 50)} {fmt(x0)} {fmt(y0)} Z")
    part(svg, d, "#c98a44", cut=0.62)
    for k in range(1, 4):          # weave
        yy = y0 + k * 13
        svg.path(f"M{fmt(x0 + 4 + k * 3)} {fmt(yy)} Q{fmt(w / 2)} {fmt(yy + 6)} {fmt(x1 - 4 - k * 3)} {fmt(yy)}",
                 fill="none", stroke=shade("#c98a44", 0.35), stroke_width=2.2)
    for k in range(-3, 4):
        xx = w / 2 + k * 15
        svg.path(f"M{fmt(xx)} {fmt(y0 + 3)} L{fmt(xx * 0.9 + w / 2 * 0.1)} {fmt(y0 + 52)}", fill="none",
                 stroke=shade("#c98a44", 0.25), stroke_width=1.6, opacity=0.7)
    svg.path(rrect_d(x0 - 6, y0 - 7, BASKET_W + 12, 13, 6), fill="#e0a85c", stroke=INK, stroke_width=3)
    svg.path(f"M{fmt(x0 + 4)} {fmt(y0 - 3)} H{fmt(x1 - 30)}", stroke=WHITE, stroke_width=2.5, opacity=0.45,
             stroke_linecap="round")
    for sx in (-1, 1):             # fists on the basket's sides
        ball(svg, w / 2 + sx * 50, y0 + 34, 7, hero.SKIN, ow=2.6, shine=False)
    return svg


def bomb():
    s = 90
    svg = Svg(s, s, "l2game_bomb")
    cx, cy = 44, 52
    # fuse and its spark
    svg.path(f"M{cx + 14} {cy - 26} Q{cx + 24} {cy - 42} {cx + 34} {cy - 36}", fill="none", stroke=INK,
             stroke_width=6, stroke_linecap="round")
    svg.path(f"M{cx + 14} {cy - 26} Q{cx + 24} {cy - 42} {cx + 34} {cy - 36}", fill="none", stroke="#c9a46a",
             stroke_width=3, stroke_linecap="round")
    glow(svg, cx + 36, cy - 37, 14, "#ffb040", 0.9)
    sparkle(svg, cx + 36, cy - 37, 8, "#fff2a0", 1.0, ink=INK)
    svg.path(rrect_d(cx + 6, cy - 34, 16, 12, 3), fill="#6a6a7a", stroke=INK, stroke_width=2.5,
             transform=f"rotate(35 {cx + 14} {cy - 28})")
    # spikes, then the body
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        pts = [(cx + 26 * math.cos(a - 0.25), cy + 26 * math.sin(a - 0.25)),
               (cx + 38 * math.cos(a), cy + 38 * math.sin(a)),
               (cx + 26 * math.cos(a + 0.25), cy + 26 * math.sin(a + 0.25))]
        svg.path(poly_d(pts), fill="#5a4a78", stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    ball(svg, cx, cy, 28, "#4a3c68")
    eye(svg, cx - 9, cy + 2, 7, look=(0.0, 0.4), angry=0.8, iris="#d02030")
    eye(svg, cx + 10, cy + 2, 7, look=(0.0, 0.4), angry=0.8, iris="#d02030")
    svg.path(f"M{cx - 9} {cy + 17} Q{cx} {cy + 11} {cx + 9} {cy + 17}", fill="none", stroke=INK, stroke_width=3,
             stroke_linecap="round")
    return svg


def burst(i, n, colour, light, name):
    """A catch burst: a ring that widens and fades, rays and sparkles."""
    s = 160
    t = (i + 0.5) / n
    svg = Svg(s, s, f"{name}_{i}")
    c = s / 2
    fade = 1.0 - t
    glow(svg, c, c, 30 + 40 * t, light, 0.8 * fade)
    r = 18 + 52 * t
    svg.circle(c, c, r, fill="none", stroke=colour, stroke_width=10 * fade + 2, opacity=0.9 * fade + 0.1)
    svg.circle(c, c, r, fill="none", stroke=WHITE, stroke_width=3 * fade + 1, opacity=0.8 * fade)
    for k in range(8):
        a = math.radians(k * 45 + 10 * i)
        rr = 20 + 58 * t
        sparkle(svg, c + rr * math.cos(a), c + rr * math.sin(a), 9 * fade + 3, light, 0.4 + 0.6 * fade, ink=INK)
    return svg


# --- both games -------------------------------------------------------------

def stopwatch():
    s = 64
    svg = Svg(s, s, "stopwatch")
    cx, cy = 32, 36
    glow(svg, cx, cy, 30, "#ffe7a0", 0.6)
    svg.path(rrect_d(cx - 6, 4, 12, 8, 2), fill=P["gold"], stroke=INK, stroke_width=2.5)
    svg.path(rrect_d(cx + 14, 10, 9, 7, 2), fill=P["gold"], stroke=INK, stroke_width=2.2,
             transform=f"rotate(40 {cx + 18} {14})")
    ball(svg, cx, cy, 22, P["gold"])
    svg.circle(cx, cy, 16, fill=P["parchment"], stroke=INK, stroke_width=2)
    for k in range(12):
        a = math.radians(k * 30)
        line(svg, [(cx + 13 * math.cos(a), cy + 13 * math.sin(a)), (cx + 15 * math.cos(a), cy + 15 * math.sin(a))],
             INK, 1.5)
    line(svg, [(cx, cy), (cx, cy - 11)], INK, 2.5)
    line(svg, [(cx, cy), (cx + 8, cy + 3)], P["button_red"], 2.5)
    svg.circle(cx, cy, 2.5, fill=INK)
    return svg


def hourglass(i, n=4):
    """The sand timer: top bulb emptying into the bottom one over n frames."""
    w, h = 64, 96
    svg = Svg(w, h, f"hourglass_{i}")
    t = i / n
    cx = w / 2
    glass = (f"M14 12 H50 Q50 36 {cx + 3} 48 Q50 60 50 84 H14 Q14 60 {cx - 3} 48 Q14 36 14 12 Z")
    svg.path(glass, fill="#dff1ff", opacity=0.55)
    # sand: top heap shrinking, stream, bottom heap growing
    top = 20 + 22 * t
    svg.path(f"M{fmt(16 + 10 * t)} {fmt(top)} H{fmt(48 - 10 * t)} Q{fmt(cx + 4)} {fmt(42)} {cx} 47 "
             f"Q{fmt(cx - 4)} 42 {fmt(16 + 10 * t)} {fmt(top)} Z", fill=P["gold"])
    line(svg, [(cx, 47), (cx, 82)], P["gold_dark"], 2)
    hb = 80 - 18 * (t + 0.25)
    svg.path(f"M16 82 Q{cx} {fmt(hb - 6)} 48 82 Z", fill=P["gold"], stroke=P["gold_deep"], stroke_width=1.2)
    svg.path(glass, fill="none", stroke=INK, stroke_width=3, stroke_linejoin="round")
    svg.path("M19 16 Q20 32 28 42", fill="none", stroke=WHITE, stroke_width=2.5, opacity=0.7, stroke_linecap="round")
    for y in (4, 84):
        svg.path(rrect_d(8, y, 48, 9, 4), fill=P["wood"], stroke=INK, stroke_width=3)
        svg.path(f"M12 {y + 3} H40", stroke=lit(P["wood"], 0.4), stroke_width=2, stroke_linecap="round")
    return svg


def clock_frame():
    w, h = 260, 96
    svg = Svg(w, h, "clock_frame")
    svg.path(rrect_d(6, 10, w - 12, h - 20, 38), fill=INK, opacity=0.25, transform="translate(4 5)")
    svg.path(rrect_d(6, 8, w - 12, h - 20, 38), fill=P["night"], opacity=0.82)
    svg.path(rrect_d(12, 14, w - 24, h - 32, 32), fill="none", stroke=P["gold"], stroke_width=3, opacity=0.9)
    svg.path(rrect_d(6, 8, w - 12, h - 20, 38), fill="none", stroke=INK, stroke_width=3)
    svg.path(f"M40 18 H{w - 60}", stroke=WHITE, stroke_width=3, opacity=0.2, stroke_linecap="round")
    for x in (22, w - 22):
        sparkle(svg, x, h / 2 - 2, 7, P["gold_light"], 0.9)
    return svg


def build_all():
    pics, anims = {}, {}
    pics["SmallGame/L_Game/bg"] = Pic(
        dusk_sky(), "Shooting game backdrop: dusk sky with stars and a haloed moon over banks of pink-lit clouds.",
        {"ppu": 75, "pivot": [0.5, 0.5]})
    frames = []
    for i in range(4):
        name = f"SmallGame/L_Game/HeroFrames/{i}"
        pics[name] = Pic(hero_on_cloud(i), None, {"ppu": 100, "pivot": [0.5, 0.5]})
        frames.append(name)
    anims["SmallGame/L_Game/HeroAnim"] = (anim_json(frames, 6), "Shooting game hero: the hero on a cloud facing "
                                          "left with a star wand, bobbing; 190 x 210, pivot at the centre.")
    pics["SmallGame/L_Game/bullet"] = Pic(star_bullet(), "Shooting game bullet: a glowing gold star.")
    pics["SmallGame/L_Game/bar_bg"] = Pic(bar("bg"), "Enemy health bar back (world), dark pill.",
                                          {"ppu": 100, "pivot": [0.0, 0.5]})
    pics["SmallGame/L_Game/bar_fill"] = Pic(bar("fill"), "Enemy health bar fill (world), green; its pivot on the "
                                            "left edge so it shrinks towards the left.",
                                            {"ppu": 100, "pivot": [0.0, 0.5]})
    for num, special, desc in (("10", False, "Flying imp (shooting game's enemy): purple, bat wings, angry eyes"),
                               ("11", True, "Special flying imp: golden, gem crown, glow and sparkles (pays "
                                            "diamonds)")):
        frames = []
        for i in (0, 1, 2, 1):
            name = f"EnemySprites/EnemyFrames/Enemy_{num}_{i}"
            if name not in pics:
                pics[name] = Pic(flyer(i, special), None)
            frames.append(name)
        anims[f"EnemySprites/EnemyAnims/Enemy_{num}"] = (anim_json(frames, 10), desc + "; 150 x 130, flapping.")
    frames = []
    for i in range(4):
        name = f"SmallGame/L2_Game/HeroFrames/{i}"
        pics[name] = Pic(hero_with_basket(i), None, {"ppu": 100, "pivot": [0.5, round(1 - BASKET_Y / 270, 4)]})
        frames.append(name)
    anims["SmallGame/L2_Game/HeroAnim"] = (anim_json(frames, 6), "Collecting game hero holding a wicker basket "
                                           "over the head; 200 x 270, pivot at the basket's rim.")
    pics["SmallGame/L2_Game/bomb"] = Pic(bomb(), "Collecting game enemy: a spiky purple bomb with a lit fuse.")
    for key, colour, light, what in (("L2_Coin", P["gold"], P["gold_light"], "gold"),
                                     ("L2_Dia", P["diamond"], "#bfe6ff", "blue")):
        frames = []
        for i in range(5):
            name = f"SmallGame/L2_Game/Frames/{key}/{i}"
            pics[name] = Pic(burst(i, 5, colour, light, key.lower()), None)
            frames.append(name)
        anims[f"SmallGame/L2_Game/Anims/{key}"] = (anim_json(frames, 15, False),
                                                   f"Catch burst, {what}: a widening ring with sparkles; 160 x 160.")
    pics["SmallGame/stopwatch"] = Pic(stopwatch(), "Time-change icon: a gold stopwatch.")
    frames = []
    for i in range(4):
        name = f"SmallGame/HourglassFrames/{i}"
        pics[name] = Pic(hourglass(i), None)
        frames.append(name)
    anims["SmallGame/Hourglass"] = (anim_json(frames, 4), "Hourglass beside the clock, sand running; 64 x 96.")
    pics["SmallGame/clock_frame"] = Pic(clock_frame(), "Frame of the mini-games' clock: dark pill, gold trim.")
    return pics, anims
