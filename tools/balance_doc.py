#!/usr/bin/env python3
"""Writes the autoplay runs of tools/balance.sh into the balance doc: the
targets with their measured values, one summary row a run, the charts, and
each run's one-page summary. It replaces what stands between the markers
<!-- report:begin --> and <!-- report:end --> of the doc.

    python3 tools/balance_doc.py RUNS_DIR docs/balance.md docs/balance
    python3 tools/balance_doc.py RUNS_DIR --table     # the summary table only

Python 3's standard library only.
"""

import csv
import os
import shutil
import sys

BEGIN, END = "<!-- report:begin -->", "<!-- report:end -->"


def load(run_dir):
    with open(os.path.join(run_dir, "run.csv"), newline="") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def hm(minutes):
    if minutes is None:
        return "never"
    m = int(minutes)
    return f"{m // 60}:{m % 60:02d}"


def first_minute(rows, pred):
    for r in rows:
        if pred(r):
            return r["minute"]
    return None


def deaths_before(rows, minute):
    upto = [r for r in rows if r["minute"] <= minute]
    return int(upto[-1]["deaths"]) if upto else 0


def longest_stall(rows):
    """Minutes of the longest stretch with no level or gear change, and its level."""
    best, start, level = 0.0, 0.0, 1
    last = rows[0] if rows else None
    since = 0.0
    for r in rows[1:]:
        if (r["level"], r["weapon"], r["armor"]) != (last["level"], last["weapon"], last["armor"]):
            since = r["minute"]
        elif r["minute"] - since > best:
            best, start, level = r["minute"] - since, since, int(r["level"])
        last = r
    return best, start, level


def trip_minutes(rows):
    """Mean minutes of fighting's coins that one mini-game trip pays."""
    ratios = []
    for i in range(1, len(rows)):
        dc = rows[i]["minigame_coins"] - rows[i - 1]["minigame_coins"]
        dt = rows[i]["minigame_trips"] - rows[i - 1]["minigame_trips"]
        if dt <= 0:
            continue
        window = rows[max(0, i - 10):i]
        income = sum(r["coins_earned_last_minute"] for r in window) / max(1, len(window))
        if income > 0:
            ratios.append(dc / dt / income)
    return sum(ratios) / len(ratios) if ratios else None


def summary_row(name, rows, wall):
    last = rows[-1]
    stall, at, lv = longest_stall(rows)
    trips = int(last["minigame_trips"])
    tm = trip_minutes(rows)
    return (f"| {name} | {hm(last['minute'])} | {wall} | {int(last['level'])} | "
            f"{int(max(r.get('highest_level', r['level']) for r in rows))} | {int(last['kills'])} | {int(last['deaths'])} | "
            f"{int(last['trainings'])} | {hm(first_minute(rows, lambda r: r['level'] >= 69))} | "
            f"{hm(first_minute(rows, lambda r: r.get('highest_level', r['level']) >= 100))} | {int(stall)} min at L{lv} | "
            f"{trips} | {(last['minigame_coins'] / trips) if trips else 0:.0f} / "
            f"{(last['minigame_diamonds'] / trips) if trips else 0:.1f} | "
            f"{'-' if tm is None else f'{tm:.1f}'} |")


TABLE_HEAD = ("| run | played | wall s | final level | highest | kills | deaths | trainings | "
              "level 69 at | level 100 at | longest stall | mini-games | coins / diamonds a trip | "
              "a trip pays (min of fighting) |\n"
              "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")


def runs(runs_dir):
    out = []
    for name in sorted(os.listdir(runs_dir)):
        d = os.path.join(runs_dir, name)
        if os.path.isfile(os.path.join(d, "run.csv")):
            wall_file = d + ".wall"
            wall = open(wall_file).read().strip() if os.path.exists(wall_file) else "?"
            out.append((name, load(d), wall))
    return out


def table(all_runs):
    return "\n".join([TABLE_HEAD] + [summary_row(n, r, w) for n, r, w in all_runs])


def targets(by_name):
    lines = ["| target | measured | met |", "|---|---|---|"]

    def add(text, measured, ok):
        lines.append(f"| {text} | {measured} | {'yes' if ok else '**no**'} |")

    idle = by_name.get("idle-8h")
    if idle:
        d = first_minute(idle, lambda r: r["deaths"] > 0)
        add("`idle` at level 1 with no gear survives its first hour",
            f"first death at {hm(d)}", d is None or d >= 60)
    for p in ("tapper-8h", "spender-8h", "spender-8h-seed7"):
        rows = by_name.get(p)
        if rows:
            n = deaths_before(rows, 30)
            d = first_minute(rows, lambda r: r["deaths"] > 0)
            add(f"`{p.split('-')[0]}` ({p}) never dies in its first 30 minutes",
                f"{n} deaths in 30 min (first death {hm(d)})", n == 0)
    long = by_name.get("spender-60h")
    if long:
        t69 = first_minute(long, lambda r: r["level"] >= 69)
        t100 = first_minute(long, lambda r: r.get("highest_level", r["level"]) >= 100)
        add("`spender` reaches level 69 in 4-10 hours", hm(t69),
            t69 is not None and 240 <= t69 <= 600)
        add("`spender` reaches level 100 in 20-60 hours over repeated trainings",
            f"{hm(t100)} ({int(long[-1]['trainings'])} trainings in 60 h)",
            t100 is not None and 1200 <= t100 <= 3600)
        stall, at, lv = longest_stall(long)
        add("`spender`: no stall longer than 45 minutes at any level",
            f"{int(stall)} min (from {hm(at)} at level {lv})", stall <= 45)
    for p in ("spender-8h", "spender-60h"):
        rows = by_name.get(p)
        if rows:
            tm = trip_minutes(rows)
            add(f"a mini-game trip pays 2-4 minutes of fighting ({p})",
                "no trip" if tm is None else f"{tm:.1f} min", tm is not None and 2 <= tm <= 4)
    return "\n".join(lines)


