#!/usr/bin/env bash
# A changed message builds once, then the build is up to date. Copies the parts of the tree the
# app's library needs into a temporary folder, builds the catalogue and a layer that includes it,
# changes one German text, and checks that the next build recompiles only that language and the
# build after it has nothing to do; then touches the schema and checks that its generators rewrite
# nothing.
# Usage: no_op_rebuild.sh <source dir>
set -euo pipefail
source_root=${1:?source dir}
work=$(mktemp -d /tmp/quillmere-no-op-rebuild-XXXXXX)
trap 'rm -rf "$work"' EXIT
copy="$work/main"
mkdir -p "$copy"
for item in app assets cmake host tools CMakeLists.txt CMakePresets.json; do
  cp -r "$source_root/$item" "$copy/"
done
cd "$copy"
# Relative to the copy, the compiler cache meets what the main build stored.
export CCACHE_BASEDIR="$copy" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
targets=(app_l10n app_router)
cmake --preset default -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCH=OFF >"$work/configure.log"
ninja -C build "${targets[@]}" >"$work/first.log"

sed -i 's/^@copy = "Kopieren"$/@copy = "Kopiere"/' app/l10n/data/de.msg
grep -q '^@copy = "Kopiere"$' app/l10n/data/de.msg || { echo "the German text to change is gone"; exit 1; }
ninja -C build "${targets[@]}" >"$work/second.log"
compiled=$(grep -c 'Building CXX object' "$work/second.log" || true)
if ! grep -q 'app_localizations_de.cpp.o' "$work/second.log"; then
  echo "the changed language was not recompiled:"; cat "$work/second.log"; exit 1
fi
if [ "$compiled" -ne 1 ]; then
  echo "one German text recompiled $compiled objects, not just its language:"
  grep 'Building CXX object' "$work/second.log"
  exit 1
fi
# Not a dry run: the check of globbed folders runs on every build, and a dry run cannot tell
# that it found nothing new.
ninja -C build "${targets[@]}" >"$work/third.log"
if grep -qE 'Building|Linking|Generating|Automatic MOC|Re-running CMake' "$work/third.log"; then
  echo "the build after the change still had work to do:"; cat "$work/third.log"; exit 1
fi

# The schema's generators run again when the column list is touched, and rewrite no file whose
# text came out the same: the row types and the sync wire rows are included all over the app.
generated=(build/generated/database/database/schema_rows.h build/generated/database/database/schema_rows.cpp
  build/generated/services/services/sync/sync_wire_rows.h build/generated/services/services/sync/sync_wire_rows.cpp)
schema_targets=(quillmere_schema_generated quillmere_wire_generated)
ninja -C build "${schema_targets[@]}" >"$work/schema_first.log"
before=$(stat -c %Y "${generated[@]}")
# File times have whole seconds here: a rewrite must land in a later one.
sleep 1
touch tools/schema_gen/schema.py
ninja -C build "${schema_targets[@]}" >"$work/schema_second.log"
if ! grep -q 'Generating sync wire rows' "$work/schema_second.log"; then
  echo "a touched column list did not run the generators:"; cat "$work/schema_second.log"; exit 1
fi
if [ "$(stat -c %Y "${generated[@]}")" != "$before" ]; then
  echo "an unchanged column list rewrote generated files:"; ls -l --time-style=full-iso "${generated[@]}"; exit 1
fi
echo "one German text: 1 object recompiled, then nothing to do; an unchanged schema rewrote nothing"
