#!/usr/bin/env bash
# run.sh: starts build/Zentrova.exe under Wine from a program folder of its
# own (build/run/, where its settings and panel files stay between runs) in
# the prefix build/wine/run. With DISPLAY unset it runs on an Xvfb display of
# its own and saves a screenshot of the running launcher once its frame is
# up. Ctrl-C stops the launcher, its wineserver and that Xvfb.
set -u
source "$(dirname "$0")/winenv.sh"
exe=$ZV_BUILD/Zentrova.exe
if [ ! -f "$exe" ]; then
  echo "run.sh: $exe is missing (make builds it)" >&2; exit 1
fi
run=$ZV_BUILD/run
mkdir -p "$run"
cp -f "$exe" "$run/Zentrova.exe"
zv_prefix run
zv_display || exit 1

launcher=
stop() {
  trap - INT TERM EXIT
  if [ -n "$launcher" ]; then kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null; fi
  zv_cleanup
}
trap 'echo; stop; exit 130' INT TERM
trap stop EXIT

cd "$run"
wine "$run/Zentrova.exe" &
launcher=$!
echo "Zentrova is running (Wine prefix $WINEPREFIX, program folder $run, display $DISPLAY)"

if [ -n "$ZV_OWN_DISPLAY" ]; then
  up=0
  if [ -f "$ZV_BUILD/waitwindow.exe" ]; then
    wine "$ZV_BUILD/waitwindow.exe" Zentrova 30 && up=1
  else
    sleep 5; up=1
  fi
  if [ $up = 1 ] && kill -0 "$launcher" 2>/dev/null; then
    sleep 2   # let the panels paint
    shot=$run/screenshot.png
    if import -display "$DISPLAY" -window root "$shot" 2>/dev/null; then
      echo "screenshot: $shot"
    else
      echo "run.sh: the screenshot could not be taken" >&2
    fi
  else
    echo "run.sh: the launcher did not come up" >&2
  fi
  echo "Ctrl-C stops it."
fi
wait "$launcher"
rc=$?
launcher=
exit $rc
