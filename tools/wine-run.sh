#!/usr/bin/env bash
# wine-run.sh PROGRAM.exe [ARGS...]: runs a Windows console test program under
# Wine in a prefix of its own, on an Xvfb display of its own when needed.
set -u
source "$(dirname "$0")/winenv.sh"
exe=$1; shift
name=unit-$(basename "$exe" .exe)-${LC_ALL:-default}
zv_prefix "$name"
zv_display || exit 1
trap zv_cleanup EXIT
cd "$(dirname "$exe")"
report=()
if [ -n "${ZV_RESULTS:-}" ] && [ -n "${ZV_TEST_NAME:-}" ]; then
  report=("--gtest_output=xml:Z:$(tr / '\\' <<<"$ZV_RESULTS/$ZV_TEST_NAME.xml")")
fi
wine "$exe" "${report[@]}" "$@"
rc=$?
exit $rc
