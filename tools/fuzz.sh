#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS, WORKERS processes a target, all
# targets at once. Prints a table of executions per target; exits non-zero when a
# target found a crash or a broken property (the input is kept under
# build-fuzz/findings/ and the command to replay it is printed).
#
#   bash tools/fuzz.sh [SECONDS] [TARGET[:WORKERS]...]   (default 60 s, every target)
#   WORKERS=4 bash tools/fuzz.sh 3600 replay_fuzz table_fuzz:8
#   RUNS=10000000 bash tools/fuzz.sh 7200 store_file_fuzz:4 table_fuzz
#
# RUNS stops each target once its workers together ran that many inputs (or at
# SECONDS, whichever comes first), so fast targets give their cores back to the
# slow ones. FUZZ_LOGS=1 keeps the game's log lines (for replaying one input).
#
# Seeds come from data/ and tests/game/scripts; what a run learns is kept in
# build-fuzz/corpus/<target>/ and reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
SECONDS_EACH="${1:-60}"
shift || true
WORKERS="${WORKERS:-1}"
RUNS="${RUNS:-}"
BUILD="${FUZZ_BUILD_DIR:-build-fuzz}"
ALL=(table_fuzz decrypt_fuzz redeem_input_fuzz replay_fuzz store_value_fuzz store_file_fuzz
  settings_json_fuzz scene_dump_fuzz save_code_fuzz)
# The longest input each target is given: enough for what it reads (a few
# table rows, a dozen replay lines, a store of small pages), and no more, as
# long inputs only repeat what short ones reach, at a fraction of the speed.
declare -A MAX_LEN=([table_fuzz]=2048 [decrypt_fuzz]=1024 [redeem_input_fuzz]=1024
  [replay_fuzz]=1024 [store_value_fuzz]=512 [store_file_fuzz]=4096 [settings_json_fuzz]=4096
  [scene_dump_fuzz]=1280 [save_code_fuzz]=2048)
