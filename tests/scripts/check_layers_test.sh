#!/usr/bin/env bash
# Runs the layering checker on small fixture trees: one file with one include per case, and
# whether the checker must accept it.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/layers.txt" <<'TABLE'
0 platform/core
1 platform/ui
1 platform/store
10 game
11 feature
11 other
20 scenes
TABLE

failures=0
# from-file | include line | expected (ok or fail) | why
while IFS='|' read -r from include expected why; do
  [ -z "$from" ] && continue
  tree="$work/tree"
  rm -rf "$tree"
  for d in platform/core platform/ui platform/store game feature other scenes; do mkdir -p "$tree/$d"; done
  printf '%s\n' "$include" >"$tree/$from"
  if "$check" "$tree" "$work/layers.txt" >"$work/out" 2>&1; then got=ok; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $why: $from with '$include' gave $got, expected $expected"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
done <<'CASES'
game/A.cpp|#include "platform/core/Engine.h"|ok|a game folder uses the platform
feature/A.cpp|#include "feature/B.h"|ok|a folder includes its own headers
scenes/A.cpp|#include "feature/B.h"|ok|scenes sit above the features
platform/ui/A.h|#include "platform/core/Object.h"|ok|the platform builds on its own core
game/A.cpp|#include <vector>|ok|system headers are not ours to check
game/A.cpp|#include "glm/glm.hpp"|ok|a path outside the table is a library's
platform/core/A.h|#include "game/Keys.h"|fail|the platform never includes game code
game/A.cpp|#include "feature/B.h"|fail|a folder never includes a higher one
feature/A.cpp|#include "other/B.h"|fail|folders on one layer know nothing of each other
platform/ui/A.cpp|#include "platform/store/Prefs.h"|fail|platform folders on one layer are apart too
game/A.cpp|  #  include "scenes/Main.h"|fail|spacing inside the directive changes nothing
game/A.cpp|#include "./B.h"|ok|a ./ path stays in its own folder
scenes/A.cpp|#include "../feature/B.h"|ok|a ../ path that lands lower is fine
game/A.cpp|#include "../scenes/Main.h"|fail|a ../ path is checked where it lands
platform/ui/A.cpp|#include "../store/Prefs.h"|fail|a ../ path between platform folders too
platform/ui/A.cpp|#include "./../../game/Keys.h"|fail|dots in any mix are folded before the check
CASES

# A source folder the table does not name is reported, since nothing would check it: at the
# top, and deeper than two levels.
for unlisted in newthing platform/ui/deep; do
  rm -rf "$work/tree" && mkdir -p "$work/tree/$unlisted" && echo '' >"$work/tree/$unlisted/A.cpp"
  if "$check" "$work/tree" "$work/layers.txt" >"$work/out" 2>&1; then
    echo "FAILED: $unlisted/ has sources and no layer, and was accepted"
    failures=$((failures + 1))
  elif ! grep -qF "$unlisted/: this folder has no layer" "$work/out"; then
    echo "FAILED: the unlisted folder $unlisted/ was not named:"; cat "$work/out"
    failures=$((failures + 1))
  fi
done

# The message names the file, the line and both layers.
mkdir -p "$work/tree/game" && printf '\n#include "scenes/Main.h"\n' >"$work/tree/game/A.cpp"
rm -rf "$work/tree/newthing"
"$check" "$work/tree" "$work/layers.txt" >"$work/out" 2>&1
if ! grep -qF 'game/A.cpp:2: includes "scenes/Main.h": game (layer 10) may not include scenes (layer 20)' "$work/out"; then
  echo "FAILED: the message does not say where and why:"; cat "$work/out"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "all layering cases passed"
exit $((failures > 0))
