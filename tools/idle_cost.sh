#!/usr/bin/env bash
# What the main scene costs while a player leaves it alone, in a real window:
# the game on a virtual X server (Xvfb), each case for SECONDS seconds after
# a warm-up, the CPU time of the game's process (all its threads) and of the
# X server read from /proc, and the frames the game showed (from its --dump
# at quit). Cases: visible with the default pacing (the display's vsync, or
# its rate when vsync does not block), visible with --fps 60, visible in
# battery mode (the saved switch on), and hidden (the window unmapped).
#
#   bash tools/idle_cost.sh [--seconds 60] [--binary build-release/idle-battle]
#                           [--peer other/idle-battle] [--cases visible,fps60,battery,hidden]
#
# --peer runs the same cases with a second binary (an older build) in the same
# run, so the two can be compared. Needs Xvfb and xdotool:
# `bash tools/setup.sh --perf` installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_CASE=60
WARMUP=8
BINARY=build-release/idle-battle
PEER=""
CASES="visible,fps60,battery,hidden"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_PER_CASE="$2"; shift 2 ;;
    --warmup) WARMUP="$2"; shift 2 ;;
    --binary) BINARY="$2"; shift 2 ;;
    --peer) PEER="$2"; shift 2 ;;
    --cases) CASES="$2"; shift 2 ;;
    -h|--help) sed -n 2,16p "$0"; exit 0 ;;
    *) echo "idle_cost: unknown argument $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "idle_cost: $tool is missing; run: bash tools/setup.sh --perf" >&2
    exit 1
  fi
done
for b in "$BINARY" $PEER; do
  [ -x "$b" ] || { echo "idle_cost: no game binary at $b" >&2; exit 1; }
done

CLK_TCK=$(getconf CLK_TCK)
# utime + stime of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

DISPLAY_NUM=":$((90 + RANDOM % 9))"
WORK=$(mktemp -d /tmp/idle-cost.XXXXXX)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
Xvfb "$DISPLAY_NUM" -screen 0 1334x750x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
sleep 1
export DISPLAY="$DISPLAY_NUM"
export SDL_AUDIODRIVER=dummy

# A fresh store; in battery mode with its switch on.
seed_store() {
  python3 - "$1" "$2" <<'EOF'
import os, sqlite3, sys
folder, battery = sys.argv[1], sys.argv[2] == "1"
os.makedirs(folder, exist_ok=True)
db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
           "CHECK (kind IN ('int','float','string')), value NOT NULL)")
if battery:
    db.execute("INSERT OR REPLACE INTO prefs VALUES('GameBattery','int',1)")
db.commit()
db.close()
EOF
}

# run_case BINARY CASE -> prints "cpu_game_pct cpu_x_pct frames fps"
run_case() {
  local bin="$1" kind="$2" save="$WORK/save-$RANDOM" dump="$WORK/dump-$RANDOM.json"
  local args=(--scene Game --save "$save" --dump "$dump" --seed 1)
  seed_store "$save" "$([ "$kind" = battery ] && echo 1 || echo 0)"
  [ "$kind" = fps60 ] && args+=(--fps 60)
  START=$(date +%s.%N)
  "$bin" "${args[@]}" >"$WORK/game.log" 2>&1 &
  local pid=$!
  sleep "$WARMUP"
  if [ "$kind" = hidden ]; then
    # The game's own window (SDL sets its pid on it); a background job
    # cannot be stopped by SIGINT, hence SIGTERM below.
    local win w try
    win=""
    for try in 1 2 3 4 5 6 7 8 9 10; do
      for w in $(xdotool search --name . 2>/dev/null || true); do
        [ "$(xdotool getwindowpid "$w" 2>/dev/null || true)" = "$pid" ] && win=$w
      done
      [ -n "$win" ] && break
      sleep 1
    done
    if [ -z "$win" ]; then
      echo "idle_cost: the game's window was not found" >&2
      kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
      echo "nan nan nan nan"
      return
    fi
    xdotool windowunmap "$win"
    sleep 1
  fi
  local g0 x0 t0 g1 x1 t1 tstart
  tstart=$START
  g0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$XVFB_PID"); t0=$(date +%s.%N)
  sleep "$SECONDS_PER_CASE"
  g1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$XVFB_PID"); t1=$(date +%s.%N)
  # The dump at quit holds the frames of the whole run, so frames a second
  # and CPU a frame are over the whole run (its start-up included, a second
  # or so of 60); CPU % is over the measured window alone.
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local frames
  frames=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["frame"])' "$dump" 2>/dev/null || echo 0)
  python3 - "$g0" "$g1" "$x0" "$x1" "$t0" "$t1" "$CLK_TCK" "$frames" "$tstart" <<'EOF'
import sys
g0, g1, x0, x1, t0, t1, tck, frames, tstart = map(float, sys.argv[1:10])
wall = t1 - t0
game = 100.0 * (g1 - g0) / tck / wall
xsrv = 100.0 * (x1 - x0) / tck / wall
fps = frames / (t1 - tstart)
per_frame_ms = 1000.0 * g1 / tck / frames if frames >= 1 else float("nan")
print(f"{game:.1f} {xsrv:.1f} {fps:.1f} {per_frame_ms:.2f}")
EOF
}

printf '%-6s %-8s %11s %15s %12s %18s\n' binary case "game CPU %" "X server CPU %" "frames/s" "game CPU ms/frame"
for bin in "$BINARY" $PEER; do
  label=$([ "$bin" = "$BINARY" ] && echo this || echo peer)
  IFS=',' read -ra list <<<"$CASES"
  for kind in "${list[@]}"; do
    read -r game xsrv fps perframe < <(run_case "$bin" "$kind")
    # Hidden, the frames counted all came before the window was unmapped.
    if [ "$kind" = hidden ]; then fps="-"; perframe="-"; fi
    printf '%-6s %-8s %11s %15s %12s %18s\n' "$label" "$kind" "$game" "$xsrv" "$fps" "$perframe"
  done
done
