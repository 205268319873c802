#!/usr/bin/env bash
# Times our ingredient-line parsing, scaling and formatting against the npm package
# parse-ingredient under node, on the same generated lines in the same run, and prints the ratio.
# Usage: bench/compare_parse_ingredient.sh [path to quillmere_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bench/quillmere_bench}
[ -x "$bench" ] || { echo "build the benchmarks first: $bench is missing" >&2; exit 1; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 1; }

work=$(mktemp -d /tmp/quillmere-parse-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

npm install --prefix "$work" --no-audit --no-fund --silent parse-ingredient@3 >/dev/null

# Our side: writes the lines it benchmarks to lines.txt on the way.
QUILLMERE_INGREDIENT_LINES_FILE="$work/lines.txt" "$bench" \
  --benchmark_filter='BM_(ParseIngredientLines|ParseScaleFormatIngredientLines)$' \
  --benchmark_repetitions=5 \
  --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null

cat >"$work/theirs.js" <<'JS'
const fs = require('fs');
const path = require('path');
const { parseIngredient } = require(path.join(process.argv[2], 'node_modules', 'parse-ingredient'));
const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n').filter(l => l.length > 0);

// The same steps as ours: parse, double the amount, write amount, unit and name as one label.
function fmt(x) {
  const whole = Math.floor(x);
  const eighths = Math.round((x - whole) * 8);
  if (eighths === 0) return String(whole);
  if (eighths === 8) return String(whole + 1);
  return whole > 0 ? `${whole} ${eighths}/8` : `${eighths}/8`;
}
function scaledLabel(line) {
  const [ing] = parseIngredient(line);
  if (!ing) return '';
  const parts = [];
  if (ing.quantity !== null) parts.push(fmt(ing.quantity * 2));
  if (ing.unitOfMeasure) parts.push(ing.unitOfMeasure);
  parts.push(ing.description);
  return parts.join(' ');
}
function best(run) {
  let sink = 0;
  let fastest = Infinity;
  for (let rep = 0; rep < 6; ++rep) {
    const start = process.hrtime.bigint();
    for (const line of lines) sink += run(line).length;
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (rep > 0) fastest = Math.min(fastest, ms); // the first run warms the JIT
  }
  if (sink < 0) console.log(sink);
  return fastest;
}
const parseMs = best(line => parseIngredient(line));
const labelMs = best(scaledLabel);
console.log(JSON.stringify({ lines: lines.length, parseMs, labelMs }));
JS
theirs=$(node "$work/theirs.js" "$work" "$work/lines.txt")

node - "$work/ours.json" "$theirs" <<'JS'
const fs = require('fs');
const ours = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).benchmarks;
const theirs = JSON.parse(process.argv[3]);
// Best of the repetitions on both sides, so a busy machine hurts neither more than the other.
const best = name => Math.min(...ours
  .filter(x => x.run_name === name && x.run_type === 'iteration')
  .map(x => x.real_time)); // milliseconds per pass over all lines
const rows = [
  ['parse', best('BM_ParseIngredientLines'), theirs.parseMs],
  ['parse + scale + format', best('BM_ParseScaleFormatIngredientLines'), theirs.labelMs],
];
console.log(`${theirs.lines} lines`);
for (const [what, oursMs, theirsMs] of rows)
  console.log(`${what.padEnd(24)} ours ${oursMs.toFixed(1)} ms   parse-ingredient ${theirsMs.toFixed(1)} ms   ratio ${(theirsMs / oursMs).toFixed(2)}x`);
JS
