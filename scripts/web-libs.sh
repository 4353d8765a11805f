#!/usr/bin/env bash
# Compiles the game's libraries to WebAssembly from Debian's unpacked source packages.
#   scripts/web-libs.sh SRC_DIR PREFIX JOBS
# SRC_DIR holds what `apt-get source` unpacked (Debian's patches applied); PREFIX receives
# include/ and lib/ for the web build. Run by scripts/web.sh with emscripten's environment set.
set -euo pipefail
src="$1" prefix="$2" jobs="$3"
mkdir -p "$prefix/include" "$prefix/lib"
only() { find "$src" -maxdepth 1 -type d -name "$1" | head -1; }
flags="-O2"

echo "== SDL2"
sdl=$(only 'libsdl2-2*')
emcmake cmake -S "$sdl" -B "$src/b-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake --build "$src/b-sdl2" -j "$jobs"
cmake --install "$src/b-sdl2"

echo "== SDL2_mixer (synthesised sounds only: no codecs)"
mix=$(only 'libsdl2-mixer-2*')
emcmake cmake -S "$mix" -B "$src/b-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake --build "$src/b-mixer" -j "$jobs"
cmake --install "$src/b-mixer"

echo "== Bullet (collision, dynamics, linear maths)"
bullet=$(only 'bullet-3*')
emcmake cmake -S "$bullet" -B "$src/b-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF
cmake --build "$src/b-bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
mkdir -p "$prefix/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find "$src/b-bullet" -name 'libLinearMath.a' -o -name 'libBulletCollision.a' -o -name 'libBulletDynamics.a' |
  xargs -I{} cp {} "$prefix/lib/"

echo "== SQLite (the amalgamation is generated on the host, then compiled to WebAssembly)"
sqlite=$(only 'sqlite3-3*')
mkdir -p "$src/b-sqlite"
(cd "$src/b-sqlite" && CC=cc "$sqlite/configure" --disable-tcl --disable-readline >/dev/null && make -j "$jobs" sqlite3.c)
# The browser has no shared memory files, so the database keeps a rollback journal there; no
# threads and no extension loading either.
emcc $flags -c "$src/b-sqlite/sqlite3.c" -o "$src/b-sqlite/sqlite3.o" -DSQLITE_OMIT_WAL \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
emar rcs "$prefix/lib/libsqlite3.a" "$src/b-sqlite/sqlite3.o"
cp "$src/b-sqlite/sqlite3.h" "$src/b-sqlite/sqlite3ext.h" "$prefix/include/"

echo "== Dear ImGui (core and its SDL2 and OpenGL 3 backends)"
imgui=$(only 'imgui-1*')
mkdir -p "$src/b-imgui" "$prefix/include/imgui/backends"
objs=() pids=()
for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
  o="$src/b-imgui/$(basename "$f").o"
  em++ $flags -std=c++17 -c "$imgui/$f.cpp" -o "$o" -I"$imgui" -I"$prefix/include/SDL2" -sUSE_SDL=0 \
    -DIMGUI_IMPL_OPENGL_ES3 &
  objs+=("$o") pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
cp "$imgui"/*.h "$prefix/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
echo "== done"
