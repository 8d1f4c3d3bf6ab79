#!/usr/bin/env bash
# gallery.sh: renders every look of the panels (each built-in design preset,
# each button type x outline x panel form) under Wine into PNG files in
# build/gallery/, with an overview sheet build/gallery/index.png.
set -u
source "$(dirname "$0")/winenv.sh"
exe=$ZV_BUILD/RenderGallery.exe
out=$ZV_BUILD/gallery
if [ ! -f "$exe" ]; then echo "gallery: $exe is missing (run make first)" >&2; exit 1; fi
rm -rf "$out"; mkdir -p "$out"
zv_prefix gallery
zv_display || exit 1
trap zv_cleanup EXIT
winout=$(winepath -w "$out" 2>/dev/null)
( cd "$(dirname "$exe")" && wine "$exe" "$winout" ) || { echo "gallery: rendering failed" >&2; exit 1; }
n=0
for f in "$out"/*.bmp; do
  [ -e "$f" ] || continue
  convert "$f" "${f%.bmp}.png" && rm -f "$f" && n=$((n + 1))
done
if command -v montage >/dev/null 2>&1 && [ "$n" -gt 0 ]; then
  montage "$out"/design-*.png -tile 8x -geometry +6+6 -label '%t' -pointsize 10 "$out/index-designs.png" 2>/dev/null || true
  montage "$out"/type-*.png -tile 9x -geometry +6+6 -label '%t' -pointsize 10 "$out/index-types.png" 2>/dev/null || true
fi
echo "gallery: $n pictures in $out"
