# Helpers shared by the project's scripts.

# Points HOME and every XDG_* variable at folders under $1.
isolate_home() {
  local base=$1
  rm -rf "$base"; mkdir -p "$base"
  export HOME="$base/home"
  export XDG_DATA_HOME="$base/data" XDG_CONFIG_HOME="$base/config" XDG_CACHE_HOME="$base/cache"
  export XDG_STATE_HOME="$base/state" XDG_RUNTIME_DIR="$base/runtime"
  export XDG_DATA_DIRS="/usr/local/share:/usr/share" XDG_CONFIG_DIRS="/etc/xdg"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# "<passed> <failed>" from a ctest log and $2, the folder where ctest's GoogleTest programs
# leave their reports (one "<test name>.xml" per ctest test that runs a GoogleTest program or a
# shard of one). A test with a report counts as the GoogleTest tests in it, one without as one
# test; a test that ctest saw fail while its report shows no failure (a crash after the last
# test, or a leak found at exit) counts one more failure, and so does one that left no report.
ctest_counts() {
  local log=$1 reports=${2:-}
  local passed=0 failed=0 name outcome report tests failures errors disabled
  while read -r name outcome; do
    report="$reports/$name.xml"
    if [ -n "$reports" ] && [ -s "$report" ]; then
      read -r tests failures errors disabled < <(gtest_report_totals "$report")
      passed=$((passed + tests - failures - errors - disabled))
      failed=$((failed + failures + errors))
      if [ "$outcome" = failed ] && [ $((failures + errors)) -eq 0 ]; then failed=$((failed + 1)); fi
    elif [ "$outcome" = passed ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  done < <(LC_ALL=C sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: ([^ ]+) .*/\1 &/p' "$log" |
             LC_ALL=C awk '{ print $1, (index($0, " Passed ") || index($0, "***Skipped ") ? "passed" : "failed") }')
  echo "$passed $failed"
}

# "<tests> <failures> <errors> <disabled>" from the totals of a GoogleTest XML report.
gtest_report_totals() {
  local root attribute
  root=$(grep -m1 -o '<testsuites [^>]*>' "$1")
  for attribute in tests failures errors disabled; do
    grep -o " $attribute=\"[0-9]*\"" <<<"$root" | grep -o '[0-9]\+' || echo 0
  done | paste -sd' '
}

# "<passed> <failed>" from a vitest JSON report.
json_counts() {
  [ -s "$1" ] || { echo "0 0"; return; }
  node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    console.log(`${r.numPassedTests} ${r.numFailedTests}`)' "$1" 2>/dev/null || echo "0 0"
}

# The front end's production build (tessil-client/dist), which the host embeds: CMake's
# TESSIL_FRONTEND_DIR names it and configuring the host fails while it is missing.
build_frontend() {
  (cd tessil-client && npm run --silent build >/dev/null)
}

# Runs a front-end check once with JSON output and turns it into a readable listing and
# "<passed> <failed>" in $counts. $1 is the counts file, $2 a node script that reads the report
# (path in process.argv[1]), prints what it found to stderr and the counts to stdout; the rest is
# the check's command, run in tessil-client. Non-zero when the check fails, finds a problem or its
# report is bad.
run_client_check() {
  local counts=$1 summarise=$2 client report rc
  shift 2
  client="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tessil-client" && pwd)"
  echo "0 0" >"$counts"
  report="$(mktemp)"
  (cd "$client" && "$@" >"$report")
  rc=$?
  (cd "$client" && node -e "$summarise" "$report") >"$counts" ||
    { echo "0 1" >"$counts"; rc=1; }
  # Some checks exit 0 whatever their JSON report holds: the counts decide too.
  [ "$(cut -d' ' -f2 "$counts")" = 0 ] || rc=1
  rm -f "$report"
  return "$rc"
}
