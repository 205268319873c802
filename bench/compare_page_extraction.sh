#!/usr/bin/env bash
# Runs the C++ page extraction benchmark and python3-recipe-scrapers on the same fixture pages
# in one go and prints the speed ratio. Needs a built tree (build/) and
# `apt-get install python3-recipe-scrapers`.
set -euo pipefail
cd "$(dirname "$0")/.."
pages="$(cd .. && pwd)/shared/fixtures/web-pages"
ours=$(build/bench/quillmere_bench --benchmark_filter=BM_ExtractFixturePages \
  --benchmark_format=json | /usr/bin/python3 -c '
import json, sys
b = [x for x in json.load(sys.stdin)["benchmarks"] if x["name"].startswith("BM_ExtractFixturePages")][0]
print(b["pages/s"], b["bytes_per_second"])')
read -r our_pages our_bytes <<<"$ours"
theirs=$(/usr/bin/python3 bench/recipe_scrapers_fixture_pages.py "$pages" 3)
echo "quillmere:       $(printf '%.1f' "$our_pages") pages/s, $(/usr/bin/python3 -c "print(f'{$our_bytes/1e6:.2f}')") MB/s"
echo "$theirs"
their_pages=$(echo "$theirs" | sed -E 's/.* ([0-9.]+) pages\/s.*/\1/')
/usr/bin/python3 -c "print(f'ratio (ours / recipe-scrapers): {$our_pages / $their_pages:.1f}x')"
