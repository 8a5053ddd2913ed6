#!/usr/bin/env python3
"""Renders the battle's and the save page's documentation screens into docs/screens/ with the
game binary, headless: each screen is a seeded store, an optional replay
script and a frame count. A screen that must catch a moment (a critical
hit) searches the frames with --dump until the moment is on screen.
"phones" renders the main screen, a shop, the pet bag and both mini-games
at the phone and tablet shapes the game supports (docs/screens/phone_*.png).

    python3 tools/screens.py [--build build] [names...]

Needs the built game (build/idle-battle) and Python 3's standard library.
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screens")

# A fighting hero: auto attack, both factor buffs, a sword and a helmet,
# potions and coins for the bar.
FIGHT = {
    "AutoAttackTime": 600.0, "KillRewardTime": 50.0, "KillReward": 3.0,
    "EnemyAttackUpTime": 40.0, "EnemyAttackUp": 2.0, "HoldToAttackTime": 120.0,
    "PlayerLevel": 12, "Coin": 1480, "Diamond": 36, "SoulStone": 5, "HpRestore": 3,
    "weaponID": 11, "Durable": 27, "HitCount": 11, "armorID": 11, "ArmorDurable": 30,
    "ArmorHitCount": 15, "headID": 2, "HeadDurable": 117, "HeadHitCount": 30,
    "killCount": 17, "TalentCount": 2, "PercentageOfHP": 0.82,
}


# A long game's lifetime statistics, for the save and statistics pages.
VETERAN = dict(FIGHT, **{
    "RegistrationTime": "09:12:44 2026/12/09_31", "WhetherToRegister": 1,
    "StatKills": 1843, "StatDeveloperKills": 3, "StatDeaths": 12, "StatRevivals": 7,
    "StatTrainings": 2, "StatHighestLevel": 83, "StatCoinEarned": 2480311,
    "StatCoinSpent": 2391020, "StatDiamondEarned": 1340, "StatDiamondSpent": 1120,
    "StatSoulStoneEarned": 64, "StatSoulStoneSpent": 58, "StatGearBought": 41,
    "StatGearWornOut": 29, "StatPetsSummoned": 9, "StatPetsStrengthened": 15, "StatPetsLost": 2,
    "StatDraws": 112, "StatDrawGains": 61, "StatDrawLosses": 23, "StatChests": 37,
    "StatVideos": 44, "StatMiniGames": 61, "StatMiniGameBestPay": 18450, "StatSignInDays": 16,
    "StatSecondsFought": 26813,
})
# The save another device exported, for the import preview.
INCOMING = {
    "PlayerLevel": 57, "Coin": 88210, "Diamond": 412, "SoulStone": 23, "PetBagIndex": 4,
    "StatTrainings": 3, "StatKills": 9120, "RegistrationTime": "21:40:02 2026/11/30_77",
    "WhetherToRegister": 1,
}
OPEN_SAVE_PAGE = ["130 click OpenUIUserPanel", "132 wait-until UIUserPanel active 5",
                  "140 click OpenSavePanel"]


def seed(folder, values):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
               "CHECK (kind IN ('int','float','string')), value NOT NULL)")
    for k, v in values.items():
        kind = "float" if isinstance(v, float) else "int" if isinstance(v, int) else "string"
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?,?,?)", (k, kind, v))
    db.commit()
    db.close()


def run(binary, store, frames, extra=(), files=None):
    tmp = tempfile.mkdtemp(prefix="screens-")
    try:
        seed(tmp, store)
        for name, text in (files or {}).items():
            with open(os.path.join(tmp, name), "w") as f:
                f.write(text)
        scene = [] if "--scene" in extra else ["--scene", "Game"]
        args = [binary, "--headless", "--seed", "7", *scene, "--save", tmp,
                "--frames", str(frames), *extra]
        return subprocess.run(args, capture_output=True, text=True).returncode
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def shot(binary, name, store, frames, extra=(), files=None):
    path = os.path.join(OUT, name + ".png")
    rc = run(binary, store, frames, ["--screenshot", path, *extra], files)
    print(f"{name}: frame {frames} -> {os.path.relpath(path, ROOT)} (exit {rc})")


# Phone and tablet shapes: name, width, height, safe-area insets L,T,R,B.
SHAPES = [
    ("2400x1080", 2400, 1080, None),
    ("2340x1080_cutout", 2340, 1080, "90,0,0,0"),
    ("2048x1536", 2048, 1536, None),
    ("1334x750", 1334, 750, None),
]
# A bag of three guardians, the second one out with the hero.
PETS = dict(FIGHT, SoulStone=40, PetBagIndex=3, PetBag1=2, PetBag1Level=3, PetBag2=17,
            PetBag2Level=4, PetBag3=31, PetBag3Level=5, petID=17, petIDLevel=4,
            petIDIndexForBag=1)
# Screen name, store, frames, replay lines, scene.
PHONE_SCREENS = [
    ("main", FIGHT, 420, [], "Game"),
    ("shop", FIGHT, 170, ["130 click OpenUIWeaponPanel", "140 click Weapons1"], "Game"),
    ("petbag", PETS, 170, ["130 click OpenUIPetPanel", "140 click OpenPetPanel"], "Game"),
    ("shooting", FIGHT, 300, [], "GameTans"),
    ("collecting", FIGHT, 300, [], "L2_GameTans"),
]


def phones(binary):
    with tempfile.TemporaryDirectory() as d:
        for name, store, frames, lines, scene in PHONE_SCREENS:
            extra = ["--scene", scene]
            if lines:
                script = os.path.join(d, name + ".replay")
                with open(script, "w") as f:
                    f.write("\n".join(lines) + "\n")
                extra += ["--replay", script]
            for shape, w, h, safe in SHAPES:
                args = extra + ["--width", str(w), "--height", str(h)]
                if safe:
                    args += ["--safe-area", safe]
                shot(binary, f"phone_{name}_{shape}", store, frames, args)


def crit_frame(binary, store, start, stop):
    """First frame in [start, stop) whose dump shows a critical number over
    the enemy (a number well above the normal spread)."""
    with tempfile.TemporaryDirectory() as d:
        dump = os.path.join(d, "d.json")
        for f in range(start, stop, 3):
            run(binary, store, f, ["--dump", dump])
            objs = json.load(open(dump))["objects"]
            nums = [int(o["text"]) for o in objs
                    if o["path"].startswith("Enemy(Clone)/Efft_Text(Clone)/") and
                    o.get("text", "").isdigit()]
            if nums and max(nums) >= 80 and len(nums) <= 2:
                return f
    return None


def save_code(binary, values):
    """The save code of a store holding `values`, as --export-save writes it."""
    with tempfile.TemporaryDirectory() as d:
        seed(d, values)
        out = os.path.join(d, "code.txt")
        subprocess.run([binary, "--save", d, "--export-save", out], capture_output=True,
                       check=True)
        return open(out).read()


def save_shots(binary, want):
    """The save page, the import preview and refusal (the code file beside the
    store, as a desktop run reads it), the statistics page."""
    pages = {
        "goal_user_panel": ([], None),
        "save_page": (["150 click ExportBtn"], None),
        "save_preview": (["150 click ImportBtn"], "good"),
        "save_refused": (["150 click ImportBtn"], "damaged"),
        "save_stats": (["150 click StatsBtn"], None),
    }
    code = save_code(binary, INCOMING)
    mid = len(code) // 2
    codes = {"good": code, "damaged": code[:mid] + ("B" if code[mid] != "B" else "C") +
             code[mid + 1:]}
    for name, (lines, which) in pages.items():
        if want and name not in want:
            continue
        with tempfile.TemporaryDirectory() as d:
            script = os.path.join(d, name + ".replay")
            with open(script, "w") as f:
                # The user panel itself in a developer run, with its developer shortcuts.
                opening = OPEN_SAVE_PAGE[:2] if name == "goal_user_panel" else OPEN_SAVE_PAGE
                f.write("\n".join(opening + lines) + "\n")
            files = {"save-code.txt": codes[which]} if which else None
            dev = ["--dev"] if name == "goal_user_panel" else []
            sizes = [((1334, 750), "")] if dev else [((1334, 750), ""), ((2400, 1080), "_wide")]
            for size, suffix in sizes:
                shot(binary, name + suffix, VETERAN, 160,
                     ["--replay", script, "--width", str(size[0]), "--height", str(size[1]), *dev],
                     files)


# Feedback screens: name, store, frames, replay lines. A tip over the ground
# with every buff badge showing; a strengthening's success page (its tip
# over it); the achievements with goals claimed, claimable and not yet
# reached.
FEEDBACK_SCREENS = [
    ("battle_tip", dict(FIGHT, Coin=5000), 160,
     ["130 click UIExpansionBar/btn_LevelUp"]),
    ("pet_enhance_success", PETS, 480,
     ["130 click OpenUIPetPanel", "140 click OpenPetPanel", "150 click petBag2",
      "160 click X3EnhancedBtn"]),
    ("goal_achievements_1", dict(FIGHT, AC_LandingDays=5, AC_SpecialRewardGame=40,
                                 AC_AChieMent0=1), 150, ["130 click OpenUIAchievement"]),
]


def feedback_shots(binary, want):
    for name, store, frames, lines in FEEDBACK_SCREENS:
        if want and name not in want:
            continue
        with tempfile.TemporaryDirectory() as d:
            script = os.path.join(d, name + ".replay")
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            for size, suffix in (((1334, 750), ""), ((2400, 1080), "_wide")):
                shot(binary, name + suffix, store, frames,
                     ["--replay", script, "--width", str(size[0]), "--height", str(size[1])])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("names", nargs="*")
    a = ap.parse_args()
    binary = os.path.join(a.build, "idle-battle")
    want = set(a.names)
    if not want or "battle_fight" in want:
        shot(binary, "battle_fight", FIGHT, 420)
    if not want or "battle_crit" in want:
        f = crit_frame(binary, FIGHT, 300, 3600)
        if f is None:
            sys.exit("battle_crit: no critical hit found")
        shot(binary, "battle_crit", FIGHT, f)
    if not want or "battle_death" in want:
        dead = dict(FIGHT, PercentageOfHP=0.0, AutoAttackTime=0.0, HoldToAttackTime=0.0)
        shot(binary, "battle_death", dead, 200)
    if not want or "phones" in want:
        phones(binary)
    if not want or "battle_training" in want:
        script = os.path.join(ROOT, "tests", "game", "scripts", "training_panel.replay")
        high = dict(FIGHT, PlayerLevel=83, AutoAttackTime=0.0)
        with tempfile.TemporaryDirectory() as d:
            part = os.path.join(d, "open.replay")
            with open(script) as src, open(part, "w") as dst:
                dst.writelines(l for l in src if not l.split()[:1] or not l.split()[0].isdigit()
                               or int(l.split()[0]) < 140)
            shot(binary, "battle_training", high, 139, ["--replay", part])
    save_shots(binary, want)
    feedback_shots(binary, want)


if __name__ == "__main__":
    main()
