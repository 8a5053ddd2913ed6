"""The game's data tables (data/CsvLoad/*.csv), read for the art that
follows them: every weapon, armor, headwear, pet and enemy row names the
pictures it needs, and its offsets and scale decide their sizes.

The tables have no quoting (a cell never holds a comma), so a plain split
reads them, like the game does.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data", "CsvLoad"))

NUMBER = {"ID", "Level", "V3OffsetX", "V3OffsetY", "Scale", "IsRightOrLeft"}


def load(table):
    path = os.path.join(DATA, table + ".csv")
    text = open(path, encoding="utf-8-sig").read()
    lines = [ln for ln in text.replace("\r", "\n").split("\n") if ln]
    head = lines[0].split(",")
    rows = []
    for ln in lines[1:]:
        cells = ln.split(",")
        row = {}
        for i, k in enumerate(head):
            v = cells[i] if i < len(cells) else ""
            if k in NUMBER:
                try:
                    v = float(v)
                    v = int(v) if v.is_integer() and k in ("ID", "Level", "IsRightOrLeft") else v
                except ValueError:
                    pass
            row[k] = v
        rows.append(row)
    return rows


def tier(row):
    """The item's tier 0..9: the tens digit of its ID (shop brackets)."""
    return max(0, min(9, int(row["ID"]) // 10))


RARITY = {"普通": 0, "精良": 1, "稀有": 2, "史诗": 3, "传说": 4, "神话": 5}


def rarity(row):
    """0 common .. 5 mythic, from the grade after the dot of Type
    (`单手剑·稀有`), or the whole Type for pets (`稀有`)."""
    t = row.get("Type", "")
    return RARITY.get(t.split("·")[-1], 0)


def kind(row):
    """The part of Type before the dot (`单手剑`)."""
    return row.get("Type", "").split("·")[0]


def weapons():
    return load("WeaponHouse")


def armors():
    return load("ArmorHouse")


def headwear():
    return load("HeadwearHouse")


def pets():
    return load("PetHouse")


def enemies():
    return load("EnemyWarehouse")
