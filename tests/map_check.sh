#!/usr/bin/env bash
# Keeps docs/architecture.md a map that holds: its layer table says what app/layers.txt says, and
# every path it names in backticks exists in the tree.
# Usage: map_check.sh <source dir>
set -u
root=${1:?source dir}
doc="$root/docs/architecture.md"
table="$root/app/layers.txt"
failed=0
fail() {
  echo "$1"
  failed=1
}

declare -A wanted=()
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^([a-z0-9_]+):(.*)$ ]] || continue
  words=$(printf '%s\n' ${BASH_REMATCH[2]} | grep -v '^+' | sort | paste -sd' ')
  wanted[${BASH_REMATCH[1]}]=$words
done <"$table"

declare -A shown=()
while IFS='|' read -r _ layer _ builds_on _; do
  layer=$(echo "$layer" | tr -d ' ')
  [ -n "${wanted[$layer]+x}" ] || continue
  words=$(echo "$builds_on" | tr ',' ' ' | tr -s ' ' '\n' | grep -vE '^(nothing)?$' | sort | paste -sd' ')
  shown[$layer]=1
  [ "$words" = "${wanted[$layer]}" ] ||
    fail "$doc: $layer builds on \"$words\" in the map but \"${wanted[$layer]}\" in app/layers.txt"
done < <(grep -E '^\| [a-z0-9_]+ \| app/' "$doc")
for layer in "${!wanted[@]}"; do
  [ -n "${shown[$layer]-}" ] || fail "$doc: the layer table has no row for $layer"
done

# Paths are named from the checkout's root; a wildcard part (<area>) stands for any folder.
while IFS= read -r path; do
  pattern=$(echo "$path" | sed -E 's/<[a-z_]+>/*/g')
  # shellcheck disable=SC2086
  compgen -G "$root/$pattern" >/dev/null || fail "$doc names $path, which does not exist"
done < <(grep -oE '`(app|tests|tools|bench|scripts|cmake|assets|docs)/[A-Za-z0-9_./<>*-]*`' "$doc" |
  tr -d '`' | sort -u)

[ "$failed" = 0 ] || exit 1
echo "the map matches the tree"
