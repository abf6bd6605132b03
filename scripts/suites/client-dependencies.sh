#!/usr/bin/env bash
# Checks the front end's import rules (tessil-client/.dependency-cruiser.cjs): no runtime
# import cycle, one-way layers. Each rule counts as one test. $1 receives "<passed> <failed>".
set -uo pipefail
counts=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root/tessil-client"
echo "0 0" >"$counts"
report="$(mktemp)"
trap 'rm -f "$report"' EXIT

npx depcruise src --config .dependency-cruiser.cjs --output-type err-long
rc=$?
npx depcruise src --config .dependency-cruiser.cjs --output-type json >"$report" 2>/dev/null
node -e '
  const rules = require(require("path").resolve(".dependency-cruiser.cjs")).forbidden.map((rule) => rule.name);
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const broken = new Set(report.summary.violations.map((v) => v.rule.name));
  console.log(`${rules.filter((r) => !broken.has(r)).length} ${rules.filter((r) => broken.has(r)).length}`);
' "$report" >"$counts" || { echo "0 1" >"$counts"; exit 1; }
exit "$rc"