def level_price(level):
    """The level-up price rule, 45 x 1.08^L in single precision, cut to a whole number."""
    import struct
    f = lambda x: struct.unpack("f", struct.pack("f", x))[0]
    return int(f(45.0 * f(f(1.08) ** level)))


def gear_prices(data_dir):
    """Price of each weapon and armor by ID, from the tables the runs played."""
    prices = {}
    for kind in ("WeaponHouse", "ArmorHouse"):
        with open(os.path.join(data_dir, "CsvLoad", kind + ".csv"), encoding="utf-8-sig") as f:
            prices[kind] = {int(r["ID"]): int(r["Price"]) for r in csv.DictReader(f)}
    return prices


def watch_table(rows, prices):
    """Per band of ten levels: coins the battle pays a minute, and what giving
    up at the death panel costs (the ten levels lost, half the coins, the
    weapon and armor worn), in coins and in minutes of those coins."""
    lines = ["| stage (levels) | coins earned a minute | giving up costs (coins) | in minutes of play |",
             "|---|---|---|---|"]
    for band in range(0, 100, 10):
        at = [r for r in rows if band <= r["level"] < band + 10]
        if not at:
            continue
        earned = sum(r["coins_earned_last_minute"] for r in at) / len(at)

        def cost(r):
            lv = int(r["level"])
            lost = sum(level_price(l) for l in range(lv - 10, lv)) if lv > 10 else 0
            gear = (prices["WeaponHouse"].get(int(r["weapon"]), 0) +
                    prices["ArmorHouse"].get(int(r["armor"]), 0))
            return lost + r["coins"] // 2 + gear

        c = sum(cost(r) for r in at) / len(at)
        lines.append(f"| {band}-{band + 9} | {earned:.0f} | {c:.0f} | "
                     f"{(c / earned) if earned else 0:.0f} |")
    return "\n".join(lines)


def put_between(text, name, body):
    b, e = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    if b not in text:
        return text
    return text[:text.index(b) + len(b)] + "\n" + body + "\n" + text[text.index(e):]


def put_calc_tables(text, calc_file):
    """The balance calculator's three tables, from build/balance-table."""
    tables = [t.strip() for t in open(calc_file).read().strip().split("\n\n")]
    for i, t in enumerate(tables):
        b, e = f"<!-- calc{i}:begin -->", f"<!-- calc{i}:end -->"
        if b in text:
            text = text[:text.index(b) + len(b)] + "\n" + t + "\n" + text[text.index(e):]
    return text


def write_doc(runs_dir, doc, pics):
    all_runs = runs(runs_dir)
    by_name = {n: r for n, r, _ in all_runs}
    os.makedirs(pics, exist_ok=True)
    rel = os.path.relpath(pics, os.path.dirname(doc))
    parts = [BEGIN, "", "### Targets", "", targets(by_name), "", "### The runs", "",
             table(all_runs), ""]
    for name, _, _ in all_runs:
        src = os.path.join(runs_dir, name)
        for f in ("level.svg", "income.svg"):
            shutil.copy(os.path.join(src, f), os.path.join(pics, f"{name}-{f}"))
        with open(os.path.join(src, "summary.md")) as f:
            summary = f.read().split("\n", 1)[1].replace("![level](level.svg) ![income](income.svg)", "")
        parts += [f"#### {name}", "", summary.strip(), "",
                  f"![level]({rel}/{name}-level.svg) ![income]({rel}/{name}-income.svg)", ""]
    parts.append(END)
    text = open(doc).read()
    calc = os.path.join(runs_dir, "calc.md")
    if os.path.exists(calc):
        text = put_calc_tables(text, calc)
    if "spender-60h" in by_name:
        data = open(os.path.join(runs_dir, "data.txt")).read().strip() \
            if os.path.exists(os.path.join(runs_dir, "data.txt")) else "data"
        text = put_between(text, "watch", watch_table(by_name["spender-60h"], gear_prices(data)))
    a, b = text.index(BEGIN), text.index(END) + len(END)
    with open(doc, "w") as f:
        f.write(text[:a] + "\n".join(parts) + text[b:])


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "--table":
        print(table(runs(sys.argv[1])))
        by_name = {n: r for n, r, _ in runs(sys.argv[1])}
        print()
        print(targets(by_name))
        return
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    write_doc(*sys.argv[1:])


if __name__ == "__main__":
    main()
