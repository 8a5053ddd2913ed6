#!/usr/bin/env bash
# The web build: the same game compiled to WebAssembly for a phone's browser.
#
#   bash tools/web.sh          install what is missing, build the C libraries
#                              (cached), build the game, write build-web/site/
#   bash tools/web.sh serve    serve build-web/site/ on 127.0.0.1 (PORT, default 8080)
#   bash tools/web.sh test     build if needed, then the browser test in tests/web/
#   bash tools/web.sh present  true when the tools and every library are cached (for CI)
#
# Every C library comes from Debian's own source packages (apt-get source),
# built once with Emscripten into a cache folder outside the clone
# (IDLE_WEB_CACHE, default ~/.cache/idle-battle-web), one folder per set of
# versions; a missing or half-built folder is rebuilt. Nothing is fetched but
# Debian's packages and, for the test, npm's puppeteer-core.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${IDLE_WEB_CACHE:-$HOME/.cache/idle-battle-web}
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
SITE=$BUILD/site
JOBS=${JOBS:-$(nproc)}
PORT=${PORT:-8080}

# The libraries, by Debian source package.
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libpng1.6 zlib
  sqlite3 openssl fmtlib spdlog nlohmann-json3 cli11)

log() { printf '[web] %s\n' "$*" >&2; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }'; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    log "needs root: $*"
    exit 1
  fi
}

# --- Debian packages ----------------------------------------------------------
install_packages() {
  local need=(emscripten chromium dpkg-dev tcl ninja-build cmake brotli nodejs npm python3
    fonts-wqy-microhei)
  local missing=() p
  for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # /usr/bin/node may come from elsewhere than Debian (it does on the CI
  # machines); any node and npm on the PATH will do.
  if command -v node >/dev/null && command -v npm >/dev/null; then
    local keep=()
    for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || keep+=("$p"); done
    missing=("${keep[@]}")
  fi
  local src=/etc/apt/sources.list.d/idle-battle-src.sources
  local updated=0
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
    ! grep -qs '^deb-src' /etc/apt/sources.list; then
    log "adding a deb-src entry for bookworm main ($src)"
    as_root tee "$src" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get update -q >/dev/null
    updated=1
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing: ${missing[*]}"
    [ $updated = 1 ] || as_root apt-get update -q >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >/dev/null
  fi
}

# --- the C libraries ------------------------------------------------------------
# Source versions as apt would fetch them now, one "name=version" a line.
source_versions() {
  local s
  for s in "${SOURCES[@]}"; do
    printf '%s=%s\n' "$s" "$(apt-cache showsrc "$s" 2>/dev/null | awk '/^Version:/ { print $2; exit }')"
  done
}

# emcmake's configure checks run test programs under node: the Node on these
# machines rejects the flag emcmake passes and fetches wasm files, hence the
# emulator line.
EMU="-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node 2>/dev/null || echo /usr/bin/node);--no-experimental-fetch"

cmake_lib() { # name srcdir [cmake args...]
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$EMU" "$@" >"$WORK/$name.log" 2>&1
  cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1
  cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1
}

# Unpacks a Debian source package into $WORK/src-NAME and prints the folder.
unpack() {
  local s=$1 dir=$WORK/src-$1
  if [ ! -d "$dir" ]; then
    mkdir -p "$WORK/dl-$s"
    (cd "$WORK/dl-$s" && apt-get source --download-only -q "$s" >/dev/null 2>&1)
    dpkg-source --no-check -x "$(ls "$WORK/dl-$s"/*.dsc | head -1)" "$dir" >/dev/null 2>&1
  fi
  echo "$dir"
}

# How a library is built: its arm of the case below, so a changed recipe
# rebuilds that library alone.
recipe_key() {
  { sed -n "/^    $1)\$/,/^      ;;\$/p" "$ROOT/tools/web.sh"; declare -f cmake_lib; } |
    sha256sum | cut -c1-16
}

