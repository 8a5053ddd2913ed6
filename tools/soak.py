#!/usr/bin/env python3
"""A long soak of the sanitizer build: simulated hours of play with leak checking.

The autoplay bot's spender plays the main scene (buying, levelling,
strengthening, watching videos) for most of the simulated time; then each
mini-game plays its script. Headless frames are 1/60 s, so
--minutes 120 is 432,000 frames. The binary must come from the ASan+UBSan
build; LeakSanitizer is on (with tests/lsan.supp for the system drivers' own
leaks). Resident memory is sampled while the main scene runs and printed as a
table; the run fails on any sanitizer report, a non-zero exit, or resident
memory that grows by more than --max-growth-mb after warm-up (the first fifth).

  python3 tools/soak.py --minutes 120 --binary build-asan/idle-battle
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tests", "game", "scripts")
MINIGAMES = [("GameTans", "minigame_shooting.replay"),
             ("L2_GameTans", "minigame_collecting.replay")]
FPS = 60
REPORTS = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error|SUMMARY: ")


def rss_mb(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def run(binary, args, log, samples=None, every=0.5):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    if "detect_leaks=1" not in env["ASAN_OPTIONS"]:
        env["ASAN_OPTIONS"] += ":detect_leaks=1"
    # AddressSanitizer keeps freed memory aside (256 MB by default) to catch
    # use after free; that alone would look like growth. A small quarantine
    # still catches recent frees and lets resident memory show the game's own.
    if "quarantine_size_mb" not in env["ASAN_OPTIONS"]:
        env["ASAN_OPTIONS"] += ":quarantine_size_mb=16"
    env.setdefault("LSAN_OPTIONS", f"suppressions={ROOT}/tests/lsan.supp:print_suppressions=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    start = time.monotonic()
    with open(log, "w") as err:
        proc = subprocess.Popen([binary] + args, stdout=subprocess.DEVNULL, stderr=err, env=env)
        while proc.poll() is None:
            time.sleep(every)
            if samples is not None:
                mb = rss_mb(proc.pid)
                if mb is not None:
                    samples.append((time.monotonic() - start, mb))
    text = open(log, encoding="utf-8", errors="replace").read()
    return proc.returncode, text, time.monotonic() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-asan", "idle-battle"))
    ap.add_argument("--minutes", type=float, default=120, help="simulated minutes in all")
    ap.add_argument("--max-growth-mb", type=float, default=16)
    ap.add_argument("--warmup", type=float, default=0.2,
                    help="share of the run before memory is taken as warm; a short run "
                         "still meets new enemy bands and pictures for its first half")
    a = ap.parse_args()
    total = int(a.minutes * 60 * FPS)
    per_minigame = max(2000, total // 20)
    main_frames = max(3600, total - per_minigame * len(MINIGAMES))
    work = tempfile.mkdtemp(prefix="idle-soak-")
    failures = []
    save = os.path.join(work, "save")
    samples = []
    rc, text, secs = run(a.binary, ["--headless", "--seed", "7", "--scene", "Game", "--save", save,
                                    "--frames", str(main_frames), "--autoplay", "spender",
                                    "--now", "2026-12-25 09:00:00"],
                         os.path.join(work, "main.log"), samples)
    main_secs = secs
    played = [("Game", main_frames, secs, rc, text)]
    for scene, script in MINIGAMES:
        rc, text, secs = run(a.binary, ["--headless", "--seed", "7", "--scene", scene, "--save",
                                        save, "--frames", str(per_minigame), "--replay",
                                        os.path.join(SCRIPTS, script)],
                             os.path.join(work, scene + ".log"))
        played.append((scene, per_minigame, secs, rc, text))

    reports = 0
    leaks = 0
    print(f"{'scene':<12} {'frames':>8} {'sim min':>8} {'wall s':>7} {'exit':>5} reports")
    for scene, frames, secs, rc, text in played:
        found = [l for l in text.splitlines() if REPORTS.search(l)]
        reports += len(found)
        leaks += sum("LeakSanitizer" in l for l in found)
        if rc != 0 or found:
            failures.append(f"{scene}: exit {rc}; " + "; ".join(found[:5]))
        print(f"{scene:<12} {frames:>8} {frames / FPS / 60:>8.1f} {secs:>7.0f} {rc:>5} {len(found)}")

    growth = 0.0
    if samples:
        first = min(len(samples) - 1, int(len(samples) * a.warmup))
        warm = samples[first][1]
        peak_after = max(mb for _, mb in samples[first:])
        growth = peak_after - warm
        print("\nresident memory of the main scene (sampled every 0.5 s of wall time)")
        print(f"{'sim min':>8} {'RSS MB':>8}")
        step = max(1, len(samples) // 10)
        picks = samples[::step] + ([samples[-1]] if (len(samples) - 1) % step else [])
        for t, mb in picks:
            sim = t / main_secs * main_frames / FPS / 60
            print(f"{sim:>8.1f} {mb:>8.1f}")
        print(f"growth after warm-up: {growth:+.1f} MB (limit {a.max_growth_mb} MB)")
        if growth > a.max_growth_mb:
            failures.append(f"resident memory grew {growth:.1f} MB after warm-up")
    sim_minutes = sum(f for _, f, *_ in played) / FPS / 60
    print(f"soak: {sim_minutes:.0f} simulated minutes, {reports} sanitizer reports, "
          f"{leaks} leaks, RSS growth {growth:+.1f} MB")
    for f in failures:
        print("FAILED:", f)
    if not failures:
        subprocess.run(["rm", "-rf", work])
    else:
        print(f"logs kept in {work}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
