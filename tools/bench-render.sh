#!/usr/bin/env bash
# bench-render.sh: the rendering benchmark (full repaints of a 179-button
# panel in every button type, relayouts after a resize) under Wine.
set -u
source "$(dirname "$0")/winenv.sh"
exe=$ZV_BUILD/RenderBench.exe
if [ ! -f "$exe" ]; then echo "bench-render: $exe is missing (run make first)" >&2; exit 1; fi
zv_prefix bench-render
zv_display || exit 1
trap zv_cleanup EXIT
cd "$(dirname "$exe")" && wine "$exe"
