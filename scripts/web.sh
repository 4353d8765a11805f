#!/usr/bin/env bash
# The web build: Debian's emscripten and chromium, the libraries the desktop build links
# (SDL2, SDL2_mixer, Bullet, SQLite, Dear ImGui) compiled to WebAssembly from Debian's own
# source packages, and the game built against them into build-web/.
#
# Sourced by ./play --web and ./run-tests after scripts/deps.sh. Nothing is downloaded but
# Debian packages (apt) and the browser test's npm packages (pinned in tests/app/web's lock file).
#
# The built library prefix is cached outside the clone, keyed by the versions of everything
# that goes into it, so a second run (or CI on the same machine) skips straight to the game:
#   ${XDG_CACHE_HOME:-~/.cache}/crust-courier/web/<key>/prefix
set -euo pipefail

CC_WEB_PACKAGES=(emscripten chromium node-acorn dpkg-dev tcl make)
# Raise this when the way the libraries are built changes, so stale prefixes are not reused.
CC_WEB_RECIPE=3
CC_WEB_SOURCES=(libsdl2 libsdl2-mixer bullet sqlite3 imgui)

cc_web_fail() {
  echo "web build: $*" >&2
  echo "The web toolchain could not be set up, so the web version cannot be built or tested." >&2
  exit 1
}

# Installs the Debian packages the web build needs and points emscripten at a private, writable
# copy of its cache (Debian's own is frozen and read-only).
cc_web_toolchain() {
  local pkgs=("${CC_WEB_PACKAGES[@]}")
  # A machine whose node came with its own npm (not Debian's) keeps it: the two conflict.
  command -v npm >/dev/null 2>&1 || pkgs+=(npm)
  cc_install_deps "${pkgs[@]}" || cc_web_fail "cannot install: ${pkgs[*]}"
  command -v emcc >/dev/null || cc_web_fail "emcc is missing after installing emscripten"
  command -v chromium >/dev/null || cc_web_fail "chromium is missing after installing it"
  CC_WEB_EMVER=$(dpkg-query -W -f='${Version}' emscripten)
  CC_WEB_CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/crust-courier/web"
  local em="$CC_WEB_CACHE_ROOT/emscripten-$CC_WEB_EMVER"
  if [ ! -f "$em/ready" ]; then
    echo "Copying emscripten's system library cache to $em"
    rm -rf "$em" && mkdir -p "$em"
    cp -a /usr/share/emscripten/cache "$em/cache"
    touch "$em/ready"
  fi
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$em/config"
  printf "\nCACHE = '%s'\n" "$em/cache" >>"$em/config"
  export EM_CONFIG="$em/config" EM_CACHE="$em/cache"
  # emscripten's JS tools find acorn through Debian's node module folder.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# A private apt set-up that can fetch source packages without touching the system's: its own
# source list (deb-src lines for the archive the machine already uses), state and cache.
cc_web_apt() {
  local dir="$1"
  mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial"
  local uris
  uris=$(grep -hs -E '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
           /etc/apt/sources.list.d/*.list 2>/dev/null | grep -o 'https\?://[^ ]*debian/\?' |
         grep -v security | sort -u | head -1) || true
  [ -n "$uris" ] || uris=http://deb.debian.org/debian
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uris $suite main" >"$dir/sources.list"
  CC_WEB_APT=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/none"
              -o "Dir::State=$dir/state" -o "Dir::Cache=$dir/cache" -o "Debug::NoLocking=1"
              -o "APT::Sandbox::User=root")
  apt-get -qq "${CC_WEB_APT[@]}" update || cc_web_fail "cannot read the Debian source index"
}

cc_web_source_version() {  # NAME: the version apt-get source would fetch
  apt-cache "${CC_WEB_APT[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1
}

# Builds (or finds in the cache) the prefix with the five libraries; sets CC_WEB_PREFIX.
cc_web_libs() {
  local apt="$CC_WEB_CACHE_ROOT/apt"
  cc_web_apt "$apt"
  local key="em$CC_WEB_EMVER-r$CC_WEB_RECIPE" v
  for p in "${CC_WEB_SOURCES[@]}"; do
    v=$(cc_web_source_version "$p")
    [ -n "$v" ] || cc_web_fail "no source package '$p' in the Debian archive"
    key+="-$p$v"
  done
  key=$(echo "$key" | tr -c 'A-Za-z0-9.+\n-' '_')
  local root="$CC_WEB_CACHE_ROOT/$key"
  CC_WEB_PREFIX="$root/prefix"
  [ -f "$root/ready" ] && return 0
  echo "Building the web libraries into $root (once; later runs reuse it)"
  rm -rf "$root" && mkdir -p "$root/src"
  (cd "$root/src" && apt-get -qq "${CC_WEB_APT[@]}" source "${CC_WEB_SOURCES[@]}" >"$root/fetch.log" 2>&1) ||
    cc_web_fail "apt-get source failed; see $root/fetch.log"
  local jobs=${CC_WEB_JOBS:-$(nproc)} log="$root/build.log"
  if ! bash "$(dirname "${BASH_SOURCE[0]}")/web-libs.sh" "$root/src" "$CC_WEB_PREFIX" "$jobs" >"$log" 2>&1; then
    tail -30 "$log" >&2
    cc_web_fail "building the libraries failed; see $log"
  fi
  touch "$root/ready"
}

# npm packages of the browser test, installed from the lock file only.
cc_web_node_modules() {
  (cd tests/app/web && { [ -d node_modules/puppeteer-core ] && npm ls --silent >/dev/null 2>&1; } ||
     npm ci --no-audit --no-fund --loglevel=error) || cc_web_fail "npm ci in tests/app/web failed"
}

# Configures and builds the game into build-web/ (the page, its .wasm and .data side by side).
cc_web_build() {
  cc_web_toolchain
  cc_web_libs
  local jobs=${CC_WEB_JOBS:-$(nproc)}
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCC_TESTS=OFF -DCC_BENCH=OFF \
    -DCC_WEB_PREFIX="$CC_WEB_PREFIX" >/dev/null || cc_web_fail "configuring build-web failed"
  cmake --build build-web -j "$jobs" || { echo "web build: the game did not compile" >&2; exit 1; }
}
