#!/usr/bin/env python3
"""redeem_codes: turns a plain list of gift codes into the user panel's
settings file, data/settings/redeem_codes.json, where every code is kept
only as a random salt and SHA-256(salt bytes + code's UTF-8 bytes). The
game hashes a typed code with each entry's salt and compares digests, so
the plain list never ships. Python 3 standard library only.

    python3 tools/redeem_codes/redeem_codes.py codes.txt            # writes data/settings/redeem_codes.json
    python3 tools/redeem_codes/redeem_codes.py codes.txt --out F    # somewhere else
    python3 tools/redeem_codes/redeem_codes.py --new-key F          # a fresh 32-character decrypt key file

The plain list (UTF-8): a section line names a list, every later non-blank
line is one code of it, taken exactly (no trimming; the game compares
exactly). Lines starting with "#" are comments. In [MysteryCode] each line
ends with whitespace and the headwear ID that code gives.

    # 22 diamonds each; position i shares its one-time flag with
    # position i of the next list
    [DiamondCode]
    ABCD-1234
    # 222 diamonds each
    [QunDiamondCode]
    WXYZ-9876
    # a headwear each: the code, then the headwear ID
    [MysteryCode]
    CROWN-0001 3

Nothing secret is printed: only how many codes each list holds.
"""

import argparse
import hashlib
import json
import os
import secrets
import string
import sys

LISTS = ("DiamondCode", "QunDiamondCode", "MysteryCode")
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "settings", "redeem_codes.json"))
SALT_BYTES = 16


def hash_code(code, salt_hex):
    """Lowercase hex SHA-256 of the salt's bytes followed by the code's UTF-8 bytes."""
    return hashlib.sha256(bytes.fromhex(salt_hex) + code.encode("utf-8")).hexdigest()


def entry(code):
    salt = secrets.token_hex(SALT_BYTES)
    return {"salt": salt, "hash": hash_code(code, salt)}


def parse(text):
    """Returns {list name: [code, ...]} and the mystery codes' headwear IDs;
    raises ValueError naming the line of a fault (never the code)."""
    lists = {name: [] for name in LISTS}
    head_ids = []
    current = None
    for number, raw in enumerate(text.splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        stripped = raw.strip() if raw.lstrip().startswith("[") else None
        if stripped:
            name = stripped[1:-1] if stripped.endswith("]") else ""
            if name not in lists:
                raise ValueError(f"line {number}: unknown list {stripped!r} (use {', '.join(LISTS)})")
            current = name
            continue
        if current is None:
            raise ValueError(f"line {number}: a code before any [list] line")
        code = raw
        if current == "MysteryCode":
            parts = raw.rsplit(None, 1)
            if len(parts) != 2 or not parts[1].lstrip("-").isdigit():
                raise ValueError(f"line {number}: a mystery code needs its headwear ID after it")
            code, head = parts[0], int(parts[1])
            head_ids.append(head)
        if code != code.strip():
            print(f"redeem_codes: line {number}: the code begins or ends with spaces; they are part of it",
                  file=sys.stderr)
        lists[current].append(code)
    return lists, head_ids


def build(lists, head_ids):
    doc = {"note": "Written by tools/redeem_codes from a plain list that is not shipped. "
                   "Each entry: salt (hex) and SHA-256(salt bytes + code UTF-8 bytes)."}
    for name in LISTS:
        doc[name] = [entry(c) for c in lists[name]]
    doc["headId"] = head_ids
    return doc


def new_key():
    alphabet = string.ascii_letters + string.digits
    return "".join(secrets.choice(alphabet) for _ in range(32))


def main(argv=None):
    ap = argparse.ArgumentParser(description="Hash a plain gift-code list into the user panel's settings file.")
    ap.add_argument("codes", nargs="?", help="the plain list (UTF-8)")
    ap.add_argument("--out", default=DEFAULT_OUT, help="settings file to write (default: %(default)s)")
    ap.add_argument("--new-key", metavar="FILE", help="write a fresh random 32-character decrypt key file")
    args = ap.parse_args(argv)
    if not args.codes and not args.new_key:
        ap.error("give a code list, --new-key FILE, or both")
    if args.new_key:
        with open(args.new_key, "w", encoding="utf-8") as f:
            json.dump({"keyValue": new_key()}, f)
            f.write("\n")
        print(f"redeem_codes: wrote a new key to {args.new_key}")
    if args.codes:
        with open(args.codes, encoding="utf-8") as f:
            text = f.read()
        try:
            lists, head_ids = parse(text)
        except ValueError as e:
            print(f"redeem_codes: {args.codes}: {e}", file=sys.stderr)
            return 1
        doc = build(lists, head_ids)
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        with open(args.out, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=2)
            f.write("\n")
        counts = ", ".join(f"{n} {len(lists[n])}" for n in LISTS)
        print(f"redeem_codes: wrote {args.out} ({counts})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
