#!/usr/bin/env bash
# Lints the front end (tessil-client/eslint.config.js). Each file counts as one test, failed
# when it has an error or a warning. $1 receives "<passed> <failed>".
set -uo pipefail
source "$(dirname "$0")/../lib/common.sh"

run_client_check "$1" '
  const files = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const failed = files.filter((f) => f.errorCount + f.warningCount > 0);
  for (const file of failed)
    for (const m of file.messages)
      console.error(`${file.filePath}:${m.line}:${m.column} ${m.severity === 2 ? "error" : "warning"} ${m.message} (${m.ruleId})`);
  console.log(`${files.length - failed.length} ${failed.length}`);
' npx eslint . --max-warnings 0 -f json
