"""The rewards' pictures: the flying treasure chest and its glow, the chest
reward card, the sign-in card, the sign-in and video icons, and the frame of
the desktop build's stand-in video (Ads/video_card). Screen pictures:
natural size = reference pixels. Built like ui_kit.py: dark outline, light
from the top left, gold trim, parchment inside."""

import math

from svgkit import Svg, circle_d, fmt, mix, poly_d, rrect_d, star_points
from style import INK, OUTLINE_W, P, WHITE, glow, lit, outline_attrs, shade, sparkle
from paint import Pic
from ui_kit import build_panel, round_body, top_left_shine


def rays(svg, cx, cy, r_in, r_out, n, colour, opacity, rot=0.0, width_deg=None):
    """n wedges from r_in to r_out around (cx, cy)."""
    half = math.radians((width_deg or 180.0 / n) / 2)
    for i in range(n):
        a = math.radians(rot) + 2 * math.pi * i / n
        pts = [(cx + r_in * math.cos(a - half * 0.4), cy + r_in * math.sin(a - half * 0.4)),
               (cx + r_out * math.cos(a - half), cy + r_out * math.sin(a - half)),
               (cx + r_out * math.cos(a + half), cy + r_out * math.sin(a + half)),
               (cx + r_in * math.cos(a + half * 0.4), cy + r_in * math.sin(a + half * 0.4))]
        svg.poly(pts, fill=colour, opacity=opacity)


def chest(w=132, h=120):
    svg = Svg(w, h, "chest")
    wood, band = "#b9692e", P["gold"]
    # contact shadow, pushed to the bottom right
    svg.ellipse(w / 2 + 6, h - 9, 50, 7, fill=INK, opacity=0.28)
    # body
    bx, by, bw, bh = 14, 52, w - 28, 54
    body = rrect_d(bx, by, bw, bh, 8)
    g = svg.linear([(0.0, lit(wood, 0.18)), (0.55, wood), (0.551, shade(wood, 0.22)), (1.0, shade(wood, 0.3))],
                   0.1, 0.0, 0.9, 1.0)
    svg.path(body, fill=g)
    for gx in (bx + 24, bx + bw - 24):           # planks
        svg.path(f"M{fmt(gx)} {fmt(by + 4)} V{fmt(by + bh - 4)}", stroke=shade(wood, 0.35), stroke_width=2,
                 opacity=0.6)
    # lid, slightly open: warm light leaks from the gap
    svg.path(f"M{fmt(bx + 4)} {fmt(by + 2)} L{fmt(bx + bw - 4)} {fmt(by + 2)} L{fmt(bx + bw - 10)} {fmt(by - 6)} "
             f"L{fmt(bx + 10)} {fmt(by - 6)} Z", fill="#fff2a8", opacity=0.95)
    lid = (f"M{fmt(bx - 2)} {fmt(by - 4)} C{fmt(bx - 2)} {fmt(by - 44)} {fmt(bx + bw + 2)} {fmt(by - 44)} "
           f"{fmt(bx + bw + 2)} {fmt(by - 4)} Z")
    gl = svg.linear([(0.0, lit(wood, 0.3)), (0.5, wood), (1.0, shade(wood, 0.25))], 0.0, 0.0, 0.8, 1.0)
    svg.path(lid, fill=gl)
    svg.path(f"M{fmt(bx + 12)} {fmt(by - 22)} C{fmt(bx + 30)} {fmt(by - 36)} {fmt(bx + 60)} {fmt(by - 38)} "
             f"{fmt(bx + 78)} {fmt(by - 33)}", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
             opacity=0.4)
    # gold bands over lid and body
    gold = svg.linear([(0.0, P["gold_light"]), (0.5, band), (1.0, P["gold_deep"])], 0, 0, 1, 1)
    for x in (bx + 10, bx + bw - 22):
        svg.path(rrect_d(x, by - 1, 12, bh + 1, 3), fill=gold, stroke=INK, stroke_width=2)
        svg.path(f"M{fmt(x)} {fmt(by - 4)} C{fmt(x)} {fmt(by - 28)} {fmt(x + 4)} {fmt(by - 33)} {fmt(x + 6)} "
                 f"{fmt(by - 35)} L{fmt(x + 12)} {fmt(by - 35)} C{fmt(x + 12)} {fmt(by - 30)} {fmt(x + 12)} "
                 f"{fmt(by - 20)} {fmt(x + 12)} {fmt(by - 4)} Z", fill=gold, stroke=INK, stroke_width=2)
    svg.path(rrect_d(bx - 3, by - 5, bw + 6, 9, 4), fill=gold, stroke=INK, stroke_width=2.2)
    # the lock with a blue gem
    cx = w / 2
    svg.path(rrect_d(cx - 13, by + 2, 26, 28, 6), fill=gold, stroke=INK, stroke_width=2.5)
    svg.path(poly_d([(cx, by + 7), (cx + 7, by + 14), (cx, by + 22), (cx - 7, by + 14)]), fill=P["diamond"],
             stroke=INK, stroke_width=2)
    svg.circle(cx - 2, by + 12, 2, fill=WHITE, opacity=0.8)
    svg.path(body, **outline_attrs())
    svg.path(lid, **outline_attrs())
    sparkle(svg, w - 22, 20, 9, WHITE, 0.95, ink=INK)
    sparkle(svg, 20, 40, 6, P["gold_light"], 0.9)
    return svg


