"""The guardian pet panel's pictures: the menu icon, the bag's card and its
"出战" ribbon, the summoning circle and the reveal's light, the
strengthening bar's fill and its success and failure bursts. Screen pictures:
natural size = reference pixels. Soul-stone purple for summoning (it is what
summoning costs), gold for success, cold grey for failure; glows are radial
gradients fading to nothing (the rasteriser has no blur). The word texts sit
on them as UI text."""

import math
import random

from svgkit import Svg, circle_d, fmt, poly_d, rrect_d, star_points
from style import INK, OUTLINE_W, P, WHITE, glow, lit, outline_attrs, shade, sparkle, sparkle_d
from paint import Pic

SOUL, SOUL_GLOW = P["soul"], P["soul_glow"]
GOLD, GOLD_LIGHT = P["gold"], P["gold_light"]


def _paw(svg, cx, cy, s, fill):
    """A paw print of size s (pad plus four toes), outlined."""
    pad = (f"M{fmt(cx - s * 0.42)} {fmt(cy + s * 0.18)} "
           f"C{fmt(cx - s * 0.5)} {fmt(cy - s * 0.22)} {fmt(cx + s * 0.5)} {fmt(cy - s * 0.22)} "
           f"{fmt(cx + s * 0.42)} {fmt(cy + s * 0.18)} "
           f"C{fmt(cx + s * 0.36)} {fmt(cy + s * 0.5)} {fmt(cx - s * 0.36)} {fmt(cy + s * 0.5)} "
           f"{fmt(cx - s * 0.42)} {fmt(cy + s * 0.18)} Z")
    toes = [(-0.52, -0.32, 0.15), (-0.2, -0.58, 0.16), (0.2, -0.58, 0.16), (0.52, -0.32, 0.15)]
    for d in [pad] + [circle_d(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in toes]:
        svg.path(d, fill=fill)
        svg.path(d, **outline_attrs(w=2.4))


def icon_pet(size=96):
    """Menu icon: a gold paw on a purple soul medallion with a sparkle."""
    svg = Svg(size, size, "icon_pet")
    c = size / 2
    glow(svg, c, c, c, SOUL_GLOW, 0.5)
    body = svg.linear([(0.0, lit(SOUL, 0.3)), (0.55, SOUL), (0.551, shade(SOUL)), (1.0, shade(SOUL, 0.4))],
                      0.15, 0.15, 0.85, 0.85)
    svg.circle(c, c, c - 10, fill=body)
    svg.circle(c, c, c - 15, fill="none", stroke=GOLD_LIGHT, stroke_width=2.5, opacity=0.8)
    svg.circle(c, c, c - 10, **outline_attrs())
    paw = svg.linear([(0.0, GOLD_LIGHT), (0.5, GOLD), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    _paw(svg, c, c + 4, 30, paw)
    svg.ellipse(c - 16, c - 20, 10, 5, fill=WHITE, opacity=0.35, transform=f"rotate(-40 {fmt(c - 16)} {fmt(c - 20)})")
    sparkle(svg, size * 0.82, size * 0.18, 8, colour=WHITE, ink=INK, ow=1.4)
    return svg


def icon_pet_bag(size=128):
    """The bag choice: a leather satchel with a gold paw clasp."""
    svg = Svg(size, size, "icon_pet_bag")
    leather, flap = "#a0643a", "#c27c46"
    glow(svg, 64, 70, 62, GOLD_LIGHT, 0.35)
    strap = "M34 46 C34 12 94 12 94 46"
    svg.path(strap, fill="none", stroke=INK, stroke_width=11, stroke_linecap="round")
    svg.path(strap, fill="none", stroke=shade(leather), stroke_width=6, stroke_linecap="round")
    bag = rrect_d(16, 44, 96, 72, 18)
    fill = svg.linear([(0.0, lit(leather, 0.2)), (0.56, leather), (0.561, shade(leather)), (1.0, shade(leather, 0.4))],
                      0.1, 0.1, 0.9, 0.9)
    svg.path(bag, fill=fill)
    svg.path(bag, **outline_attrs())
    fl = "M16 62 C16 44 26 40 40 40 H88 C102 40 112 44 112 62 L112 70 C92 84 36 84 16 70 Z"
    svg.path(fl, fill=svg.linear([(0.0, lit(flap, 0.25)), (1.0, flap)], 0, 0, 0, 1))
    svg.path(fl, **outline_attrs())
    svg.path("M24 96 H104", stroke=shade(leather, 0.5), stroke_width=2, stroke_dasharray="5 4", fill="none")
    clasp = svg.linear([(0.0, GOLD_LIGHT), (0.5, GOLD), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    svg.circle(64, 76, 15, fill=clasp)
    svg.circle(64, 76, 15, **outline_attrs(w=2.4))
    _paw(svg, 64, 78, 14, shade(leather, 0.2))
    svg.ellipse(36, 52, 12, 5, fill=WHITE, opacity=0.3, transform="rotate(-20 36 52)")
    return svg


def pet_card(w=150, h=210):
    """A bag slot: dark violet card with a gold trim and a soft light well
    behind where the pet stands (upper part)."""
    svg = Svg(w, h, "pet_card")
    o = rrect_d(3, 3, w - 6, h - 6, 18)
    gold = svg.linear([(0.0, GOLD_LIGHT), (0.5, GOLD), (1.0, P["gold_dark"])], 0, 0, 1, 1)
    svg.path(o, fill=gold)
    inner = svg.linear([(0.0, "#3b2a66"), (0.6, "#251a45"), (1.0, "#1a1233")], 0, 0, 0, 1)
    svg.path(rrect_d(10, 10, w - 20, h - 20, 12), fill=inner)
    well = svg.radial([(0.0, SOUL_GLOW, 0.55), (0.6, SOUL, 0.18), (1.0, SOUL, 0.0)], w / 2, 78, 62, user=True)
    svg.circle(w / 2, 78, 62, fill=well)
    svg.ellipse(w / 2, 128, 44, 9, fill="#0c0818", opacity=0.55)
    svg.path(rrect_d(16, 148, w - 32, 48, 9), fill="#0c0818", opacity=0.45)
    svg.path(rrect_d(10, 10, w - 20, h - 20, 12), fill="none", stroke=INK, stroke_width=2)
    shine = svg.linear([(0.0, WHITE, 0.22), (1.0, WHITE, 0.0)], 0, 0, 0, 1)
    svg.path(rrect_d(14, 13, w - 28, 26, 10), fill=shine)
    svg.path(o, **outline_attrs())
    return svg


def pet_badge(w=84, h=40):
    """"出战" ribbon: red banner with notched tails and a gold edge."""
    svg = Svg(w, h, "pet_badge")
    pts = [(4, 6), (w - 4, 6), (w - 14, h / 2), (w - 4, h - 6), (4, h - 6), (14, h / 2)]
    body = svg.linear([(0.0, lit(P["button_red"], 0.3)), (0.55, P["button_red"]), (1.0, shade(P["button_red"]))],
                      0, 0, 0, 1)
    svg.poly(pts, fill=body)
    svg.path(f"M12 10 H{fmt(w - 12)}", stroke=GOLD_LIGHT, stroke_width=2, opacity=0.8)
    svg.path(f"M12 {fmt(h - 10)} H{fmt(w - 12)}", stroke=GOLD, stroke_width=2, opacity=0.8)
    svg.poly(pts, **outline_attrs(w=2.5))
    return svg


def summon_circle(size=320):
    """The summoning circle, drawn to spin: soul glow, two rune rings, a
    six-pointed star and orbs at its points. Symmetric, so any turn reads."""
    svg = Svg(size, size, "pet_summon_circle")
    c = size / 2
    glow(svg, c, c, c, SOUL_GLOW, 0.7)
    for r, w, col, op in ((c - 14, 5, SOUL_GLOW, 0.95), (c - 24, 2, WHITE, 0.7), (c - 58, 4, SOUL_GLOW, 0.9),
                          (c - 66, 1.6, WHITE, 0.6)):
        svg.circle(c, c, r, fill="none", stroke=col, stroke_width=w, opacity=op)
    # Runes: small marks between the two outer rings, every 15 degrees.
    rnd = random.Random(7)
    for i in range(24):
        a = math.radians(i * 15)
        r = c - 19
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        kind = rnd.randrange(3)
        rot = math.degrees(a) + 90
        if kind == 0:
            d = poly_d([(x - 4, y + 3), (x, y - 4), (x + 4, y + 3)], closed=False)
        elif kind == 1:
            d = f"M{fmt(x - 4)} {fmt(y)} H{fmt(x + 4)} M{fmt(x)} {fmt(y - 4)} V{fmt(y + 4)}"
        else:
            d = circle_d(x, y, 2.6)
        svg.path(d, fill="none", stroke=WHITE, stroke_width=1.8, opacity=0.85,
                 transform=f"rotate({fmt(rot)} {fmt(x)} {fmt(y)})")
    # Hexagram: two triangles.
    R = c - 58
    for off in (-90, 90):
        pts = [(c + R * math.cos(math.radians(off + k * 120)), c + R * math.sin(math.radians(off + k * 120)))
               for k in range(3)]
        svg.poly(pts, fill="none", stroke=SOUL_GLOW, stroke_width=3.5, opacity=0.9, stroke_linejoin="round")
        svg.poly(pts, fill="none", stroke=WHITE, stroke_width=1.2, opacity=0.8, stroke_linejoin="round")
    for k in range(6):
        a = math.radians(-90 + k * 60)
        x, y = c + R * math.cos(a), c + R * math.sin(a)
        glow(svg, x, y, 16, SOUL_GLOW, 0.8)
        svg.circle(x, y, 6, fill=WHITE)
    core = svg.radial([(0.0, WHITE, 0.9), (0.35, SOUL_GLOW, 0.6), (1.0, SOUL, 0.0)], c, c, c * 0.42, user=True)
    svg.circle(c, c, c * 0.42, fill=core)
    return svg


def reveal_rays(size=420, n=14):
    """The reveal's light: gold wedges fading outwards round a bright core,
    turned slowly behind the new pet."""
    svg = Svg(size, size, "pet_reveal_rays")
    c = size / 2
    glow(svg, c, c, c, GOLD_LIGHT, 0.55)
    ray = svg.radial([(0.0, WHITE, 0.9), (0.35, GOLD_LIGHT, 0.55), (1.0, GOLD, 0.0)], c, c, c, user=True)
    for i in range(n):
        a0 = math.radians(i * 360 / n - 5)
        a1 = math.radians(i * 360 / n + 5)
        pts = [(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))]
        svg.poly(pts, fill=ray)
    glow(svg, c, c, c * 0.4, WHITE, 0.8)
    return svg


def burst(name, size, core, edge, points, shards=None, seed=3):
    """A star burst: a glow, a many-pointed star and sparkles around it."""
    svg = Svg(size, size, name)
    c = size / 2
    glow(svg, c, c, c, edge, 0.7)
    star = svg.radial([(0.0, WHITE), (0.4, core), (1.0, edge)], c, c, c * 0.62, user=True)
    svg.poly(star_points(c, c, c * 0.62, c * 0.3, points), fill=star, opacity=0.9)
    rnd = random.Random(seed)
    for i in range(9):
        a = math.radians(i * 40 + rnd.uniform(-12, 12))
        r = c * rnd.uniform(0.62, 0.86)
        sparkle(svg, c + r * math.cos(a), c + r * math.sin(a), rnd.uniform(7, 13), colour=WHITE, ink=shards, ow=1.2)
    return svg


def enhance_bad(size=320):
    """Failure: a grey puff of smoke with dark shards flying out."""
    svg = Svg(size, size, "pet_enhance_bad")
    c = size / 2
    glow(svg, c, c, c, "#8a8a9a", 0.55)
    rnd = random.Random(11)
    puffs = [(c + 46 * math.cos(math.radians(a)), c + 40 * math.sin(math.radians(a)), rnd.uniform(34, 46))
             for a in range(0, 360, 45)] + [(c, c, 58)]
    svg.path(" ".join(circle_d(x, y, r + 1.5) for x, y, r in puffs), fill=INK, opacity=0.6)
    svg.path(" ".join(circle_d(x, y, r) for x, y, r in puffs), fill="#7c7a8e")
    svg.path(" ".join(circle_d(x - r * 0.2, y - r * 0.2, r * 0.7) for x, y, r in puffs), fill="#a9a7ba")
    for i in range(7):
        a = math.radians(i * 51 + 10)
        r = c * 0.78
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        pts = [(x, y - 9), (x + 7, y + 4), (x - 5, y + 8)]
        svg.poly(pts, fill="#4a4660", stroke=INK, stroke_width=2, stroke_linejoin="round",
                 transform=f"rotate({fmt(math.degrees(a))} {fmt(x)} {fmt(y)})")
    crack = "M%s %s L%s %s L%s %s L%s %s L%s %s" % tuple(fmt(v) for v in (c - 30, c - 26, c - 6, c - 4, c - 16, c + 6,
                                                                             c + 12, c + 30, c + 4, c + 8))
    svg.path(crack, fill="none", stroke=INK, stroke_width=5, stroke_linejoin="round", stroke_linecap="round")
    return svg


def enhance_fill(w=800, h=40):
    """The strengthening bar's fill: soul purple climbing into gold, with a
    gloss band; only horizontal bands, so any stretch is fine. Stretched over
    the bar's track like UI/bar_fill."""
    svg = Svg(w, h, "pet_enhance_fill")
    body = rrect_d(1, 1, w - 2, h - 2, (h - 2) / 2)
    g = svg.linear([(0.0, SOUL_GLOW), (0.45, SOUL), (1.0, shade(SOUL, 0.45))], 0, 0, 0, 1)
    svg.path(body, fill=g)
    gl = svg.linear([(0.0, WHITE, 0.75), (1.0, WHITE, 0.1)], 0, 0, 0, 1)
    svg.path(rrect_d(10, 4, w - 20, h * 0.28, h * 0.14), fill=gl)
    svg.path(body, fill="none", stroke=shade(SOUL, 0.6), stroke_width=2)
    return svg


def build_all():
    items = {
        "UI/icon_pet": (icon_pet(), "Pet menu icon: gold paw on a purple soul medallion with a sparkle."),
        "UI/icon_pet_bag": (icon_pet_bag(), "Pet bag choice: leather satchel with a gold paw clasp."),
        "UI/pet_card": (pet_card(), "Pet bag slot: dark violet card, gold trim, a soul-light well where the pet "
                                    "stands and a dark strip for its name and type."),
        "UI/pet_badge": (pet_badge(), "\"出战\" ribbon of the equipped pet: red banner with notched ends (text on it "
                                      "in the UI)."),
        "UI/pet_enhance_fill": (enhance_fill(), "Strengthening bar fill: soul purple with a gloss band; horizontal "
                                                "bands only."),
        "UIEffect/pet_summon_circle": (summon_circle(), "Summoning circle (spun by the panel): purple rune rings, a "
                                                        "hexagram with glowing orbs, a bright core."),
        "UIEffect/pet_reveal_rays": (reveal_rays(), "Summon reveal: gold light rays round a white core, turned "
                                                    "behind the new pet."),
        "UIEffect/pet_reveal_burst": (burst("pet_reveal_burst", 320, GOLD_LIGHT, SOUL_GLOW, 12, seed=5),
                                      "Summon reveal flash: white-gold star burst on a soul glow with sparkles."),
        "UIEffect/pet_enhance_good": (burst("pet_enhance_good", 320, GOLD_LIGHT, GOLD, 16, shards=INK, seed=9),
                                      "Strengthening success: gold sixteen-point burst with outlined sparkles."),
        "UIEffect/pet_enhance_bad": (enhance_bad(), "Strengthening failure: grey smoke puff, a crack and dark "
                                                    "shards."),
    }
    return {k: Pic(svg, d) for k, (svg, d) in items.items()}, {}
