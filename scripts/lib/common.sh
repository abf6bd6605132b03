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

# "<passed> <failed>" from a ctest log.
ctest_counts() {
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1)
  if [ -z "$line" ]; then echo "0 0"; return; fi
  local failed total
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  echo "$((total - failed)) $failed"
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
