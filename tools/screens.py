#!/usr/bin/env python3
"""Renders the battle's documentation screens into docs/screens/ with the
game binary, headless: each screen is a seeded store, an optional replay
script and a frame count. A screen that must catch a moment (a critical
hit) searches the frames with --dump until the moment is on screen.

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


def run(binary, store, frames, extra=()):
    tmp = tempfile.mkdtemp(prefix="screens-")
    try:
        seed(tmp, store)
        args = [binary, "--headless", "--seed", "7", "--scene", "Game", "--save", tmp,
                "--frames", str(frames), *extra]
        return subprocess.run(args, capture_output=True, text=True).returncode
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def shot(binary, name, store, frames, extra=()):
    path = os.path.join(OUT, name + ".png")
    rc = run(binary, store, frames, ["--screenshot", path, *extra])
    print(f"{name}: frame {frames} -> {os.path.relpath(path, ROOT)} (exit {rc})")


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
    if not want or "battle_training" in want:
        script = os.path.join(ROOT, "tests", "game", "scripts", "training_panel.replay")
        high = dict(FIGHT, PlayerLevel=83, AutoAttackTime=0.0)
        with tempfile.TemporaryDirectory() as d:
            part = os.path.join(d, "open.replay")
            with open(script) as src, open(part, "w") as dst:
                dst.writelines(l for l in src if not l.split()[:1] or not l.split()[0].isdigit()
                               or int(l.split()[0]) < 140)
            shot(binary, "battle_training", high, 139, ["--replay", part])


if __name__ == "__main__":
    main()
