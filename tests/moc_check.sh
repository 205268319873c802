#!/usr/bin/env bash
# Each header of app/ that moc reads has its moc output compiled inside its own .cpp (an include of
# "moc_<name>.cpp" at the end). Otherwise automoc gathers it into the layer's single
# mocs_compilation unit, which every change to any such header recompiles whole.
set -euo pipefail
root=${1:?source folder}
status=0
while IFS= read -r header; do
  base=$(basename "${header%.h}")
  source="${header%.h}.cpp"
  if [ ! -f "$source" ]; then
    echo "$header: moc reads it, but it has no $base.cpp to compile its moc output in"
    status=1
  elif ! grep -q "^#include \"moc_$base.cpp\"" "$source"; then
    echo "$source: add #include \"moc_$base.cpp\" at its end"
    status=1
  fi
done < <(grep -rlE '^\s*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b' "$root/app" --include='*.h' | sort)
exit $status