def chest_glow(size=220):
    svg = Svg(size, size, "chest_glow")
    c = size / 2
    glow(svg, c, c, c, P["gold_light"], 0.7)
    rays(svg, c, c, 26, c - 6, 12, P["gold_light"], 0.35, rot=-90)
    for a, rr, s in ((30, 0.72, 8), (150, 0.64, 6), (250, 0.78, 7), (320, 0.58, 5)):
        x = c + c * rr * math.cos(math.radians(a))
        y = c + c * rr * math.sin(math.radians(a))
        sparkle(svg, x, y, s, WHITE, 0.85)
    return svg


def reward_card(w=620, h=460):
    """The chest reward card: the modal card with a sunburst on the
    parchment, behind the reward."""
    svg = build_panel(w, h)
    svg.prefix = "reward_card"
    cx, cy = (w - 14) / 2 + 2, h * 0.42
    rays(svg, cx, cy, 40, 210, 16, P["gold"], 0.13, rot=-90)
    glow(svg, cx, cy, 150, "#fff4c2", 0.55)
    for x, y in ((70, 120), (w - 90, 140), (90, h - 150), (w - 80, h - 170)):
        sparkle(svg, x, y, 7, P["gold"], 0.55)
    return svg


def sign_card(w=660, h=480):
    """The sign-in card: the modal card with a row of day pips along its
    top and a soft sunburst behind the day's diamonds."""
    svg = build_panel(w, h)
    svg.prefix = "sign_card"
    cx, cy = (w - 14) / 2 + 2 - 60, h * 0.38
    rays(svg, cx, cy, 36, 170, 14, P["diamond"], 0.1, rot=-90)
    # seven day pips under the ribbon, the first lit
    for i in range(7):
        x = w / 2 - 3 * 44 + i * 44 - 6
        y = 118
        fill = P["gold"] if i == 0 else P["parchment_edge"]
        svg.circle(x, y, 9, fill=fill, stroke=P["wood_dark"], stroke_width=2)
    return svg


def icon_sign(size=96):
    """Sign-in: a calendar page with red binding and a green tick."""
    svg = Svg(size, size, "icon_sign")
    x, y, w, h = 14, 18, 68, 64
    svg.path(rrect_d(x + 4, y + 5, w, h, 10), fill=INK, opacity=0.25)
    svg.path(rrect_d(x, y, w, h, 10), fill=P["parchment"])
    red = svg.linear([(0.0, lit(P["button_red"], 0.25)), (1.0, shade(P["button_red"], 0.15))], 0, 0, 0, 1)
    svg.path(f"M{x} {y + 22} V{y + 10} Q{x} {y} {x + 10} {y} H{x + w - 10} Q{x + w} {y} {x + w} {y + 10} "
             f"V{y + 22} Z", fill=red)
    for rx in (x + 18, x + w - 18):
        svg.path(rrect_d(rx - 4, y - 8, 8, 18, 4), fill=P["gold"], stroke=INK, stroke_width=2)
    tick = f"M{x + 18} {y + 42} L{x + 30} {y + 54} L{x + 52} {y + 30}"
    svg.path(tick, fill="none", stroke=INK, stroke_width=12, stroke_linecap="round", stroke_linejoin="round")
    svg.path(tick, fill="none", stroke=P["button_green"], stroke_width=6.5, stroke_linecap="round",
             stroke_linejoin="round")
    svg.path(rrect_d(x, y, w, h, 10), **outline_attrs())
    return svg