SPECS=("$@")
[ ${#SPECS[@]} -eq 0 ] && SPECS=("${ALL[@]}")
TARGETS=()
declare -A WORKERS_OF
for spec in "${SPECS[@]}"; do
  t="${spec%%:*}"
  TARGETS+=("$t")
  WORKERS_OF[$t]="$WORKERS"
  [ "$spec" != "$t" ] && WORKERS_OF[$t]="${spec#*:}"
done

bash tools/setup.sh
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DIDLE_FUZZ=ON -DIDLE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target fuzzers >/dev/null

seeds="$BUILD/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$BUILD/findings"
# The table fuzzer's first byte picks the table (the order of table_fuzz.cpp).
tables=(WeaponHouse ArmorHouse HeadwearHouse PetHouse JewelryHouse EnemyWarehouse Attributes
  CumulativeAchievements)
mkdir -p "$seeds/table_fuzz"
for i in "${!tables[@]}"; do
  { printf "\\x$(printf %02x "$i")"; cat "data/CsvLoad/${tables[$i]}.csv"; } >"$seeds/table_fuzz/${tables[$i]}"
done
mkdir -p "$seeds/replay_fuzz" "$seeds/decrypt_fuzz" "$seeds/redeem_input_fuzz" \
  "$seeds/settings_json_fuzz" "$seeds/scene_dump_fuzz" "$seeds/store_value_fuzz" \
  "$seeds/store_file_fuzz" "$seeds/save_code_fuzz"
cp tests/game/scripts/*.replay "$seeds/replay_fuzz/"
cp data/settings/*.json "$seeds/settings_json_fuzz/"
# Typed text of the scripts: codes, Base64 texts, names.
n=0
grep -h "^[0-9]* text " tests/game/scripts/*.replay | sed 's/^[0-9]* text //' | while IFS= read -r t; do
  n=$((n + 1))
  printf '%s' "$t" >"$seeds/decrypt_fuzz/typed$n"
  printf ' %s' "$t" >"$seeds/redeem_input_fuzz/typed$n"
done
printf '勇者的宝藏' >"$seeds/scene_dump_fuzz/chinese"
printf 'a"b\\c\nd\x01\xff' >"$seeds/scene_dump_fuzz/escapes"
# A store as the game writes it, and the same with its log still beside it.
python3 - "$seeds/store_file_fuzz" <<'EOF'
import os, shutil, sqlite3, sys
out = sys.argv[1]
work = os.path.join(out, "work")
os.makedirs(work)
db = os.path.join(work, "prefs.sqlite")
c = sqlite3.connect(db)
# Small pages, so a whole store and its log fit in the fuzzer's longest input.
c.execute("PRAGMA page_size=512")
c.execute("PRAGMA journal_mode=WAL")
c.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK "
          "(kind IN ('int','float','string')), value NOT NULL)")
rows = [("Coin", "int", 120), ("PlayerLevel", "int", 3), ("PercentageOfHP", "float", 0.75),
        ("name", "string", "玩家")]
c.executemany("INSERT INTO prefs VALUES (?,?,?)", rows)
c.commit()
c.execute("PRAGMA wal_checkpoint(TRUNCATE)")
shutil.copy(db, os.path.join(out, "clean"))
c.execute("UPDATE prefs SET value = 121 WHERE key = 'Coin'")
c.commit()
main = open(db, "rb").read()
wal = open(db + "-wal", "rb").read()
n = len(main) // 16
# The fuzzer reads the last two bytes as where the log starts (in 16-byte units).
open(os.path.join(out, "with_wal"), "wb").write(main + wal + bytes([n >> 8, n & 255]))
c.close()
shutil.rmtree(work)
EOF
# Save codes as the game writes them (the fuzzer's first byte: 0 a pasted code,
# 1 its body alone, which the fuzzer signs itself).
python3 - "$seeds/save_code_fuzz" <<'EOF'
import base64, hashlib, os, struct, sys
out = sys.argv[1]
def esc(s):
    return "".join("%%%02X" % b if b <= 32 or b in (37, 127) else chr(b) for b in s.encode())
def body(rows, version=1):
    rows = sorted(rows)
    get = lambda k, d: next((v for kk, kind, v in rows if kk == k and kind == "i"), d)
    created = next((v for k, kind, v in rows if k == "RegistrationTime" and kind == "s"), "")
    text = "format %d\ncreated %s\nsummary level=%d coin=%d diamond=%d soulstone=%d pets=%d " \
        "trainings=%d kills=%d\n" % (version, esc(created), get("PlayerLevel", 1), get("Coin", 0),
                                     get("Diamond", 0), get("SoulStone", 0), get("PetBagIndex", 0),
                                     get("StatTrainings", 0), get("StatKills", 0))
    for k, kind, v in rows:
        if kind == "i":
            text += "i %s %d\n" % (esc(k), v)
        elif kind == "f":
            text += "f %s %08x\n" % (esc(k), struct.unpack("<I", struct.pack("<f", v))[0])
        else:
            text += "s %s %s\n" % (esc(k), esc(v))
    return text.encode()
def code(b):
    part = b"IDLESAVE-" + base64.b64encode(b)
    return part + b"-" + hashlib.sha256(part).hexdigest().encode()
rows = [("Coin", "i", 120), ("PlayerLevel", "i", 3), ("Diamond", "i", 5),
        ("PercentageOfHP", "f", 0.75), ("RegistrationTime", "s", "2026-12-25 10:00:00"),
        ("name", "s", "玩家 一")]
for name, b in (("played", body(rows)), ("new", body([])), ("future", body(rows, 2))):
    open(os.path.join(out, "code_" + name), "wb").write(b"\x00" + code(b) + b"\n")
    open(os.path.join(out, "body_" + name), "wb").write(b"\x01" + b)
open(os.path.join(out, "rows"), "wb").write(b"\x02\x07\x00\x10Coin\x00\x01\x02\x03\x04")
EOF

# Header words of the tables help the table fuzzer past the header match.
dict_dir="$root/$BUILD/dicts"
mkdir -p "$dict_dir"
head -qn1 data/CsvLoad/*.csv | tr -d '\r' | tr ',' '\n' | sort -u | sed 's/.*/"&"/' >"$dict_dir/table_fuzz.dict"
cat fuzz/dicts/table.dict >>"$dict_dir/table_fuzz.dict"
for t in replay_fuzz redeem_input_fuzz; do cp fuzz/dicts/replay.dict "$dict_dir/$t.dict"; done
for t in settings_json_fuzz; do cp fuzz/dicts/json.dict "$dict_dir/$t.dict"; done

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
logs="$BUILD/logs"
rm -rf "$logs"
mkdir -p "$logs"
pids=()
for t in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus"
  dict=()
  [ -f "$dict_dir/$t.dict" ] && dict=(-dict="$dict_dir/$t.dict")
  runs=()
  [ -n "$RUNS" ] && runs=(-runs=$(((RUNS + WORKERS_OF[$t] - 1) / WORKERS_OF[$t])))
  for w in $(seq 1 "${WORKERS_OF[$t]}"); do
    (cd "$BUILD/fuzz" && exec "./$t" "$root/$corpus" "$root/$seeds/$t" "${dict[@]}" "${runs[@]}" \
      -max_total_time="$SECONDS_EACH" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 \
      -max_len="${MAX_LEN[$t]:-4096}" -artifact_prefix="$root/$BUILD/findings/$t-" \
      >"$root/$logs/$t.$w.log" 2>&1) &
    pids+=($!)
  done
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done

printf '%-20s %14s %10s %s\n' target executions exec/s result
total=0
for t in "${TARGETS[@]}"; do
  execs=0
  rate=0
  result=ok
  for w in $(seq 1 "${WORKERS_OF[$t]}"); do
    log="$logs/$t.$w.log"
    e=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    # A worker stopped from outside (the machine's memory ran out) prints no
    # final figures; its last progress line is a lower bound.
    [ -z "$e" ] && e=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    r=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    execs=$((execs + ${e:-0}))
    rate=$((rate + ${r:-0}))
    if grep -qE "^==[0-9]+==ERROR|runtime error|property failed|deadly signal|Test unit written" "$log"; then
      result="FAILED (see $log)"
      failed=1
    fi
  done
  total=$((total + execs))
  printf '%-20s %14d %10d %s\n' "$t" "$execs" "$rate" "$result"
done
printf '%-20s %14d\n' total "$total"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target failed; the inputs are in $BUILD/findings/ (replay one with: $BUILD/fuzz/<target> <file>)" >&2
  # Only this run's: earlier findings stay in the folder for replaying.
  find "$BUILD/findings" -type f -newer "$logs" | sed 's/^/  /' >&2
  exit 1
fi
