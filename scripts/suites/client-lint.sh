#!/usr/bin/env bash
# Lints the front end (tessil-client/eslint.config.js). Each file counts as one test, failed
# when it has an error or a warning. $1 receives "<passed> <failed>".
set -uo pipefail
counts=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root/tessil-client"
echo "0 0" >"$counts"
report="$(mktemp)"
trap 'rm -f "$report"' EXIT

npx eslint . --max-warnings 0 -f stylish
rc=$?
npx eslint . -f json -o "$report" >/dev/null 2>&1
node -e '
  const files = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const failed = files.filter((f) => f.errorCount + f.warningCount > 0).length;
  console.log(`${files.length - failed} ${failed}`);
' "$report" >"$counts" || { echo "0 1" >"$counts"; exit 1; }
exit "$rc"
