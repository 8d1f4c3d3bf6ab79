#!/usr/bin/env bash
# Runs every benchmark: the native ones (bench/native/NAME.cpp, built without
# sanitizers into build/bench-native by make bench) and the Windows ones
# (bench/win/NAME.cpp, run under Wine when the Windows build made NAME.exe).
# Benchmarks measure; they pass or fail only on errors of their own. The
# Windows ones always get an Xvfb display of their own, so the figures do not
# depend on the desktop they were started from.
set -u
cd "$(dirname "$0")/.."
native=${ZV_BENCH_NATIVE:-$PWD/build/bench-native}
win=${ZV_BUILD:-$PWD/build}
# Wine takes only absolute prefixes, and the benchmarks run from other folders.
case $native in /*) ;; *) native=$PWD/$native ;; esac
case $win in /*) ;; *) win=$PWD/$win ;; esac
status=0
for src in bench/native/*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  echo "== $name"
  if [ -x "$native/$name" ]; then
    "$native/$name" || status=1
  else
    echo "$native/$name is missing (make bench builds it)"; status=1
  fi
done
for src in bench/win/*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  # BareStart is the yardstick that StartBench starts; it does nothing alone.
  [ "$name" = BareStart ] && continue
  echo "== $name (Wine)"
  # The start benchmark lays up to 30 full panels side by side.
  screen=1280x1024x24
  [ "$name" = StartBench ] && screen=4096x2560x24
  if [ -f "$win/$name.exe" ]; then
    ZV_XVFB=1 ZV_XVFB_SCREEN=$screen ZV_BUILD="$win" bash tools/wine-run.sh "$win/$name.exe" || status=1
  else
    echo "$win/$name.exe was not built"
  fi
done
exit $status
