#!/usr/bin/env python3
"""How many public function declarations of the headers carry a contract
comment.

    python3 tools/doc_coverage.py [ROOT] [FOLDER...] [--list] [--groups]

A declaration counts as documented when a // or /// line sits right above it
(attributes and template lines skipped) or when it has a trailing // comment.
With --groups, a declaration that follows a documented one with no blank line
between them counts too (one comment for a group of related declarations,
such as the page controls of a panel). Overrides (`override`) are counted apart: their contract is the base
class's. Operators and deleted or defaulted members are not counted.
--list prints each undocumented declaration as file:line.
"""
import pathlib
import re
import sys

args = [a for a in sys.argv[1:] if not a.startswith("--")]
listing = "--list" in sys.argv
groups = "--groups" in sys.argv
root = pathlib.Path(args[0] if args else ".")
folders = args[1:] or ["frame", "tables", "battle", "economy", "goals", "minigames",
                       "presentation", "engine"]
decl = re.compile(r"^\s*(?:static\s+|virtual\s+|explicit\s+|inline\s+|constexpr\s+|\[\[nodiscard\]\]\s+)*"
                  r"[\w:<>,\*&\s]+?\b(~?\w+)\s*\([^;{}]*\)?\s*(?:const)?\s*(?:override)?\s*"
                  r"(?:noexcept)?\s*(?:=\s*\w+)?\s*(?:;|\{)")
grand = [0, 0, 0]
for folder in folders:
    total = documented = overrides = 0
    for h in sorted((root / folder).rglob("*.h")):
        lines = h.read_text(encoding="utf-8").splitlines()
        access = "private"  # for classes; structs/namespaces are public
        group = False  # the previous line was a documented declaration of a group
        for i, line in enumerate(lines):
            s = line.strip()
            was_group, group = group, False
            if re.match(r"^(struct|namespace)\b", s) and not s.endswith(";"):
                access = "public"
            if re.match(r"^class\b", s) and not s.endswith(";"):
                access = "private"
            if s.startswith("public:"):
                access = "public"
                continue
            if s.startswith(("private:", "protected:")):
                access = "private"
                continue
            if access != "public" or s.startswith(("//", "#", "return", "using", "friend", "typedef", "}")):
                continue
            if "(" not in s or s.startswith(("if", "for", "while", "switch")):
                continue
            # constructor initialisers and continued expressions, calls inside
            # inline bodies, out-of-class definitions of a template's members
            if s.startswith((":", "?")) or re.match(r"^[\w:]*::\w+\(", s) or re.search(r"\w+<\w+>::~?\w+\(", s):
                continue
            if not decl.match(line):
                # a declaration that goes on over the next lines keeps its group
                group = was_group and not s.endswith(";")
                continue
            if re.search(r"operator|= delete|= default", s):
                continue
            if re.search(r"\boverride\b", s):
                overrides += 1
                group = was_group
                continue
            total += 1
            j = i - 1
            while j >= 0 and lines[j].strip().startswith(("[[", "template")):
                j -= 1
            prev = lines[j].strip() if j >= 0 else ""
            if prev.startswith("//") or "//" in s or (groups and was_group):
                documented += 1
                group = True
            elif listing:
                print(f"  {h.relative_to(root)}:{i + 1}: {s}")
            if group and not s.endswith((";", "}")):
                group = True  # continues on the next line
    pct = 100.0 * documented / total if total else 100.0
    print(f"{folder:14s} {documented:4d}/{total:4d} documented ({pct:.0f} %), {overrides} overrides apart")
    if folder != "engine":
        grand[0] += documented
        grand[1] += total
        grand[2] += overrides
pct = 100.0 * grand[0] / grand[1] if grand[1] else 100.0
print(f"{'game layer':14s} {grand[0]:4d}/{grand[1]:4d} documented ({pct:.0f} %), {grand[2]} overrides apart")
