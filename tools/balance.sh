#!/usr/bin/env bash
# Regenerates the balance report of docs/balance.md: the autoplay bot plays
# a fixed set of runs headless (each from a fresh save, the clock starting on
# 2027-01-04 08:00 so that sign-in days pass), in parallel, then
# tools/balance_doc.py writes the summaries, the charts and the targets with
# their measured values into docs/balance.md and docs/balance/.
#
#   bash tools/balance.sh            # build, run the set, rewrite the docs
#   OUT=/tmp/b DOC=0 bash tools/balance.sh   # runs only, into /tmp/b
#   DATA=/path/to/data ...           # play other tables (a comparison)
#   BIN=/path/to/idle-battle ...     # play another build, without building
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
OUT="${OUT:-$BUILD_DIR/balance}"
DATA="${DATA:-data}"
DOC="${DOC:-1}"
BIN="${BIN:-}"
if [ -z "$BIN" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target idle-battle balance-table >/dev/null
  BIN="$BUILD_DIR/idle-battle"
fi
rm -rf "$OUT"
mkdir -p "$OUT"
# name policy hours seed
RUNS=(
  "idle-8h idle 8 3"
  "tapper-8h tapper 8 3"
  "spender-8h spender 8 3"
  "optimizer-8h optimizer 8 3"
  "spender-8h-seed7 spender 8 7"
  "spender-60h spender 60 3"
)
start=$(date +%s)
pids=()
for run in "${RUNS[@]}"; do
  read -r name policy hours seed <<<"$run"
  ( /usr/bin/time -f "%e" -o "$OUT/$name.wall" \
      "$BIN" --autoplay "$policy" --hours "$hours" --seed "$seed" \
      --data "$DATA" --save "$OUT/$name/save" --report "$OUT/$name" \
      --now "2027-01-04 08:00:00" >"$OUT/$name.log" 2>&1 ) &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
echo "balance runs: $(( $(date +%s) - start )) s wall for the whole set"
for run in "${RUNS[@]}"; do
  read -r name _ <<<"$run"
  echo "  $name: $(cat "$OUT/$name.wall") s"
done
[ "$status" = 0 ] || { echo "a run failed; see $OUT/*.log" >&2; exit 1; }
echo "$DATA" >"$OUT/data.txt"
if [ "$DOC" = 1 ]; then
  "$BUILD_DIR/balance-table" "$DATA" >"$OUT/calc.md"
  python3 tools/balance_doc.py "$OUT" docs/balance.md docs/balance
fi
