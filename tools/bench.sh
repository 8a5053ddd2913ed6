#!/usr/bin/env bash
# Builds in Release and runs every benchmark; figures go to the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)"
cd build-release
for b in bench_physics bench_frame bench_store bench_ui bench_render bench_battle bench_minigame; do
  [ -x "$b" ] && ./"$b" --benchmark_min_time=1
done
./bench_startup 15
