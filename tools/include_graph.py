#!/usr/bin/env python3
"""The game's include graph, derived from the sources.

    python3 tools/include_graph.py [--dot FILE] [--svg FILE] [--quiet]

Reads every `#include "..."` of the game and the engine (main.cpp, engine/,
frame/, tables/, battle/, economy/, goals/, minigames/, presentation/,
scenes/), and builds two graphs:

  folder level  engine/<module> and each game folder is one node;
  file level    a file pair (x.h with x.cpp, and x_part.cpp files that
                implement x.h) is one node.

It prints every cycle (each strongly connected group, with one loop through
it) and exits 1 if the game has one, else 0. What counts:

  - folders: the engine is one node; an edge from battle/ to the economy's
    currency panel or ad service is the one upward use the layers allow and is
    left out (ALLOWED_UPWARD); any other folder cycle fails, and so does any
    include of game code from engine/;
  - file pairs of the game: a cycle fails unless it is one of KNOWN_PEERS, two
    pairs that are each other's collaborators by design (listed, so that a new
    one cannot creep in unseen);
  - cycles among the engine's own modules and files are printed as notes
    (--engine), not counted. With --dot it writes the
folder graph as Graphviz (--files: every file pair, clustered by folder); with --svg it
also renders it when Graphviz's `dot` is installed (else it says so and the
.dot stays the picture's source).
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["engine", "frame", "tables", "battle", "economy", "goals", "minigames",
           "presentation", "scenes"]
# Drawn top to bottom in this order: what a layer may use sits below it.
LAYERS = ["main", "scenes", "minigames", "goals", "economy", "battle", "presentation",
          "frame", "tables"]
ALLOWED_UPWARD = {("battle", "economy/ui_coin_panel"), ("battle", "economy/example")}
KNOWN_PEERS = [
    # The hero strikes its enemy and the enemy strikes the hero back.
    {"battle/enemy_controller", "battle/pp_controller"},
    # The writer feeds the lifetime tallies, which write through the writer.
    {"frame/lifetime_stats", "frame/sava_manager"},
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources():
    files = [ROOT / "main.cpp"] if (ROOT / "main.cpp").exists() else []
    for folder in FOLDERS:
        files += sorted(p for p in (ROOT / folder).rglob("*") if p.suffix in (".h", ".cpp"))
    return files


def folder_of(rel, engine_modules=False):
    parts = rel.split("/")
    if len(parts) == 1:
        return "main"
    if parts[0] == "engine" and len(parts) > 2 and engine_modules:
        return "engine/" + parts[1]
    return parts[0]


def unit_of(rel, headers):
    """The file pair a file belongs to: its own stem, or for a .cpp without a
    header of its own, the longest header stem it extends (pp_controller_attack.cpp
    belongs to pp_controller)."""
    stem = rel.rsplit(".", 1)[0]
    if stem in headers or rel.endswith(".h"):
        return stem
    best = None
    for h in headers:
        if stem.startswith(h + "_") and (best is None or len(h) > len(best)):
            best = h
    return best or stem


def graphs():
    files = sources()
    rels = [f.relative_to(ROOT).as_posix() for f in files]
    headers = {r[:-2] for r in rels if r.endswith(".h")}
    units, folders, modules, allowed = {}, {}, {}, set()
    for f, rel in zip(files, rels):
        u = unit_of(rel, headers)
        units.setdefault(u, set())
        folders.setdefault(folder_of(rel), set())
        modules.setdefault(folder_of(rel, True), set())
        for inc in INCLUDE.findall(f.read_text(encoding="utf-8", errors="replace")):
            if not (ROOT / inc).exists():
                continue  # a system or generated header
            v = unit_of(inc, headers)
            if v != u:
                units[u].add(v)
            a, b = folder_of(rel), folder_of(inc)
            if (a, v) in ALLOWED_UPWARD:
                allowed.add((u, v))
            elif a != b:
                folders[a].add(b)
            a, b = folder_of(rel, True), folder_of(inc, True)
            if a != b:
                modules[a].add(b)
    for g in (units, folders, modules):
        for targets in list(g.values()):
            for t in targets:
                g.setdefault(t, set())
    return units, folders, modules, allowed


def strongly_connected(graph):
    """Tarjan's algorithm, iterative; returns the groups of more than one node."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, it = work[-1]
            advanced = False
            for nxt in it:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    group.append(w)
                    if w == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return sorted(groups)


def loop_through(graph, group):
    """One shortest loop from the group's first node back to itself."""
    start, members = group[0], set(group)
    prev, frontier = {start: None}, [start]
    while frontier:
        nxt_frontier = []
        for node in frontier:
            for nxt in sorted(graph[node]):
                if nxt == start:
                    path = [node]
                    while prev[path[-1]] is not None:
                        path.append(prev[path[-1]])
                    return list(reversed(path)) + [start]
                if nxt in members and nxt not in prev:
                    prev[nxt] = node
                    nxt_frontier.append(nxt)
        frontier = nxt_frontier
    return group