build_one() { # library name; each leaves a stamp holding its recipe key when done
  local lib=$1 src key
  key=$(recipe_key "$lib")
  [ "$(cat "$PREFIX/.done-$lib" 2>/dev/null)" = "$key" ] && return 0
  local t0
  t0=$(now)
  case $lib in
    zlib)
      src=$(unpack zlib)
      # Its CMakeLists wants a Windows resource file Debian's source lacks.
      (cd "$src" && emconfigure ./configure --static --prefix="$PREFIX" &&
        emmake make -j "$JOBS" libz.a && emmake make install) >"$WORK/zlib.log" 2>&1
      ;;
    libpng)
      src=$(unpack libpng1.6)
      cmake_lib libpng "$src" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$PREFIX"
      ;;
    freetype)
      src=$(unpack freetype)
      cmake_lib freetype "$src" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
        -DZLIB_ROOT="$PREFIX"
      ;;
    harfbuzz)
      src=$(unpack harfbuzz)
      cmake_lib harfbuzz "$src" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
      ;;
    sdl2)
      src=$(unpack libsdl2)
      cmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL_THREADS=OFF
      ;;
    sdl2_image)
      src=$(unpack libsdl2-image)
      cmake_lib sdl2_image "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DZLIB_ROOT="$PREFIX"
      ;;
    sdl2_ttf)
      src=$(unpack libsdl2-ttf)
      cmake_lib sdl2_ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DSDL2TTF_SAMPLES=OFF -DZLIB_ROOT="$PREFIX"
      ;;
    sdl2_mixer)
      src=$(unpack libsdl2-mixer)
      # The game's sounds and music are WAV files it synthesises itself.
      cmake_lib sdl2_mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
      ;;
    sqlite3)
      src=$(unpack sqlite3)
      # The amalgamation is generated natively (it needs tcl), then compiled.  The browser's
      # file system is memory saved whole to IndexedDB: a write-ahead log there would only
      # grow (no checkpoint thread without threads) and be copied out in full at every save,
      # so the store keeps a rollback journal, as it does on any file system without WAL.
      (cd "$src" && { [ -f sqlite3.c ] || { ./configure >/dev/null && make sqlite3.c; }; } &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
          -DSQLITE_OMIT_WAL -c sqlite3.c -o sqlite3.o &&
        emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o &&
        cp sqlite3.h sqlite3ext.h "$PREFIX/include/") >"$WORK/sqlite3.log" 2>&1
      ;;
    openssl)
      src=$(unpack openssl)
      # libcrypto alone: the game uses it for AES and hashes.
      # emconfigure leaves CROSS_COMPILE=em in its Makefile (which then calls "ememcc").
      (cd "$src" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
        no-engine no-async no-sock no-ui-console no-tests no-secure-memory \
        --prefix="$PREFIX" --libdir=lib &&
        emmake make -j "$JOBS" CROSS_COMPILE= build_generated libcrypto.a &&
        cp libcrypto.a "$PREFIX/lib/" && cp -r include/openssl "$PREFIX/include/") \
        >"$WORK/openssl.log" 2>&1
      ;;
    fmt)
      src=$(unpack fmtlib)
      cmake_lib fmt "$src" -DFMT_TEST=OFF -DFMT_DOC=OFF
      ;;
    spdlog)
      src=$(unpack spdlog)
      cmake_lib spdlog "$src" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
        -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
      ;;
    headers)
      # Header-only, installed with their CMake package files: nlohmann-json and CLI11.
      src=$(unpack nlohmann-json3)
      cmake_lib json "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON
      src=$(unpack cli11)
      cmake_lib cli11 "$src" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
        -DCLI11_BUILD_DOCS=OFF -DCLI11_INSTALL=ON
      ;;
  esac
  echo "$key" >"$PREFIX/.done-$lib"
  log "  $lib: $(since "$t0") s"
}

# Runs build_one for each name in parallel; fails when any fails.
build_parallel() {
  local pids=() names=() i rc=0
  for lib in "$@"; do
    build_one "$lib" &
    pids+=($!)
    names+=("$lib")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      log "building ${names[$i]} failed; its log is in $WORK"
      rc=1
    fi
  done
  return $rc
}

