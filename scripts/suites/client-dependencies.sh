#!/usr/bin/env bash
# Checks the front end's import rules (tessil-client/.dependency-cruiser.cjs): no runtime
# import cycle, one-way layers. Each rule counts as one test. $1 receives "<passed> <failed>".
set -uo pipefail
source "$(dirname "$0")/../lib/common.sh"

run_client_check "$1" '
  const rules = require(require("path").resolve(".dependency-cruiser.cjs")).forbidden.map((rule) => rule.name);
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const violations = report.summary.violations;
  for (const v of violations)
    console.error(`${v.rule.severity} ${v.rule.name}: ${v.from} -> ${v.to}${v.cycle ? ` (cycle: ${v.cycle.map((c) => c.name ?? c).join(" -> ")})` : ""}`);
  const broken = new Set(violations.map((v) => v.rule.name));
  console.log(`${rules.filter((r) => !broken.has(r)).length} ${rules.filter((r) => broken.has(r)).length}`);
' npx depcruise src --config .dependency-cruiser.cjs --output-type json