def folder_dot(units, folders, allowed):
    """The folders as layers, top to bottom, an edge per folder that includes
    another (labelled with how many file pairs it reaches there); the allowed
    upward includes dashed."""
    counts = {}
    for u, targets in units.items():
        a = folder_of(u + ".h")
        for v in targets:
            b = folder_of(v + ".h")
            if a != b and (u, v) not in allowed:
                counts.setdefault((a, b), set()).add(v)
    out = ["digraph folders {", "  rankdir=TB; node [shape=box, style=rounded, fontsize=12];",
           '  label="folders and what they include (number: file pairs used there); '
           'generated by tools/include_graph.py"; labelloc=t; fontsize=11;']
    for f in ["main"] + LAYERS[1:] + ["engine"]:
        if f in folders:
            out.append(f'  "{f}";')
    for (a, b), used in sorted(counts.items()):
        style = ", color=gray60, fontcolor=gray40" if b == "engine" else ""
        out.append(f'  "{a}" -> "{b}" [label="{len(used)}", fontsize=9{style}];')
    for a, b in sorted({(folder_of(u + ".h"), folder_of(v + ".h")) for u, v in allowed}):
        out.append(f'  "{a}" -> "{b}" [style=dashed, color=blue, fontsize=9, '
                   'label="currency panel, ad service"];')
    out.append("}")
    return "\n".join(out) + "\n"


def dot(units, folders):
    out = ["digraph includes {", '  rankdir=TB; compound=true; node [shape=box, fontsize=10];',
           '  label="include graph: folders (boxes) and their file pairs; '
           'generated by tools/include_graph.py"; labelloc=t;']
    by_folder = {}
    for u in units:
        by_folder.setdefault(folder_of(u + ".h" if "/" in u else u), []).append(u)
    _ = folders
    game = [f for f in LAYERS if f in folders]
    for i, f in enumerate(game):
        out.append(f'  subgraph "cluster_{f}" {{ label="{f}"; style=rounded;')
        for u in sorted(by_folder.get(f, [])):
            out.append(f'    "{u}" [label="{u.split("/")[-1]}"];')
        out.append("  }")
    out.append('  "engine" [shape=box3d, label="engine (core, ui, render, audio, ...)"];')
    game_units = {u for f in game for u in by_folder.get(f, [])}
    for u in sorted(game_units):
        targets = sorted(units[u])
        if any(t.startswith("engine/") for t in targets):
            out.append(f'  "{u}" -> "engine" [color=gray80, arrowsize=0.4];')
        for t in targets:
            if t in game_units:
                out.append(f'  "{u}" -> "{t}";')
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--dot", help="write the graph as Graphviz to this file")
    ap.add_argument("--svg", help="render the graph to this SVG file (needs dot)")
    ap.add_argument("--files", action="store_true",
                    help="draw every file pair of the game, not only the folders")
    ap.add_argument("--quiet", action="store_true", help="print only what fails")
    ap.add_argument("--engine", action="store_true", help="also print the engine's own cycles")
    args = ap.parse_args()
    units, folders, modules, allowed = graphs()
    found = 0

    def show(label, graph, groups, counted):
        nonlocal found
        if counted:
            found += len(groups)
        if not args.quiet or counted:
            for g in groups:
                members = f"  [{len(g)} in the group: {', '.join(g)}]" if len(g) > 2 else ""
                print(f"  {label}: " + " -> ".join(loop_through(graph, g)) + members)

    upward = sorted(f for f in folders["engine"] if f != "engine")
    for f in upward:
        print(f"  engine includes game code: engine -> {f}")
    found += len(upward)
    folder_groups = strongly_connected(folders)
    game_units = {u: {v for v in vs if not v.startswith("engine/")}
                  for u, vs in units.items() if not u.startswith("engine/")}
    file_groups = strongly_connected(game_units)
    known = [g for g in file_groups if set(g) in KNOWN_PEERS]
    new = [g for g in file_groups if set(g) not in KNOWN_PEERS]
    if not args.quiet:
        edges = sum(len(v) for v in folders.values())
        print(f"folders: {len(folders)} nodes, {edges} edges, {len(folder_groups)} cycles"
              f" ({len(allowed)} allowed upward includes left out)")
    show("folder cycle", folders, folder_groups, True)
    if not args.quiet:
        edges = sum(len(v) for v in game_units.values())
        print(f"game file pairs: {len(game_units)} nodes, {edges} edges, {len(new)} cycles"
              f" (+{len(known)} known peers)")
    show("file cycle", game_units, new, True)
    show("known peers", game_units, known, False)
    if args.engine:
        engine_units = {u: {v for v in vs if v.startswith("engine/")}
                        for u, vs in units.items() if u.startswith("engine/")}
        show("engine module cycle (note)", modules,
             [g for g in strongly_connected(modules) if all(x.startswith("engine/") for x in g)],
             False)
        show("engine file cycle (note)", engine_units, strongly_connected(engine_units), False)
    if args.dot or args.svg:
        text = dot(units, folders) if args.files else folder_dot(units, folders, allowed)
        dot_path = pathlib.Path(args.dot or pathlib.Path(args.svg).with_suffix(".dot"))
        dot_path.write_text(text)
        if not args.quiet:
            print(f"wrote {dot_path}")
        if args.svg:
            if shutil.which("dot"):
                subprocess.run(["dot", "-Tsvg", str(dot_path), "-o", args.svg], check=True)
                if not args.quiet:
                    print(f"wrote {args.svg}")
            else:
                print("dot is not installed (apt-get install graphviz); the SVG was not made",
                      file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
