#!/usr/bin/env python3
"""Prints each speed and memory target with its measured value and its peer
or budget, from one run of tools/bench.sh: the benchmarks' JSON files and the
start-up benchmark's text, all in the folder given.

    python3 tools/bench_targets.py build-release/bench-results

Exit status 0 whatever is met; the table says which targets are not.
"""

import json
import os
import sys

FRAME_MS = 1000.0 / 60.0


def load(folder):
    runs = {}
    for name in os.listdir(folder):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            runs[b["name"].split("/")[0]] = b
    return runs


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-release/bench-results"
    runs = load(folder)
    rows = []

    def target(label, bench, counter, goal, peer, scale=1.0):
        b = runs.get(bench)
        if b is None or counter not in b:
            rows.append((label, "not run", peer, "?"))
            return
        v = b[counter] * scale
        rows.append((label, f"{v:.3g}", peer, "met" if v <= goal else "NOT met"))

    target("battle, software renderer: mean ms", "BM_BattleFrame_Rendered", "mean_ms", 4.0,
           "<= 4 ms (a quarter of 16.7)")
    target("battle, software renderer: p99 ms", "BM_BattleFrame_Rendered", "p99_ms", 8.0, "<= 8 ms")
    target("collecting storm peak, software renderer: mean ms", "BM_CollectingPeak_Rendered",
           "mean_ms", FRAME_MS, "<= 16.7 ms")
    for bench, what in (("BM_BattleFrame_RenderedGL", "battle"),
                        ("BM_CollectingPeak_RenderedGL", "collecting storm peak")):
        target(f"{what}, OpenGL: p99 ms", bench, "p99_ms", FRAME_MS, "<= 16.7 ms")
        target(f"{what}, OpenGL: slowest of the frames, ms", bench, "max_ms", 50.0,
               "<= 50 ms in 10 000 frames")
    target("collecting storm peak, logic: mean us (wall)", "BM_CollectingPeak_Logic", "run_us", 500,
           "< 500 us")
    target("collecting storm peak, logic: p99 us (wall)", "BM_CollectingPeak_Logic", "run_p99_us",
           1000, "< 1000 us")
    target("collecting storm peak, logic: mean us (thread CPU)", "BM_CollectingPeak_Logic",
           "run_cpu_us", 500, "< 500 us")
    target("collecting storm peak, logic: p99 us (thread CPU)", "BM_CollectingPeak_Logic",
           "run_cpu_p99_us", 1000, "< 1000 us")
    target("collecting logic 8x storm / 1x storm", "BM_CollectingScale", "ratio_8x_to_1x", 9.0,
           "<= 9 (linear: 8)")

    startup = os.path.join(folder, "startup.txt")
    if os.path.exists(startup):
        with open(startup) as f:
            for line in f:
                if line.startswith("target "):
                    text, _, verdict = line[len("target "):].rpartition(": ")
                    label, _, rest = text.partition(": ")
                    value, _, goal = rest.partition(" (goal ")
                    rows.append((label, value, "goal " + goal.rstrip(")"), verdict.strip()))

    w = max(len(r[0]) for r in rows)
    print(f"{'target':<{w}}  {'measured':>9}  {'peer or budget':<28} verdict")
    for label, value, peer, verdict in rows:
        print(f"{label:<{w}}  {value:>9}  {peer:<28} {verdict}")


if __name__ == "__main__":
    main()
