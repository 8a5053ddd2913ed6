#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need.
# Runs apt-get update once, then installs only what is missing. As root it just
# works; as another user it prints the exact command to run and fails.
# With --perf it also installs what tools/idle_cost.sh needs (a virtual X
# server and a tool to hide its window), which nothing else uses. With --graph
# it also installs Graphviz, which turns tools/include_graph.py's picture into
# an SVG.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-wqy-microhei
  libsqlite3-dev libssl-dev sqlite3 python3
  libfmt-dev libspdlog-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  clang libfuzzer-14-dev
)
if [ "${1:-}" = "--perf" ]; then
  PACKAGES+=(xvfb xdotool)
fi
if [ "${1:-}" = "--graph" ]; then
  PACKAGES+=(graphviz)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo sh -c "$cmd"
    exit 0
  fi
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Run as root:  sudo sh -c '$cmd'" >&2
  exit 1
fi
sh -c "$cmd"
