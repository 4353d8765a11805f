#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format; with --fix, rewrites them to it.
#   scripts/check-format.sh [--fix] [FILE...]     (default: every tracked .h and .cpp)
# Exits 1 and lists the files that differ when a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
cc_install_deps clang-format

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
[ ${#files[@]} -eq 0 ] && exit 0

if [ $fix -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i --style=file
  exit 0
fi

bad=()
for f in "${files[@]}"; do
  clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "These files do not follow .clang-format (scripts/check-format.sh --fix rewrites them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
