#!/usr/bin/env bash
# Runs the three ctest trees and closes with one summary line for them all.
set -u
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
pass=0 fail=0
run_tree() {  # run_tree DIR LABEL
  local dir=$1 label=$2 log
  [ -f "$dir/CTestTestfile.cmake" ] || return 0
  log=$(mktemp)
  echo "== $label"
  (cd "$dir" && ctest --output-on-failure --timeout 900 -j "$jobs") 2>&1 | tee "$log"
  local line total failed
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n1)
  if [ -n "$line" ]; then
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    pass=$((pass + total - failed)); fail=$((fail + failed))
  elif grep -q 'No tests were found' "$log"; then
    :
  else
    fail=$((fail + 1))
  fi
  rm -f "$log"
}
run_tree build/native "native tests (AddressSanitizer, UBSan)"
run_tree build/fuzz/out "fuzzing the file readers"
run_tree build "Wine unit and end-to-end tests"
echo
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
