#!/usr/bin/env bash
# Sets up (Debian packages), builds and starts the game. Extra arguments go
# to the game, e.g. `bash tools/play.sh --scene Start`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target idle-battle
exec build/idle-battle "$@"
