#!/usr/bin/env bash
# The long forms of the reliability suite (docs/reliability.md), then one table:
# kills survived, damaged saves handled, edited saves, fuzz executions per
# target, soak minutes, leaks, resident memory growth.
#
#   bash tools/reliability.sh                 (about an hour on 15 cores)
#   KILLS=500 FUZZ_SECONDS=3600 SOAK_MINUTES=120 bash tools/reliability.sh
#
# Builds what it needs: build/ (the game), build-asan/ (ASan+UBSan),
# build-fuzz/ (clang, libFuzzer). Logs go to build-reliability/.
set -uo pipefail
cd "$(dirname "$0")/.."
KILLS="${KILLS:-500}"
FUZZ_SECONDS="${FUZZ_SECONDS:-2400}"
SOAK_MINUTES="${SOAK_MINUTES:-120}"
# Workers a fuzzer: the slower targets get more, so each passes 10 million runs.
FUZZ_SPECS="${FUZZ_SPECS:-decrypt_fuzz:1 settings_json_fuzz:2 scene_dump_fuzz:2 table_fuzz:3 \
store_value_fuzz:3 redeem_input_fuzz:2 replay_fuzz:2 store_file_fuzz:3}"
out=build-reliability
mkdir -p "$out"
failed=0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target idle-battle >/dev/null
cmake -S . -B build-asan -DIDLE_SANITIZE=ON -DIDLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$(nproc)" >/dev/null

echo "== kill test: $KILLS kills"
python3 tools/kill_test.py --kills "$KILLS" --parallel "$(( $(nproc) / 2 ))" | tee "$out/kill.txt" || failed=1

echo "== damaged and edited saves (sanitizer build, every key alone at every limit)"
IDLE_EDITED_SAVES_EACH_KEY=1 build-asan/idle_tests --gtest_filter='DamagedSaves.*:EditedSaves.*' \
  >"$out/saves.txt" 2>&1 || failed=1
grep -E "^(damaged|edited) saves:|FAILED|OK \]" "$out/saves.txt"

echo "== fuzzers: $FUZZ_SECONDS s each"
# shellcheck disable=SC2086
bash tools/fuzz.sh "$FUZZ_SECONDS" $FUZZ_SPECS | tee "$out/fuzz.txt" || failed=1

echo "== soak: $SOAK_MINUTES simulated minutes"
python3 tools/soak.py --minutes "$SOAK_MINUTES" --binary build-asan/idle-battle | tee "$out/soak.txt" ||
  failed=1

field() { sed -n "$2" "$out/$1" | paste -sd ';' | sed 's/;/; /g'; }
echo
echo "reliability long forms ($(date -u '+%Y-%m-%d %H:%M UTC'))"
printf '%-26s %s\n' "kills survived" "$(field kill.txt 's/.* \([0-9]* survived, [0-9]* failed\).*/\1/p') of $KILLS"
printf '%-26s %s\n' "damaged saves handled" "$(field saves.txt 's/^damaged saves: //p')"
printf '%-26s %s\n' "edited saves" "$(field saves.txt 's/^edited saves: //p')"
while read -r t execs _ result; do
  case "$t" in *_fuzz) printf '%-26s %s executions, %s\n' "$t" "$execs" "$result" ;; esac
done <"$out/fuzz.txt"
printf '%-26s %s\n' "soak" "$(field soak.txt 's/^soak: //p')"
[ "$failed" -eq 0 ] && echo "result: all passed" || echo "result: FAILED (logs in $out/)"
exit "$failed"
