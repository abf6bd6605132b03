#!/usr/bin/env bash
# Builds the desktop program with its probe pages and test driver, and the test app (the front
# end's test build with the driver), then runs the integration tests, which start them under
# Xvfb and openbox. $1 is the file that receives "<passed> <failed>".
set -uo pipefail
counts=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
build=build/host-integration
echo "0 0" >"$counts"

if [ ! -f tessil-client/dist-test/index.html ]; then
  (cd tessil-client && npm run build:test) || exit 1
fi
cmake -S host -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF -DTESSIL_BUILD_TEST_APP=ON >/dev/null &&
  cmake --build "$build" -j "$(nproc)" --target tessil_integration_tests || exit 1

report="$build/integration.xml"
rm -f "$report"
"$build/tessil_integration_tests" --gtest_output="xml:$report"
rc=$?
if [ -s "$report" ]; then
  tests=$(grep -m1 -o 'tests="[0-9]*"' "$report" | grep -o '[0-9]*')
  failures=$(grep -m1 -o 'failures="[0-9]*"' "$report" | grep -o '[0-9]*')
  errors=$(grep -m1 -o 'errors="[0-9]*"' "$report" | grep -o '[0-9]*')
  failed=$((failures + errors))
  echo "$((tests - failed)) $failed" >"$counts"
fi
exit "$rc"
