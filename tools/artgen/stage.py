"""The gallery's battle line-up: pictures placed and scaled the way the game
places them, so a glance shows whether weapons sit in the hand, helmets on
the head, and every enemy's feet on the battle line.

Screen scale: 75 px per world unit. The hero root is scaled HERO_SCALE, so a
hero picture pixel (ppu 100) is 0.75 * 1.4 screen px; a worn item sits at
its table offset (hero units) with its table Scale. An enemy picture is a
child at (V3OffsetX, V3OffsetY) of an origin on the line, scaled Scale.
"""

import tables
import hero
from svgkit import fmt

PX = 75.0            # screen px per world unit
HERO_SCALE = 1.4


class Sheet:
    def __init__(self, items):
        self.items = items
        self.defs, self.body, self.seen = [], [], set()

    def put(self, name, cx, cy, k, pivot=(0.5, 0.5)):
        """Draws picture name with its pivot at (cx, cy), scaled k."""
        pic = self.items.get(name)
        if pic is None:
            self.body.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="6" fill="#ff00ff"/>')
            return
        d, b = pic.svg.fragment()
        if name not in self.seen:
            self.seen.add(name)
            self.defs.append(d)
        x = cx - pic.svg.width * pivot[0] * k
        y = cy - pic.svg.height * (1 - pivot[1]) * k
        self.body.append(f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(k)})">{b}</g>')


def ground(sheet, y, width):
    sheet.body.append(f'<rect x="0" y="{fmt(y)}" width="{width}" height="26" fill="#86c25a"/>')
    sheet.body.append(f'<path d="M0 {fmt(y)} H{width}" stroke="#1d1030" stroke-width="2"/>')


def lineup(items, width):
    """(defs, body, height) of the line-up block."""
    sh = Sheet(items)
    sh.body.append(f'<rect width="{width}" height="100000" fill="#bfe0f4"/>')
    k = PX / 100.0 * HERO_SCALE
    y = 190
    x = 60
    ground(sh, y, width)
    # the bare-handed hero, then one per weapon, then the headwear
    rows = [r for r in tables.weapons()]
    heads = [h for h in tables.headwear()]
    entries = [("NullAnim", None, None)] + [("Miao1", r, None) for r in rows if r["ID"] != 1]
    entries += [("Miao1", rows[1], h) for h in heads if h["ID"] != 1]
    for body, w, h in entries:
        if x > width - 80:
            x, y = 60, y + 190
            ground(sh, y, width)
        sh.put(f"WeaponAnim/frames/{body}_0", x, y, k, hero.PIVOT)
        if w is not None:
            sh.put(f"WeaponAnim/frames/{w['Anim']}_0", x + w["V3OffsetX"] * 100 * k,
                   y - w["V3OffsetY"] * 100 * k, k * w["Scale"])
        if h is not None:
            sh.put(f"HeadAnim/frames/{h['Anim']}_0", x + h["V3OffsetX"] * 100 * k,
                   y - h["V3OffsetY"] * 100 * k, k * h["Scale"])
        x += 122
    # enemies, each sprite once, on the line
    y += 150
    x = 70
    ground(sh, y, width)
    done = set()
    for e in tables.enemies():
        if e["Sprite"] in done:
            continue
        done.add(e["Sprite"])
        pic = items.get(f"EnemySprites/{e['Sprite']}")
        wpx = (pic.svg.width if pic else 100) * PX / 100 * e["Scale"]
        if x + wpx > width - 20:
            x, y = 70, y + 130
            ground(sh, y, width)
        sh.put(f"EnemySprites/{e['Sprite']}", x + wpx / 2, y - e["V3OffsetY"] * PX, PX / 100 * e["Scale"])
        x += wpx + 24
    return "".join(sh.defs), "\n".join(sh.body), y + 60
