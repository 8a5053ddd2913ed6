#!/usr/bin/env bash
# The long forms of the reliability suite (docs/reliability.md), then one table:
# kills survived, damaged saves handled, edited saves, fuzz executions per
# target, soak minutes, leaks, resident memory growth.
#
#   bash tools/reliability.sh                 (two to three hours on 8 cores)
#   KILLS=500 FUZZ_RUNS=10000000 SOAK_MINUTES=120 bash tools/reliability.sh
#   CPUS=7-14 bash tools/reliability.sh       (only those cores, on a shared machine)
#   STEPS="saves fuzz" bash tools/reliability.sh   (some of: kill saves fuzz soak)
#   STEPS= bash tools/reliability.sh          (only the table, from the last logs)
#
# Builds what it needs, in folders of its own that no other build touches while
# it runs: build/ (the game), build-asan-long/ (ASan+UBSan), build-fuzz-long/
# (clang, libFuzzer). Logs go to build-reliability/.
set -uo pipefail
cd "$(dirname "$0")/.."
KILLS="${KILLS:-500}"
# Each fuzzer runs until its workers ran FUZZ_RUNS inputs, or for FUZZ_SECONDS.
FUZZ_RUNS="${FUZZ_RUNS:-10000000}"
FUZZ_SECONDS="${FUZZ_SECONDS:-7200}"
SOAK_MINUTES="${SOAK_MINUTES:-120}"
# Workers a fuzzer: the slower targets get more (a store file a run is some 40
# times slower than a table), so all of them reach FUZZ_RUNS at about the same time.
FUZZ_SPECS="${FUZZ_SPECS:-store_file_fuzz:4 scene_dump_fuzz:2 save_code_fuzz:2 \
redeem_input_fuzz:1 table_fuzz:1 replay_fuzz:1 store_value_fuzz:1 settings_json_fuzz:1 decrypt_fuzz:1}"
ASAN_BUILD=build-asan-long
# Every step on these cores only (taskset's list), or on all of them.
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")
cores=$("${pin[@]}" nproc)
STEPS="${STEPS-kill saves fuzz soak}"
want() { [[ " $STEPS " == *" $1 "* ]]; }
out=build-reliability
mkdir -p "$out"
failed=0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

[ -n "$STEPS" ] && bash tools/setup.sh
if want kill; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  "${pin[@]}" cmake --build build -j"$cores" --target idle-battle >/dev/null
fi
if want saves || want soak; then
  cmake -S . -B "$ASAN_BUILD" -DIDLE_SANITIZE=ON -DIDLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
  "${pin[@]}" cmake --build "$ASAN_BUILD" -j"$cores" >/dev/null
fi

if want kill; then
  echo "== kill test: $KILLS kills"
  "${pin[@]}" python3 tools/kill_test.py --kills "$KILLS" --parallel "$(((cores + 1) / 2))" |
    tee "$out/kill.txt" || failed=1
fi

if want saves; then
  echo "== damaged and edited saves (sanitizer build, every key alone at every limit)"
  IDLE_EDITED_SAVES_EACH_KEY=1 IDLE_EDITED_SAVES_JOBS="$cores" "${pin[@]}" \
    "$ASAN_BUILD/idle_tests" --gtest_filter='DamagedSaves.*:EditedSaves.*' >"$out/saves.txt" 2>&1 ||
    failed=1
  grep -E "^(damaged|edited) saves:|FAILED|OK \]" "$out/saves.txt"
fi

if want fuzz; then
  echo "== fuzzers: $FUZZ_RUNS runs each (at most $FUZZ_SECONDS s)"
  # Allocation stacks are not recorded in the long form (a quarter faster); a
  # finding replayed with build-fuzz-long/fuzz/<target> <file> shows them.
  # shellcheck disable=SC2086
  ASAN_OPTIONS=abort_on_error=1:malloc_context_size=0 RUNS="$FUZZ_RUNS" \
    FUZZ_BUILD_DIR=build-fuzz-long "${pin[@]}" bash tools/fuzz.sh "$FUZZ_SECONDS" $FUZZ_SPECS |
    tee "$out/fuzz.txt" || failed=1
fi

if want soak; then
  echo "== soak: $SOAK_MINUTES simulated minutes"
  "${pin[@]}" python3 tools/soak.py --minutes "$SOAK_MINUTES" --binary "$ASAN_BUILD/idle-battle" |
    tee "$out/soak.txt" || failed=1
fi

# The table, from the logs of the last run of each step (dated, as steps may
# have been run apart).
field() {
  [ -f "$out/$1" ] || { echo "not run"; return; }
  echo "$(sed -n "$2" "$out/$1" | paste -sd ';' | sed 's/;\([^ ]\)/; \1/g') ($(date -u -r "$out/$1" '+%m-%d %H:%M'))"
}
echo
echo "reliability long forms ($(date -u '+%Y-%m-%d %H:%M UTC'))"
printf '%-26s %s\n' "kills survived" \
  "$(field kill.txt 's/^kill test: \([0-9]* kills\).* \([0-9]* survived, [0-9]* failed\).*/\2 of \1/p')"
printf '%-26s %s\n' "damaged saves handled" "$(field saves.txt 's/^damaged saves: //p')"
printf '%-26s %s\n' "edited saves" "$(field saves.txt 's/^edited saves: //p')"
if [ -f "$out/fuzz.txt" ]; then
  while read -r t execs _ result; do
    case "$t" in *_fuzz) printf '%-26s %s executions, %s\n' "$t" "$execs" "$result" ;; esac
  done <"$out/fuzz.txt"
else
  printf '%-26s %s\n' fuzzers "not run"
fi
printf '%-26s %s\n' "soak" "$(field soak.txt 's/^soak: //p')"
if [ -z "$STEPS" ]; then
  echo "result: nothing run now (the table is of the last logs in $out/)"
elif [ "$failed" -eq 0 ]; then
  echo "result: all passed ($STEPS)"
else
  echo "result: FAILED (logs in $out/)"
fi
exit "$failed"
