#!/usr/bin/env python3
"""artgen: draws the game's pictures (backdrop, UI kit, currency icons, and
the battle families that follow the data tables: hero, weapons, armor,
headwear, enemies, pets, effects) as SVG from a few parameters, so every
family shares one style and can be redrawn. Python 3 standard library only.

    python3 tools/artgen/artgen.py                 # everything, into assets/
    python3 tools/artgen/artgen.py Coin/coin UI/   # only these (a name or a folder/)
    python3 tools/artgen/artgen.py --list          # names and sizes, writes nothing
    python3 tools/artgen/artgen.py --gallery /tmp/gallery.svg   # all of it on one sheet
    python3 tools/artgen/artgen.py --check-tables  # what the tables name but assets/ lacks

The same parameters always give the same bytes (fixed random seeds). Each
run also refreshes the generated blocks of docs/art.md, the picture list and
the palette (--no-docs to skip).
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True     # leave no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import armor  # noqa: E402
import backdrop  # noqa: E402
import battle_ui  # noqa: E402
import effects  # noqa: E402
import enemies  # noqa: E402
import goal_art  # noqa: E402
import headwear  # noqa: E402
import hero  # noqa: E402
import icons  # noqa: E402
import minigame_art  # noqa: E402
import pets  # noqa: E402
import pet_ui  # noqa: E402
import reward_art  # noqa: E402
import shop_art  # noqa: E402
import stage  # noqa: E402
import style  # noqa: E402
import tables  # noqa: E402
import ui_kit  # noqa: E402
import weapons  # noqa: E402
from paint import Pic  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOC = os.path.join(ROOT, "docs", "art.md")


FAMILIES = (hero, weapons, armor, headwear, enemies, effects, battle_ui, pets, pet_ui, goal_art, shop_art, reward_art,
            minigame_art)


def catalogue():
    """(pictures, animations): name -> Pic (Svg, description, sidecar, shown
    in the gallery) in gallery order, and name -> (animation JSON,
    description). Frames have no description: their animation's row
    describes them."""
    items, anims = {}, {}
    for name, svg in backdrop.build_all().items():
        items[name] = Pic(svg, backdrop.DESCRIPTIONS[name], backdrop.sidecar(name))
    for name, (svg, desc) in ui_kit.build_all().items():
        items[name] = Pic(svg, desc)
    for name, (svg, desc) in icons.build_all().items():
        items[name] = Pic(svg, desc)
    for fam in FAMILIES:
        p, a = fam.build_all()
        items.update(p)
        anims.update(a)
    return items, anims


def selected(names, wanted):
    if not wanted:
        return list(names)
    out = []
    for n in names:
        if any(n == w or (w.endswith("/") and n.startswith(w)) for w in wanted):
            out.append(n)
    return out


def _replace_block(text, tag, block):
    begin, end = f"<!-- artgen:{tag} begin -->", f"<!-- artgen:{tag} end -->"
    a, b = text.find(begin), text.find(end)
    if a < 0 or b < a:
        print(f"artgen: no {tag} markers in {DOC}, left as it was", file=sys.stderr)
        return text
    return text[:a + len(begin)] + "\n" + block + "\n" + text[b:]


def write_docs(items, anims):
    """Refreshes the generated blocks of docs/art.md: the picture list and
    the palette."""
    rows = ["| Resource | Size (px) | What it is |", "|---|---|---|"]
    for name, pic in items.items():
        if pic.desc is None:
            continue
        side = pic.side
        extra = f" Sidecar `{name}.json`: ppu {side['ppu']}, pivot {side['pivot']}." if side else ""
        rows.append(f"| `{name}` | {pic.svg.width} x {pic.svg.height} | {pic.desc}{extra} |")
    for name, (js, desc) in anims.items():
        if desc is None:
            continue
        first = items.get(js["frames"][0])
        size = f"{first.svg.width} x {first.svg.height}" if first else "-"
        loop = "loops" if js["loop"] else "plays once"
        rows.append(f"| `{name}` (animation) | {size} | {desc} {len(js['frames'])} frames at {js['fps']} fps, "
                    f"{loop}. |")
    pal = ["| Name | Colour |", "|---|---|"] + [f"| {k} | `{v}` |" for k, v in style.PALETTE.items()]
    if not os.path.exists(DOC):
        print(f"artgen: {DOC} missing, not written", file=sys.stderr)
        return
    text = open(DOC, encoding="utf-8").read()
    new = _replace_block(text, "table", "\n".join(rows))
    new = _replace_block(new, "palette", "\n".join(pal))
    if new != text:
        with open(DOC, "w", encoding="utf-8") as f:
            f.write(new)


def gallery(items, path, names):
    """One SVG sheet, 1334 px wide: the backdrop layers stacked as the camera
    sees them at the start (the sheet's edges clip what runs past a tile),
    the battle line-up (the hero with each weapon and the enemies, placed and
    scaled as the tables say), then every other picture at its own size on a
    neutral ground. With names, only those pictures (and no backdrop)."""
    W, H = backdrop.W, backdrop.H
    defs, body = [], []
    top = 0
    if not names:
        for name in backdrop.LAYERS:
            d, b = items[name].svg.fragment()
            defs.append(d)
            body.append(f'<g transform="translate(0 {backdrop.LAYERS[name][0]})">{b}</g>')
        lineup_defs, lineup_body, lineup_h = stage.lineup(items, W)
        defs.append(lineup_defs)
        body.append(f'<g transform="translate(0 {H})">{lineup_body}</g>')
        top = H + lineup_h
    y, x, row_h = top + 40, 40, 0
    tiles = []
    for name, pic in items.items():
        if name.startswith("Game/") or not pic.show or (names and name not in names):
            continue
        svg = pic.svg
        if x + svg.width > W - 40:
            x, y, row_h = 40, y + row_h + 40, 0
        d, b = svg.fragment()
        defs.append(d)
        tiles.append(f'<rect x="{x - 8}" y="{y - 8}" width="{svg.width + 16}" height="{svg.height + 16}" '
                     f'fill="#8a93a8"/>')
        tiles.append(f'<g transform="translate({x} {y})">{b}</g>')
        x += svg.width + 40
        row_h = max(row_h, svg.height)
    sheet_h = y + row_h + 40
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{sheet_h}" viewBox="0 0 {W} {sheet_h}">\n'
           f'<defs>{"".join(defs)}</defs>\n' + "\n".join(body) +
           f'\n<rect y="{top}" width="{W}" height="{sheet_h - top}" fill="#c9c2b0"/>\n' + "\n".join(tiles) +
           "\n</svg>\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write(out)
    print(f"gallery {path} {W}x{sheet_h}")


def table_paths():
    """Every picture and animation the data tables name, with the row that
    names it."""
    out = []
    for w in tables.weapons():
        out.append((f"WeaponAnim/{w['Anim']}", "anim", f"WeaponHouse {w['ID']}"))
        out.append((f"WeaponAnim/WeaponSprites/{w['Anim']}", "pic", f"WeaponHouse {w['ID']}"))
    for a in tables.armors():
        out.append((f"Armor/{a['Anim']}", "pic", f"ArmorHouse {a['ID']}"))
    for h in tables.headwear():
        out.append((f"HeadAnim/{h['Anim']}", "anim", f"HeadwearHouse {h['ID']}"))
        out.append((f"HeadAnim/HeadSprites/{h['Anim']}", "pic", f"HeadwearHouse {h['ID']}"))
    for p in tables.pets():
        out.append((f"PetAnim/PetSprites/{p['Anim']}", "pic", f"PetHouse {p['ID']}"))
    for e in tables.enemies():
        out.append((f"EnemySprites/{e['Sprite']}", "pic", f"EnemyWarehouse {e['ID']}"))
        out.append((f"EnemySprites/EnemyAnims/{e['Sprite']}", "anim", f"EnemyWarehouse {e['ID']}"))
    return out


def check_tables(root):
    """Lists every picture or animation named by a table (and every frame an
    animation names) that has no file under root; 1 when any is missing."""
    missing = []
    seen = set()
    for path, what, row in table_paths():
        if (path, what) in seen:
            continue
        seen.add((path, what))
        if what == "pic":
            if not os.path.exists(os.path.join(root, path + ".svg")):
                missing.append(f"{path}.svg  ({row})")
            continue
        jp = os.path.join(root, path + ".json")
        if not os.path.exists(jp):
            missing.append(f"{path}.json  ({row})")
            continue
        js = json.load(open(jp, encoding="utf-8"))
        clips = js["clips"].values() if "clips" in js else [js]
        for c in clips:
            frames = c["frames"]
            if isinstance(frames, str):
                if not os.path.isdir(os.path.join(root, frames)):
                    missing.append(f"{frames}  (frames of {path})")
                continue
            for fr in frames:
                if not os.path.exists(os.path.join(root, fr + ".svg")):
                    missing.append(f"{fr}.svg  (frame of {path}, {row})")
    for m in missing:
        print("missing " + m)
    print(f"check-tables: {len(seen)} names, {len(missing)} missing")
    return 1 if missing else 0


def main():
    ap = argparse.ArgumentParser(description="Draw the game's SVG art.")
    ap.add_argument("names", nargs="*", help="resource names (Coin/coin) or folders (UI/); default: all")
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="assets root (default: the project's)")
    ap.add_argument("--list", action="store_true", help="print names and sizes only")
    ap.add_argument("--gallery", metavar="SVG", help="also write one sheet with everything (or the names given)")
    ap.add_argument("--no-docs", action="store_true", help="leave docs/art.md alone")
    ap.add_argument("--check-tables", action="store_true",
                    help="write nothing; list every picture the data tables name that has no file (exit 1 if any)")
    args = ap.parse_args()

    if args.check_tables:
        return check_tables(args.out)
    items, anims = catalogue()
    names = selected(items, args.names)
    anim_names = selected(anims, args.names)
    if args.names and not names and not anim_names:
        print("artgen: nothing matches " + " ".join(args.names), file=sys.stderr)
        return 1
    for name in names:
        pic = items[name]
        svg = pic.svg
        if args.list:
            print(f"{name:40} {svg.width:5} x {svg.height:<5} {pic.desc or ''}")
            continue
        path = os.path.join(args.out, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = svg.document()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        if pic.side:
            with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
                f.write(json.dumps(pic.side) + "\n")
    for name in anim_names:
        js, desc = anims[name]
        if args.list:
            print(f"{name:40} anim  {len(js['frames'])} frames {js['fps']} fps {desc or ''}")
            continue
        path = os.path.join(args.out, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(js, ensure_ascii=False) + "\n")
    if not args.list:
        print(f"artgen: wrote {len(names)} pictures and {len(anim_names)} animations under {args.out}")
    if args.gallery:
        gallery(items, args.gallery, set(names) if args.names else None)
    if not args.list and not args.no_docs:
        write_docs(items, anims)
    return 0


if __name__ == "__main__":
    sys.exit(main())