LIBS="sdl2 zlib sqlite3 openssl fmt headers libpng spdlog freetype sdl2_mixer harfbuzz sdl2_image sdl2_ttf"

# Sets PREFIX and WORK for the current versions; true when every library there is built
# with its current recipe.
deps_cached() {
  local key lib
  key=$({
    emcc --version | head -1
    source_versions
  } | sha256sum | cut -c1-16)
  PREFIX=$CACHE/deps-$key
  WORK=$CACHE/work-$key
  for lib in $LIBS; do
    [ "$(cat "$PREFIX/.done-$lib" 2>/dev/null)" = "$(recipe_key "$lib")" ] || return 1
  done
}

build_deps() {
  if deps_cached; then
    log "libraries: cached in $PREFIX"
    return 0
  fi
  local t0
  t0=$(now)
  log "libraries: building into $PREFIX (logs in $WORK)"
  mkdir -p "$PREFIX/lib" "$PREFIX/include" "$WORK"
  source_versions >"$PREFIX/versions.txt"
  export NODE_PATH=/usr/share/nodejs
  # Independent chains side by side: SDL2 is the long one.
  build_parallel sdl2 zlib sqlite3 openssl fmt headers
  build_parallel libpng spdlog
  build_parallel freetype sdl2_mixer
  build_parallel harfbuzz sdl2_image
  build_parallel sdl2_ttf
  log "libraries: built in $(since "$t0") s"
}

