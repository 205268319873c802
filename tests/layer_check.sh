#!/usr/bin/env bash
# Checks every #include under app/ against the layer table in app/layers.txt: a layer includes
# its own folder and what it builds on (and what those build on), never a layer above or beside
# it; only the widget layers include Qt Widgets; and the widget layers never include the SQLite
# or network reply headers: screens go through DAOs, services and providers. Inside app/ui the
# shared controls (ui/widgets) stand below the screens and the shell and include neither.
# Only the HTTP facade makes a network access manager: every outside request passes its guard.
# Usage: layer_check.sh <source dir> [<Qt header folder>]
set -u
root=${1:?source dir}
qt_headers=${2:-}
table="$root/app/layers.txt"
widget_modules='QtWidgets|QtSvgWidgets|QtPrintSupport|QtOpenGLWidgets|QtPdfWidgets'

declare -A sees=() widgets=()
layers=()
failed=0
fail() {
  echo "$1"
  failed=1
}

while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^([a-z0-9_]+):(.*)$ ]] || continue
  layer=${BASH_REMATCH[1]}
  seen=" $layer "
  widgets[$layer]=0
  for word in ${BASH_REMATCH[2]}; do
    if [ "$word" = "+widgets" ]; then
      widgets[$layer]=1
    elif [ -z "${sees[$word]-}" ]; then
      fail "$table: $layer builds on $word, which is not listed above it"
    else
      seen+="${sees[$word]} "
    fi
  done
  sees[$layer]=$seen
  layers+=("$layer")
done <"$table"

for folder in "$root"/app/*/; do
  folder=$(basename "$folder")
  [ -n "${sees[$folder]-}" ] || fail "app/$folder is not in $table"
done

# Bare Qt Widgets headers (<QLabel>) as well as <QtWidgets/QLabel>.
widget_headers=""
if [ -n "$qt_headers" ]; then
  widget_headers=$(for module in ${widget_modules//|/ }; do
    [ -d "$qt_headers/$module" ] && ls "$qt_headers/$module"
  done | grep -E '^Q[A-Za-z0-9]+$' | sort -u | paste -sd'|')
fi

for layer in "${layers[@]}"; do
  dir="$root/app/$layer"
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    [[ $hit =~ \#[[:space:]]*include[[:space:]]*\"([a-z0-9_]+)/ ]] || continue
    target=${BASH_REMATCH[1]}
    [ -d "$root/app/$target" ] || continue # a generated or outside header, not a layer
    [[ ${sees[$layer]} == *" $target "* ]] || fail "$layer may not include $target/: ${hit#"$root/"}"
  done < <(grep -rnE '^\s*#\s*include\s*"[a-z0-9_]+/' "$dir")
  while IFS= read -r hit; do
    fail "$layer reaches out of its folder: ${hit#"$root/"}"
  done < <(grep -rnE '^\s*#\s*include\s*"\.\./' "$dir")

  if [ "${widgets[$layer]}" = 1 ]; then
    while IFS= read -r hit; do
      fail "the widget layer includes SQL or HTTP headers: ${hit#"$root/"}"
    done < <(grep -rnE '#\s*include\s*[<"](sqlite3\.h|QNetworkReply|QtNetwork/QNetworkReply)[>"]' "$dir")
  else
    pattern="<($widget_modules)/"
    [ -n "$widget_headers" ] && pattern+="|<($widget_headers)>"
    while IFS= read -r hit; do
      fail "$layer is not a widget layer but includes Qt Widgets: ${hit#"$root/"}"
    done < <(grep -rnE "^\s*#\s*include\s*($pattern)" "$dir")
  fi
done

# A control that opened a screen or reached the shell would drag them into every screen using it:
# the caller hands it what to do instead.
if [ -d "$root/app/ui/widgets" ]; then
  while IFS= read -r hit; do
    fail "ui/widgets may not include a screen or the shell: ${hit#"$root/"}"
  done < <(grep -rnE '^\s*#\s*include\s*"ui/(screens|shell)/' "$root/app/ui/widgets")
fi

if [ "$failed" != 0 ]; then
  exit 1
fi
managers=$(grep -rnE 'QNetworkAccessManager' "$root/app" "$root/host" 2>/dev/null |
  grep -v "^$root/app/services/net/")
if [ -n "$managers" ]; then
  echo "Only app/services/net may make a QNetworkAccessManager:"
  echo "$managers"
  exit 1
fi
echo "layer rules hold"
