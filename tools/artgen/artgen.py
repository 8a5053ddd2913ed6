#!/usr/bin/env python3
"""artgen: draws the game's pictures (backdrop, UI kit, currency icons) as
SVG from a few parameters, so every family shares one style and can be
redrawn. Python 3 standard library only.

    python3 tools/artgen/artgen.py                 # everything, into assets/
    python3 tools/artgen/artgen.py Coin/coin UI/   # only these (a name or a folder/)
    python3 tools/artgen/artgen.py --list          # names and sizes, writes nothing
    python3 tools/artgen/artgen.py --gallery /tmp/gallery.svg   # all of it on one sheet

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

import backdrop  # noqa: E402
import icons  # noqa: E402
import style  # noqa: E402
import ui_kit  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOC = os.path.join(ROOT, "docs", "art.md")


def catalogue():
    """name -> (Svg, description, sidecar dict or None), in gallery order."""
    items = {}
    for name, svg in backdrop.build_all().items():
        items[name] = (svg, backdrop.DESCRIPTIONS[name], backdrop.sidecar(name))
    for name, (svg, desc) in ui_kit.build_all().items():
        items[name] = (svg, desc, None)
    for name, (svg, desc) in icons.build_all().items():
        items[name] = (svg, desc, None)
    return items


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


def write_docs(items):
    """Refreshes the generated blocks of docs/art.md: the picture list and
    the palette."""
    rows = ["| Resource | Size (px) | What it is |", "|---|---|---|"]
    for name, (svg, desc, side) in items.items():
        extra = f" Sidecar `{name}.json`: ppu {side['ppu']}, pivot {side['pivot']}." if side else ""
        rows.append(f"| `{name}` | {svg.width} x {svg.height} | {desc}{extra} |")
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


def gallery(items, path):
    """One SVG sheet, 1334 px wide: the backdrop layers stacked as the camera
    sees them at the start (the sheet's edges clip what runs past a tile),
    then every other picture at its own size on a neutral ground."""
    W, H = backdrop.W, backdrop.H
    defs, body = [], []
    for name in backdrop.LAYERS:
        d, b = items[name][0].fragment()
        defs.append(d)
        body.append(f'<g transform="translate(0 {backdrop.LAYERS[name][0]})">{b}</g>')
    y, x, row_h = H + 40, 40, 0
    tiles = []
    for name, (svg, _, _) in items.items():
        if name.startswith("Game/"):
            continue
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
           f'\n<rect y="{H}" width="{W}" height="{sheet_h - H}" fill="#c9c2b0"/>\n' + "\n".join(tiles) + "\n</svg>\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write(out)
    print(f"gallery {path} {W}x{sheet_h}")


def main():
    ap = argparse.ArgumentParser(description="Draw the game's SVG art.")
    ap.add_argument("names", nargs="*", help="resource names (Coin/coin) or folders (UI/); default: all")
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="assets root (default: the project's)")
    ap.add_argument("--list", action="store_true", help="print names and sizes only")
    ap.add_argument("--gallery", metavar="SVG", help="also write one sheet with everything")
    ap.add_argument("--no-docs", action="store_true", help="leave docs/art.md alone")
    args = ap.parse_args()

    items = catalogue()
    names = selected(items, args.names)
    if args.names and not names:
        print("artgen: nothing matches " + " ".join(args.names), file=sys.stderr)
        return 1
    for name in names:
        svg, desc, side = items[name]
        if args.list:
            print(f"{name:22} {svg.width:5} x {svg.height:<5} {desc}")
            continue
        path = os.path.join(args.out, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = svg.document()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        if side:
            with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
                f.write(json.dumps(side) + "\n")
        print(f"{name:22} {svg.width:5} x {svg.height:<5} {len(text):7} bytes")
    if args.gallery:
        gallery(items, args.gallery)
    if not args.list and not args.no_docs:
        write_docs(items)
    return 0


if __name__ == "__main__":
    sys.exit(main())
