#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
# Sourced by ./play and ./run-tests; safe to run again (it only installs what is absent).
set -euo pipefail

CC_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libgl-dev libbullet-dev libimgui-dev libglm-dev libsqlite3-dev
  nlohmann-json3-dev libcli11-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

cc_missing_packages() {
  local missing=()
  for p in "${CC_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

cc_install_deps() {
  local missing
  missing=$(cc_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These Debian packages are needed and I cannot install them without root:" >&2
      echo "  apt-get install -y $missing" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}