def icon_video(size=64):
    """Watch a video: a small screen with a white play triangle."""
    svg = Svg(size, size, "icon_video")
    svg.path(rrect_d(7, 13, 52, 40, 9), fill=INK, opacity=0.25)
    g = svg.linear([(0.0, "#ff7a6a"), (0.55, P["button_red"]), (1.0, shade(P["button_red"], 0.2))], 0, 0, 1, 1)
    svg.path(rrect_d(4, 10, 52, 40, 9), fill=g)
    svg.path(poly_d([(24, 20), (42, 30), (24, 40)]), fill=WHITE, stroke=INK, stroke_width=2,
             stroke_linejoin="round")
    svg.path(rrect_d(4, 10, 52, 40, 9), **outline_attrs())
    sparkle(svg, 54, 12, 6, P["gold_light"], 1.0)
    return svg


def video_card(w=900, h=506):
    """The desktop stand-in for an ad network's video: a dark screen with a
    film strip at top and bottom, a big play mark and the label "广告" in a
    corner tag (drawn as shapes: the rasteriser has no text)."""
    svg = Svg(w, h, "video_card")
    bg = svg.linear([(0.0, "#2c3f86"), (0.6, "#1c2658"), (1.0, "#120f33")], 0, 0, 1, 1)
    svg.path(rrect_d(0, 0, w, h, 18), fill=bg)
    glow(svg, w / 2, h / 2, 260, "#6f8cff", 0.35)
    for yy in (0, h - 34):
        svg.rect(0, yy, w, 34, fill="#0b0a1c", opacity=0.85)
        for i in range(int(w // 46)):
            svg.path(rrect_d(14 + i * 46, yy + 9, 24, 16, 3), fill="#e9e4ff", opacity=0.55)
    c = (w / 2, h / 2)
    svg.circle(c[0], c[1], 74, fill=WHITE, opacity=0.14)
    svg.circle(c[0], c[1], 58, fill="none", stroke=WHITE, stroke_width=5, opacity=0.7)
    svg.path(poly_d([(c[0] - 20, c[1] - 32), (c[0] + 34, c[1]), (c[0] - 20, c[1] + 32)]), fill=WHITE,
             opacity=0.85)
    for x, y, s in ((160, 120, 10), (760, 150, 8), (690, 380, 12), (210, 360, 7)):
        sparkle(svg, x, y, s, P["gold_light"], 0.7)
    svg.path(rrect_d(1.5, 1.5, w - 3, h - 3, 18), fill="none", stroke=P["gold"], stroke_width=3)
    return svg


def build_all():
    items = {
        "UI/chest": (chest(), "Flying treasure chest: wooden chest with gold bands and a blue-gem lock, lid ajar "
                              "with warm light leaking out, sparkles."),
        "UI/chest_glow": (chest_glow(), "Glow behind the chest and the rewards: gold halo with twelve soft rays and "
                                        "sparkles."),
        "UI/reward_card": (reward_card(), "Chest reward card: the modal card at 620 x 460 with a faint gold "
                                          "sunburst and sparkles on the parchment."),
        "UI/sign_card": (sign_card(), "Sign-in card: the modal card at 660 x 480 with seven day pips under the "
                                      "title and a faint blue sunburst behind the day's diamonds."),
        "UI/icon_sign": (icon_sign(), "Sign-in: calendar page with red binding, gold rings and a green tick."),
        "UI/icon_video": (icon_video(), "Watch a video: red screen with a white play mark."),
        "Ads/video_card": (video_card(), "The desktop build's stand-in video (drawn by the simulated ad service): "
                                         "dark blue screen, film strips, a big play mark, gold rim."),
    }
    return {k: Pic(svg, d) for k, (svg, d) in items.items()}, {}
