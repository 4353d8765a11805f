#!/usr/bin/env bash
# Fails when a source file includes a header that runs against the layering written in
# scripts/layers.txt, or when a source folder has no layer there.
#   scripts/check-layers.sh [ROOT [LAYERS]]    (defaults: this repository, its layers.txt)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
layers=${2:-$root/scripts/layers.txt}
[ -f "$layers" ] || { echo "check-layers: no layer table at $layers" >&2; exit 2; }

# Folders that hold no layered code.
exempt=" tests bench data docs scripts cmake "
known=$(awk '!/^[[:space:]]*(#|$)/ { print $2 }' "$layers")
status=0

# Every folder with sources needs a layer of its own, at any depth, or nothing would check it.
while IFS= read -r dir; do
  rel=${dir#"$root"/}
  case " $exempt " in *" ${rel%%/*} "*) continue ;; esac
  case "$rel" in build* | .* | */node_modules | */node_modules/*) continue ;; esac
  if ! grep -qxF "$rel" <<<"$known"; then
    if find "$dir" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' | grep -q .; then
      echo "$rel/: this folder has no layer in scripts/layers.txt" >&2
      status=1
    fi
  fi
done < <(find "$root" -mindepth 1 -type d -not -path '*/.*' -not -path '*/node_modules*' | sort)

files=()
for f in $known; do
  [ -d "$root/$f" ] && while IFS= read -r x; do files+=("$x"); done \
    < <(find "$root/$f" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done
[ ${#files[@]} -eq 0 ] && exit $status

# grep prints FILE:LINE:TEXT; awk maps the file and the included path to their folders (the
# longest listed prefix) and compares layers. A path that starts with ./ or ../ is taken from the
# including file's folder, so it cannot climb past the check.
{ grep -nH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}" || true; } | awk -v root="$root/" -v table="$layers" '
  BEGIN {
    while ((getline line < table) > 0) {
      if (line ~ /^[[:space:]]*(#|$)/) continue
      split(line, f, /[[:space:]]+/); layer[f[2]] = f[1] + 0
    }
  }
  # Joins a ./ or ../ include to the folder of the including file and folds the dots away; a path
  # that climbs out of the tree keeps its leading ../ and so matches no folder.
  function resolve(dir, inc,   parts, n, i, out, m) {
    if (inc !~ /^\.\.?\//) return inc
    n = split(dir "/" inc, parts, "/"); m = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && m > 0 && out[m] != "..") { m--; continue }
      out[++m] = parts[i]
    }
    inc = out[1]
    for (i = 2; i <= m; i++) inc = inc "/" out[i]
    return inc
  }
  function folder(path,   best, d) {
    best = ""
    for (d in layer) if (index(path, d "/") == 1 && length(d) > length(best)) best = d
    return best
  }
  {
    file = $0; sub(/:[0-9]+:.*/, "", file)
    rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
    inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    rel = substr(file, length(root) + 1)
    dir = rel; sub(/\/[^\/]*$/, "", dir)
    inc = resolve(dir, inc)
    from = folder(rel); to = folder(inc)
    if (to == "" || to == from) next
    if (layer[to] >= layer[from]) {
      printf "%s:%s: includes \"%s\": %s (layer %d) may not include %s (layer %d)\n", rel, lineno, inc, from, layer[from], to, layer[to] > "/dev/stderr"
      bad = 1
    }
  }
  END { exit bad }' || status=1

if [ $status -ne 0 ]; then
  echo "check-layers: includes run against the layering in scripts/layers.txt" >&2
fi
exit $status
