#!/usr/bin/env bash
# e2e-run.sh LOCALE DRIVER.exe ZENTROVA.exe [DRIVER ARGS...]: the end-to-end suite under one
# Unix locale (C.UTF-8 gives Wine the ANSI code page 1252, ja_JP.UTF-8 gives
# 932). Each run has its own prefix, display and scratch program folders.
set -u
source "$(dirname "$0")/winenv.sh"
loc=$1 driver=$2 program=$3
shift 3
export LC_ALL=$loc
zv_prefix "e2e-$loc"
ZV_XVFB=1 zv_display || exit 1
trap zv_cleanup EXIT
work=$ZV_BUILD/e2e/$loc
# A read-only test that did not get to give its folder back leaves it
# immutable on the host.
chattr -R -i "$work" 2>/dev/null
rm -rf "$work"; mkdir -p "$work"
export ZV_E2E_WORK=$(winepath -w "$work" 2>/dev/null)
export ZV_E2E_PROGRAM=$(winepath -w "$program" 2>/dev/null)
export ZV_E2E_SHOTS=$work
export ZV_E2E_DISPLAY=$DISPLAY
export WINEDEBUG=-all
cd "$work"
report=()
if [ -n "${ZV_RESULTS:-}" ]; then
  report=("--gtest_output=xml:Z:$(tr / '\\' <<<"$ZV_RESULTS/e2e_$loc.xml")")
fi
wine "$driver" --gtest_color=no "${report[@]}" "$@"
rc=$?
exit $rc
