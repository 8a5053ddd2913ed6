#!/usr/bin/env bash
# Builds in Release and runs every benchmark; figures go to the terminal, the
# raw results to build-release/bench-results/, and at the end one table of
# every speed and memory target with its measured value and its peer or
# budget (tools/bench_targets.py), all from this one run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)"
cd build-release
out=bench-results
rm -rf "$out"
mkdir -p "$out"
for b in bench_physics bench_frame bench_store bench_ui bench_render bench_battle bench_minigame; do
  [ -x "$b" ] && ./"$b" --benchmark_min_time=1 --benchmark_out="$out/$b.json" \
    --benchmark_out_format=json
done
./bench_startup 15 | tee "$out/startup.txt"
echo
python3 ../tools/bench_targets.py "$out"
