#!/usr/bin/env bash
# Builds Kosmar for a web browser into build/web: the page, its .js and .wasm, and the packs.
#
# The compiler is Debian's emscripten. The libraries the game links (SDL2, SDL2_image,
# SDL2_mixer, zlib, libzip, OpenSSL's libcrypto for the packs' lock) are built for the browser
# from Debian's own source packages, fetched with apt-get source through a source list of this
# script's own, so the machine's apt setup is untouched; emscripten's "ports" would download at
# build time and are never used. The built libraries are kept in build/web-deps, so a second
# build only rebuilds the game. The packs are made by a native build of the asset generator
# (build/web-packs): they are the same files the desktop game reads.
#
# Usage: bash scripts/build-web.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$ROOT/build/web-deps"
OUT="$ROOT/build/web"
JOBS="${JOBS:-5}"

# Debian's emscripten finds its JavaScript helpers (acorn) in Debian's node module folder; a
# Node.js from elsewhere does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

install_tools() {
  local packages=(emscripten cmake ninja-build make pkg-config dpkg-dev python3 gzip)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# apt-get with a source list, package lists and cache of its own under build/web-deps/apt.
APT="$DEPS/apt"
apt_own() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" "$@"
}

prepare_sources() {
  mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial" "$DEPS/src"
  cat >"$APT/sources.list.d/kosmar-web-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  if [ ! -f "$APT/updated" ]; then
    apt_own update
    touch "$APT/updated"
  fi
}

# Unpacks Debian's source package $1 under build/web-deps/src and prints its folder.
fetch_source() {
  local package="$1"
  local found
  found="$(find "$DEPS/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  if [ -z "$found" ]; then
    prepare_sources >&2
    (cd "$DEPS/src" && apt_own source "$package" >&2)
    found="$(find "$DEPS/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  fi
  [ -n "$found" ] || { echo "build-web: no source of $package" >&2; exit 1; }
  echo "$found"
}

PREFIX="$DEPS/prefix"
CMAKE_DEPS=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)

# Runs the build of library $1 (a function) once: a stamp in the prefix marks it done.
build_once() {
  local name="$1"
  [ -f "$PREFIX/.built-$name" ] && return 0
  echo "build-web: building $name for the browser"
  "build_$name"
  touch "$PREFIX/.built-$name"
}

build_zlib() {
  local src
  src="$(fetch_source zlib)"
  # Its CMake file fails on Debian's tarball; the configure script builds the static library.
  (cd "$src" && make distclean >/dev/null 2>&1 || true)
  (cd "$src" && emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j"$JOBS" &&
    emmake make install)
}

build_sdl2() {
  local src
  src="$(fetch_source libsdl2)"
  emcmake cmake -S "$src" -B "$DEPS/work/sdl2" "${CMAKE_DEPS[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF
  cmake --build "$DEPS/work/sdl2" -j"$JOBS"
  cmake --install "$DEPS/work/sdl2"
}

build_sdl2_image() {
  local src
  src="$(fetch_source libsdl2-image)"
  # PNG through the built-in decoder: no libpng to build.
  emcmake cmake -S "$src" -B "$DEPS/work/sdl2_image" "${CMAKE_DEPS[@]}" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF
  cmake --build "$DEPS/work/sdl2_image" -j"$JOBS"
  cmake --install "$DEPS/work/sdl2_image"
}

build_sdl2_mixer() {
  local src
  src="$(fetch_source libsdl2-mixer)"
  # MP3 through the built-in decoder; every format needing another library is off.
  emcmake cmake -S "$src" -B "$DEPS/work/sdl2_mixer" "${CMAKE_DEPS[@]}" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_MINIMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVPACK=OFF
  cmake --build "$DEPS/work/sdl2_mixer" -j"$JOBS"
  cmake --install "$DEPS/work/sdl2_mixer"
}

build_libzip() {
  local src
  src="$(fetch_source libzip)"
  # The packs' AES layer is unlocked by the engine itself: libzip needs no cipher of its own.
  # Its size check of off_t fails under emscripten, where it is 8 bytes.
  emcmake cmake -S "$src" -B "$DEPS/work/libzip" "${CMAKE_DEPS[@]}" -DSIZEOF_OFF_T=8 \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  cmake --build "$DEPS/work/libzip" -j"$JOBS"
  cmake --install "$DEPS/work/libzip"
}

build_libcrypto() {
  local src
  src="$(fetch_source openssl)"
  # Only libcrypto, which the packs' lock calls: a plain 32-bit C build with no assembly,
  # threads, sockets, engines or loadable modules, none of which a page has.
  (cd "$src" && make distclean >/dev/null 2>&1 || true)
  (cd "$src" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads \
    no-shared no-dso no-engine no-sock no-ui-console no-tests no-afalgeng no-async \
    no-secure-memory --prefix="$PREFIX" --libdir=lib &&
    emmake make -j"$JOBS" build_generated && emmake make -j"$JOBS" libcrypto.a &&
    emmake make install_dev)
}

# SDL2_image's and SDL2_mixer's CMake builds install no pkg-config file; the game finds every
# library through one.
write_pc_files() {
  local name
  for name in SDL2_image SDL2_mixer; do
    cat >"$PREFIX/lib/pkgconfig/$name.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name built for the browser by scripts/build-web.sh
Version: 2
Requires: sdl2
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
EOF
  done
}

# The packs: the desktop's, made by the asset generator in a native build of its own.
build_packs() {
  bash "$ROOT/scripts/install-deps.sh"
  cmake -S "$ROOT" -B "$ROOT/build/web-packs" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
  cmake --build "$ROOT/build/web-packs" --target packs
}

build_game() {
  # SDL2's headers go first: emscripten puts its own SDL 1 headers among the system ones.
  PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" emcmake cmake -S "$ROOT" -B "$ROOT/build/web-game" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DOPENSSL_ROOT_DIR="$PREFIX" \
    -DOPENSSL_USE_STATIC_LIBS=ON -DCMAKE_CXX_FLAGS="-I$PREFIX/include/SDL2" >/dev/null
  PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" cmake --build "$ROOT/build/web-game" -j"$JOBS" \
    --target kosmar
}

# The static folder a web server serves: the page, the game, the packs.
lay_out_page() {
  mkdir -p "$OUT"
  cp "$ROOT/web/index.html" "$ROOT/web/page.js" "$OUT/"
  cp "$ROOT/build/web-game/bin/kosmar.js" "$ROOT/build/web-game/bin/kosmar.wasm" "$OUT/"
  cp "$ROOT/build/web-packs/bin/Graphics.paq" "$ROOT/build/web-packs/bin/Sound.paq" "$OUT/"
  cp "$ROOT/build/web-packs/bin/kosmar-64.png" "$OUT/icon.png"
}

install_tools
mkdir -p "$PREFIX" "$DEPS/work"
build_once zlib
build_once sdl2
build_once sdl2_image
build_once sdl2_mixer
build_once libzip
build_once libcrypto
write_pc_files
build_packs
build_game
lay_out_page
echo "build-web: the page is in $OUT; bash scripts/serve-web.sh serves it"
