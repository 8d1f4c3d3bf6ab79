#!/usr/bin/env bash
# Runs the three ctest trees and closes with one summary line for them all.
# GoogleTest programs write XML reports into build/test-results, so the line
# counts test cases; a ctest entry without a report (a fuzz run, a program
# that died before reporting) counts as one case.
set -u
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
results=$PWD/build/test-results
rm -rf "$results"; mkdir -p "$results"
export ZV_RESULTS=$results
pass=0 fail=0
xml_count() { grep -m1 -o '<testsuites [^>]*' "$1" | grep -o " $2=\"[0-9]*\"" | grep -o '[0-9][0-9]*' || echo 0; }
run_tree() {  # run_tree DIR LABEL
  local dir=$1 label=$2 log
  [ -f "$dir/CTestTestfile.cmake" ] || return 0
  log=$(mktemp)
  echo "== $label"
  (cd "$dir" && ctest --output-on-failure --timeout 900 -j "$jobs") 2>&1 | tee "$log"
  local name status x t f e d
  while read -r status name; do
    x=$results/$name.xml
    if [ -f "$x" ]; then
      t=$(xml_count "$x" tests) f=$(xml_count "$x" failures) e=$(xml_count "$x" errors) d=$(xml_count "$x" disabled)
      pass=$((pass + t - f - e - d)); fail=$((fail + f + e))
      # A program can fail after its cases passed (a leak report at exit).
      if [ "$status" != ok ] && [ $((f + e)) -eq 0 ]; then fail=$((fail + 1)); fi
    elif [ "$status" = ok ]; then pass=$((pass + 1)); else fail=$((fail + 1)); fi
  done < <(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) \.+ *(\*\*\*)?([A-Za-z]+).*$/\3 \1/p' "$log" |
           awk '{ print ($1=="Passed" ? "ok" : "bad"), $2 }')
  rm -f "$log"
}
echo "== source layout (layers, Windows-only sources)"
if python3 tools/check-sources.py; then pass=$((pass + 1)); else fail=$((fail + 1)); fi
run_tree build/native "native tests (AddressSanitizer, UBSan)"
run_tree build/fuzz/out "fuzzing the file readers"
run_tree build "Wine unit and end-to-end tests"
echo
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
