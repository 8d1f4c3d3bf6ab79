#!/usr/bin/env bash
# fuzz-run.sh FUZZER CORPUS SECONDS: a bounded fuzzing run over a copy of the
# seed corpus, so the seeds in the tree stay as they are. ZV_FUZZ_SECONDS in
# the environment, when set, replaces SECONDS (longer runs: make fuzz).
# A failing input is kept in fuzz-artifacts beside the fuzzer (or in
# ZV_FUZZ_ARTIFACTS).
set -u
fuzzer=$1 corpus=$2 seconds=${ZV_FUZZ_SECONDS:-$3}
artifacts=${ZV_FUZZ_ARTIFACTS:-$(dirname "$fuzzer")/fuzz-artifacts}
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
export ASAN_OPTIONS=detect_leaks=1
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 \
  -artifact_prefix="$artifacts/$(basename "$fuzzer")-" "$work"
