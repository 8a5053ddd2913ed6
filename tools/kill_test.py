#!/usr/bin/env python3
"""The kill test of the real game binary.

Runs the game headless on a seeded store through a replay that buys, trains,
levels and strengthens (tests/reliability/kill_journey.replay), SIGKILLs it at
random moments (several runs at once), and after each kill:
  1. PRAGMA integrity_check on the store must say ok;
  2. the store must be exactly the store of a clean run of the same seed
     stopped after some whole frame (so no purchase is half applied);
  3. the game restarted on it must open it without a repair and play on.

The clean run's store after every frame is computed once (one short run per
frame count, in parallel). Prints one line per failure and a summary; exits 1
when any kill failed.

  python3 tools/kill_test.py --kills 30            (CI)
  python3 tools/kill_test.py --kills 500 --parallel 12
"""

import argparse
import concurrent.futures as cf
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPLAY = os.path.join(ROOT, "tests", "reliability", "kill_journey.replay")
NOW = "2026-12-25 12:00:00"
# What the session spends: enough for every purchase of the replay.
SEED_ROWS = [("Coin", "int", 50000), ("Diamond", "int", 500), ("SoulStone", "int", 20)]
TABLE_SQL = ("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
             "(kind IN ('int','float','string')), value NOT NULL)")


def seed_store(folder):
    os.makedirs(folder, exist_ok=True)
    c = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    c.execute(TABLE_SQL)
    c.executemany("INSERT INTO prefs VALUES (?,?,?)", SEED_ROWS)
    c.commit()
    c.close()


def game_args(binary, folder, seed, frames):
    return [binary, "--headless", "--seed", str(seed), "--scene", "Game", "--save", folder,
            "--now", NOW, "--replay", REPLAY, "--frames", str(frames)]


def read_store(folder):
    """(integrity_check result, the rows as a frozenset), read from a copy so the
    game itself is the first to open the files the kill left."""
    copy = folder.rstrip("/") + "-check"
    shutil.rmtree(copy, ignore_errors=True)
    os.makedirs(copy)
    for name in ("prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"):
        if os.path.exists(os.path.join(folder, name)):
            shutil.copy(os.path.join(folder, name), copy)
    c = sqlite3.connect(os.path.join(copy, "prefs.sqlite"))
    try:
        check = c.execute("PRAGMA integrity_check").fetchone()[0]
        rows = frozenset(c.execute("SELECT key, kind, value FROM prefs").fetchall())
    finally:
        c.close()
        shutil.rmtree(copy, ignore_errors=True)
    return check, rows


def clean_state(binary, work, seed, frames):
    folder = os.path.join(work, f"clean-{frames}")
    seed_store(folder)
    subprocess.run(game_args(binary, folder, seed, frames), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    _, rows = read_store(folder)
    shutil.rmtree(folder)
    return frames, rows


def session_seconds(binary, work, seed, frames):
    """How long a whole session takes here: headless frames run unpaced, so the
    kill times are drawn over this span (start-up included)."""
    spans = []
    for i in range(3):
        folder = os.path.join(work, f"timing-{i}")
        seed_store(folder)
        t = time.monotonic()
        subprocess.run(game_args(binary, folder, seed, frames), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        spans.append(time.monotonic() - t)
        shutil.rmtree(folder)
    return sorted(spans)[1]


def one_kill(binary, work, seed, frames, span, index, rng_seed):
    rng = random.Random(rng_seed)
    folder = os.path.join(work, f"kill-{index}")
    seed_store(folder)
    proc = subprocess.Popen(game_args(binary, folder, seed, frames), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(span[0], max(span[0], span[1])))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    # Runs go faster or slower with the machine's load: a run that ended before
    # its kill narrows the window, a killed one widens it again a little.
    if proc.returncode == -signal.SIGKILL:
        span[1] = min(span[2], span[1] * 1.02)
    else:
        span[1] = max(span[0], span[1] * 0.9)
    result = {"index": index, "killed": proc.returncode == -signal.SIGKILL, "problems": []}
    try:
        check, rows = read_store(folder)
    except sqlite3.Error as e:
        result["problems"].append(f"the store cannot be read: {e}")
        return result
    if check != "ok":
        result["problems"].append(f"integrity_check: {check}")
    result["rows"] = rows
    # Restart on the killed store: it must open without a repair and play on.
    log = os.path.join(work, f"kill-{index}.log")
    with open(log, "w") as err:
        rc = subprocess.run(game_args(binary, folder, seed, 120), stdout=subprocess.DEVNULL,
                            stderr=err).returncode
    text = open(log, encoding="utf-8", errors="replace").read()
    if rc != 0:
        result["problems"].append(f"the restart exited with {rc}")
    for line in text.splitlines():
        if line.startswith("[error]") and "prefs" in line:
            result["problems"].append(f"the restart reported: {line}")
    check, _ = read_store(folder)
    if check != "ok":
        result["problems"].append(f"integrity_check after the restart: {check}")
    shutil.rmtree(folder)
    os.remove(log)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "idle-battle"))
    ap.add_argument("--kills", type=int, default=30)
    ap.add_argument("--parallel", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    ap.add_argument("--frames", type=int, default=1000, help="length of the session")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--rng", type=int, default=None, help="seed of the kill times")
    a = ap.parse_args()
    rng_seed = a.rng if a.rng is not None else random.randrange(1 << 30)
    work = tempfile.mkdtemp(prefix="idle-kill-")
    started = time.time()
    try:
        with cf.ThreadPoolExecutor(a.parallel) as pool:
            # The frame before the first commit is the seeded store itself.
            states = {}
            seeded = os.path.join(work, "seeded")
            seed_store(seeded)
            states.setdefault(read_store(seeded)[1], []).append(0)
            for frames, rows in pool.map(lambda k: clean_state(a.binary, work, a.seed, k),
                                         range(1, a.frames + 1)):
                states.setdefault(rows, []).append(frames)
            # Mostly after start-up (where nothing is saved yet), a few during it.
            full = session_seconds(a.binary, work, a.seed, a.frames)
            span = [0.8 * session_seconds(a.binary, work, a.seed, 1), full, 2 * full]
            results = list(pool.map(
                lambda i: one_kill(a.binary, work, a.seed, a.frames, span, i, rng_seed + i),
                range(a.kills)))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    failures = 0
    frames_hit = set()
    at_start = 0
    killed = 0
    for r in results:
        killed += r["killed"]
        rows = r.get("rows")
        if rows is not None:
            if rows in states:
                frames_hit.add(states[rows][0])
                at_start += states[rows][0] == 0
            else:
                r["problems"].append("the store matches no whole frame of the clean run")
        if r["problems"]:
            failures += 1
            for p in r["problems"]:
                print(f"kill {r['index']}: {p}")
    print(f"kill test: {len(results)} kills ({killed} mid-run, the rest after the session's "
          f"end), {len(results) - failures} survived, {failures} failed; "
          f"{at_start} before the first save; {len(frames_hit)} of the "
          f"{len(states)} distinct saved states hit; "
          f"kill-time seed {rng_seed}; {time.time() - started:.0f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
