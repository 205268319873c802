#!/usr/bin/env bash
# Runs layer_check.sh over a small tree made in a temporary folder: the real layer table, one
# screen and one control that follow the rules, and the planted include a case names. The check
# must pass the tree without a plant and refuse each plant with the rule it breaks.
# Usage: layer_check_plants.sh <source dir> <case>
set -euo pipefail
source_root=${1:?source dir}
case_name=${2:?case}

# case: file to plant | include line | what the check says (empty: the tree passes)
declare -A plants=(
  [Clean]='|'
  [ScreenIncludesAControl]='app/ui/screens/recipe/recipe_extra.cpp|#include "ui/widgets/plain_label.h"|'
  [WidgetIncludesAScreen]='app/ui/widgets/plain_label_extra.cpp|#include "ui/screens/recipe/recipe_page.h"|ui/widgets may not include a screen or the shell'
  [WidgetIncludesTheShell]='app/ui/widgets/plain_label_extra.cpp|  #  include "ui/shell/shell_navigation.h"|ui/widgets may not include a screen or the shell'
  [UiIncludesSqlite]='app/ui/screens/recipe/recipe_extra.cpp|#include <sqlite3.h>|the widget layer includes SQL or HTTP headers'
  [UiIncludesNetworkReply]='app/ui/widgets/plain_label_extra.cpp|#include <QtNetwork/QNetworkReply>|the widget layer includes SQL or HTTP headers'
)
[ -n "${plants[$case_name]+set}" ] || { echo "no case $case_name"; exit 2; }
IFS='|' read -r file line expected <<<"${plants[$case_name]}"

work=$(mktemp -d /tmp/quillmere-layer-plants-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/ui/widgets" "$work/app/ui/screens/recipe" "$work/app/ui/shell"
cp "$source_root/app/layers.txt" "$work/app/"
printf '#pragma once\n#include <QLabel>\n' >"$work/app/ui/widgets/plain_label.h"
printf '#pragma once\n#include "ui/widgets/plain_label.h"\n' >"$work/app/ui/screens/recipe/recipe_page.h"
printf '#pragma once\n' >"$work/app/ui/shell/shell_navigation.h"
if [ -n "$file" ]; then
  printf '%s\n' "$line" >"$work/$file"
fi

status=0
output=$(bash "$source_root/tests/layer_check.sh" "$work" 2>&1) || status=$?
if [ -z "$expected" ]; then
  [ "$status" = 0 ] || { echo "the check refused a tree that follows the rules:"; echo "$output"; exit 1; }
  echo "$case_name: passes"
  exit 0
fi
if [ "$status" = 0 ]; then
  echo "the check passed the plant $file: $line"
  exit 1
fi
grep -qF "$expected" <<<"$output" || { echo "refused, but not for the planted include:"; echo "$output"; exit 1; }
grep -qF "$file" <<<"$output" || { echo "refused without naming $file:"; echo "$output"; exit 1; }
echo "$case_name: refused"
