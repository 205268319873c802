#!/usr/bin/env bash
# Instruction counts of benchmarks under callgrind, per iteration of each one's timed loop, for
# the benchmarks that mark their loop with a CallgrindSection. Wall times on a shared machine
# swing too much to compare a layer with its floor; instruction counts do not.
#   bench/callgrind_counts.sh [build dir] [benchmark filter]
# e.g. bench/callgrind_counts.sh build 'GetRecipe|InsertRecipes'
set -euo pipefail

build="${1:-build}"
filter="${2:-GetRecipe|InsertRecipes}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.out" \
  "$build/bench/quillmere_bench" --benchmark_filter="$filter" >&2

# Every run of a loop dumps once; Google Benchmark's last run of a benchmark is the one it
# reports, so the last dump of each label wins.
for f in $(ls "$out"/cg.out.* 2>/dev/null | sort -t. -k3 -n); do
  desc=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  total=$(sed -n 's/^totals: //p' "$f" | head -1)
  [ -n "$desc" ] && [ -n "$total" ] && printf '%s\t%s\n' "$desc" "$total"
done | awk -F'\t' '
  { split($1, parts, " iterations="); label = parts[1]; iters = parts[2];
    if (!(label in seen)) order[n++] = label; seen[label] = 1; it[label] = iters; tot[label] = $2 }
  END { printf "%-32s %12s %16s %16s\n", "benchmark", "iterations", "instructions", "per iteration";
        for (i = 0; i < n; i++) { l = order[i];
          printf "%-32s %12d %16.0f %16.0f\n", l, it[l], tot[l], it[l] ? tot[l] / it[l] : 0 } }'
