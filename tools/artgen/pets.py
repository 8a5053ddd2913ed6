"""Guardian pets: one icon per row of PetHouse.csv ("PetAnim/PetSprites/
<Anim>", 96 x 96). Pets are friendly cousins of the enemy families
(enemies.py) drawn at band 0, so no frowns, no fangs, no aura; each row's
species picks a family and its colours (PET below). Rarity from the Type
column (普通, 稀有, 史诗, 传说) sets the glow behind the pet and the
sparkles round it. "PetAnim/PetSprites/NullPet" is the empty-slot picture.
"""

import enemies
import tables
from svgkit import Svg, fmt
from style import INK, P, WHITE, glow, lit, sparkle
from paint import Pic, dashed_slot

PET = {
    "SpiritFox": ("beast", dict(c="#ff9a4a", ears="pointy", tail="bushy", fangs=False, bulk=0.2, snout=0.8)),
    "SnowRabbit": ("beast", dict(c="#f4f8ff", ears="long", tail="puff", fangs=False, bulk=0.1, snout=0.5)),
    "StoneTurtle": ("slime", dict(c="#8aa07a")),
    "FireCrow": ("bird", dict(c="#4a3a4a", c2="#ff7a2a")),
    "Mushroom": ("mushroom", dict(c="#e4473a")),
    "BabySlime": ("slime", dict(c="#ff9ad8")),
    "BambooBear": ("beast", dict(c="#f4f4f4", ears="round", tail="puff", fangs=False, bulk=0.8, snout=0.5)),
    "Firefly": ("elemental", dict(c="#fff27a", elem="spark", stone="#7fca52")),
    "Squirrel": ("beast", dict(c="#c8702e", ears="pointy", tail="bushy", fangs=False, bulk=0.1, snout=0.6)),
    "Hedgehog": ("beast", dict(c="#8a6a4a", ears="round", tail="puff", mane="#5a4030", fangs=False, bulk=0.3)),
    "Skylark": ("bird", dict(c="#c8a070", c2="#f4e0b0")),
    "MudDoll": ("golem", dict(c="#a07a50", crack="#ffd04a")),
    "ThunderHawk": ("bird", dict(c="#3a6ad0", c2="#ffd84a", bolt=True)),
    "IceWolf": ("beast", dict(c="#cfe6f8", ears="pointy", tail="bushy", fangs=False, eyec="#5ad0ff")),
    "RockRhino": ("beast", dict(c="#8a8a9a", ears="round", tail="thin", horn="#f3ead8", fangs=False, bulk=0.9)),
    "ShadowCat": ("beast", dict(c="#4a3a6a", ears="pointy", tail="thin", tailc="#6a5a8a", fangs=False, bulk=0.1,
                                snout=0.4)),
    "FlameLion": ("beast", dict(c="#ffb04a", ears="round", mane="#e4473a", tail="thin", fangs=False, bulk=0.6)),
    "Treant": ("mushroom", dict(c="#5cb547", tree=True)),
    "SeaSpirit": ("ghost", dict(c="#8fd8ff", glowc="#bff0ff")),
    "GoldenToad": ("slime", dict(c="#f4b93c", frog=True)),
    "WindDeer": ("beast", dict(c="#d8b080", ears="pointy", horn="#f3ead8", tail="puff", fangs=False, snout=0.7)),
    "GearBird": ("bird", dict(c="#9aa2b0", c2="#d08a3c")),
    "BlackTortoise": ("slime", dict(c="#3a5a6a", hat=True)),
    "VermilionBird": ("bird", dict(c="#e4473a", c2="#ffc83a", glowing="#ffb04a")),
    "WhiteTiger": ("beast", dict(c="#f4f8ff", ears="round", tail="thin", tailc="#3a3a4a", fangs=False, bulk=0.6)),
    "AzureDragon": ("serpent", dict(c="#3a9ad0", belly="#d8f4ff", spike="#fff27a")),
    "Qilin": ("beast", dict(c="#6ac0a0", ears="pointy", horn="#ffd04a", mane="#ffd04a", tail="bushy", fangs=False)),
    "NineTailFox": ("beast", dict(c="#fff4e0", ears="pointy", tail="nine", mane="#ffd8a0", fangs=False,
                                  eyec="#ff8ad8")),
    "WingedDragon": ("dragon", dict(c="#ffd04a", belly="#fff6d0", wingc="#ffb04a")),
    "Kunpeng": ("bird", dict(c="#3a6ad0", c2="#8fd8ff", glowing="#bff0ff")),
}

GLOW = {0: None, 1: "#9fe0ff", 2: "#9fe0ff", 3: "#d6a6ff", 4: "#ffe27a"}


def icon(row, size=96):
    fam, p = PET.get(row["Anim"], ("slime", dict(c="#7fd04a")))
    p = dict(p, band=0)
    fn, w, _ = enemies.FAMILIES[fam]
    h = 100
    svg = Svg(size, size, f"pet_{row['Anim']}")
    rare = tables.rarity(row)
    if GLOW.get(rare):
        glow(svg, size / 2, size / 2 + 4, size * 0.5, GLOW[rare], 0.25 + 0.15 * rare)
    s = min(86.0 / w, 86.0 / h)
    with svg.group(transform=f"translate({fmt((size - w * s) / 2)} {fmt((size - h * s) / 2 + 2)}) scale({fmt(s)})"):
        fn(svg, w, h, p, 0)
    if rare >= 3:
        sparkle(svg, size * 0.84, size * 0.16, 6.5, ink=INK, ow=1.3)
        sparkle(svg, size * 0.14, size * 0.3, 4.5, colour=lit(GLOW[rare], 0.5))
    if rare >= 4:
        sparkle(svg, size * 0.86, size * 0.72, 4.5, colour=P["gold_light"], ink=INK, ow=1.1)
    return svg


def build_all():
    pics = {}
    for row in tables.pets():
        name = f"PetAnim/PetSprites/{row['Anim']}"
        if row["ID"] == 1:
            s = Svg(96, 96, "pet_null")
            dashed_slot(s, 96, "chest")
            pics[name] = Pic(s, "Empty pet slot: the same dashed chest plate as `Armor/NullArmor`.")
            continue
        fam = PET.get(row["Anim"], ("slime",))[0]
        pics[name] = Pic(icon(row), f"{row['WaeponName']} ({row['Type']}): {fam} family, friendly.")
    return pics, {}