# --- the game and its site -------------------------------------------------------------
host_tools() {
  # Built for this machine: the sound synthesiser the desktop build runs, and the icon drawer.
  mkdir -p "$BUILD/host"
  local cxx=${CXX:-c++}
  local newer=""
  # On a first build there is no synthesiser to compare with (find would fail on it).
  if [ -x "$BUILD/host/sfxgen" ]; then
    newer=$(find "$ROOT/tools/sfxgen" -newer "$BUILD/host/sfxgen" -name '*.[ch]*' | head -1)
  fi
  if [ ! -x "$BUILD/host/sfxgen" ] || [ -n "$newer" ]; then
    "$cxx" -std=c++20 -O2 -pthread -I"$ROOT" "$ROOT"/tools/sfxgen/*.cpp -o "$BUILD/host/sfxgen"
    rm -rf "$BUILD/host/Sound"
  fi
  [ -d "$BUILD/host/Sound" ] || "$BUILD/host/sfxgen" "$BUILD/host/Sound" >/dev/null
  if [ ! -x "$BUILD/host/webicon" ] || [ "$ROOT/tools/webicon/main.cpp" -nt "$BUILD/host/webicon" ]; then
    # shellcheck disable=SC2046
    "$cxx" -std=c++20 -O2 "$ROOT/tools/webicon/main.cpp" -o "$BUILD/host/webicon" \
      $(pkg-config --cflags --libs sdl2 SDL2_image)
  fi
}

build_game() {
  local t0
  t0=$(now)
  host_tools
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S "$ROOT" -B "$BUILD/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$EMU" \
    -DOPENSSL_ROOT_DIR="$PREFIX" -DOPENSSL_USE_STATIC_LIBS=ON \
    -DSQLite3_INCLUDE_DIR="$PREFIX/include" -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.a" \
    -DIDLE_BENCH=OFF -DIDLE_WEB_SOUNDS="$BUILD/host/Sound" >"$BUILD/configure.log" 2>&1 ||
    { tail -30 "$BUILD/configure.log"; exit 1; }
  cmake --build "$BUILD/game" -j "$JOBS" --target idle-battle
  log "game: built in $(since "$t0") s"
}

# The static site: the page, the build, the offline worker, the manifest and its icons,
# and a .br and a .gz beside every large file for servers that send them as they are.
make_site() {
  local t0 f
  t0=$(now)
  rm -rf "$SITE"
  mkdir -p "$SITE/icons"
  cp "$ROOT/web/index.html" "$ROOT/web/page.js" "$ROOT/web/manifest.webmanifest" "$SITE/"
  cp "$BUILD/game/idle-battle.js" "$BUILD/game/idle-battle.wasm" "$BUILD/game/idle-battle.data" \
    "$SITE/"
  "$BUILD/host/webicon" "$ROOT/assets" "$SITE/icons"
  local files=() list version
  while IFS= read -r f; do files+=("$f"); done < <(cd "$SITE" && find . -type f | sed 's|^\./||' | sort)
  list="'./'"
  for f in "${files[@]}"; do list+=", '$f'"; done
  version=$(cd "$SITE" && cat "${files[@]}" | sha256sum | cut -c1-12)
  sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$ROOT/web/sw.js" >"$SITE/sw.js"
  # Side by side, brotli at its best level; for the 13 MB data file (mostly the font and
  # WAV sounds) level 9 with a 16 MiB window, some 10 % larger and several times faster.
  local pids=() level
  for f in idle-battle.js idle-battle.wasm idle-battle.data index.html page.js sw.js; do
    gzip -9 -k -f "$SITE/$f" &
    pids+=($!)
    level=11
    [ "$f" = idle-battle.data ] && level=9
    brotli -q $level --lgwin=24 -f -k "$SITE/$f" &
    pids+=($!)
  done
  for f in "${pids[@]}"; do wait "$f"; done
  local raw gz br
  raw=$(cd "$SITE" && du -cb "${files[@]}" sw.js | tail -1 | cut -f1)
  gz=$(cd "$SITE" && for f in "${files[@]}" sw.js; do [ -f "$f.gz" ] && echo "$f.gz" || echo "$f"; done |
    xargs du -cb | tail -1 | cut -f1)
  br=$(cd "$SITE" && for f in "${files[@]}" sw.js; do [ -f "$f.br" ] && echo "$f.br" || echo "$f"; done |
    xargs du -cb | tail -1 | cut -f1)
  {
    echo "version $version"
    echo "download raw $raw bytes, gzip $gz, brotli $br"
    (cd "$SITE" && du -b idle-battle.wasm idle-battle.wasm.gz idle-battle.wasm.br idle-battle.data \
      idle-battle.data.gz idle-battle.data.br idle-battle.js idle-battle.js.gz)
  } >"$BUILD/site-size.txt"
  log "site: $SITE (raw $((raw / 1024)) KiB, gzip $((gz / 1024)) KiB, brotli $((br / 1024)) KiB; $(since "$t0") s)"
}

serve() {
  [ -f "$SITE/index.html" ] || { log "no site yet: run bash tools/web.sh first"; exit 1; }
  exec python3 "$ROOT/web/serve.py" --directory "$SITE" --bind "${HOST:-127.0.0.1}" --port "$PORT"
}

browser_test() {
  [ -f "$SITE/index.html" ] || { log "no site yet: run bash tools/web.sh first"; exit 1; }
  local t0
  t0=$(now)
  # puppeteer-core drives Debian's chromium; it is installed beside the test, not in the clone.
  local mods=$CACHE/node
  if [ ! -d "$mods/node_modules/puppeteer-core" ]; then
    mkdir -p "$mods"
    (cd "$mods" && npm install --no-audit --no-fund --silent puppeteer-core@22 >/dev/null)
  fi
  NODE_PATH=$mods/node_modules node "$ROOT/tests/web/browser_test.js" --site "$SITE" \
    --out "$BUILD/test" --chromium "$(command -v chromium)"
  log "browser test: $(since "$t0") s"
}

case ${1:-build} in
  build)
    install_packages
    build_deps
    build_game
    make_site
    ;;
  deps)
    install_packages
    build_deps
    ;;
  serve)
    serve
    ;;
  present)
    # For CI: true when this machine has the tools and every library cached, so that a web
    # build costs only the game's own build.
    command -v emcc >/dev/null && command -v chromium >/dev/null && deps_cached
    ;;
  test)
    [ -f "$SITE/index.html" ] || { install_packages; build_deps; build_game; make_site; }
    browser_test
    ;;
  *)
    log "unknown command: $1 (use: build, serve, test, present)"
    exit 2
    ;;
esac
