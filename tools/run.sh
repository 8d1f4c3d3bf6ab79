#!/usr/bin/env bash
# run.sh: starts build/Zentrova.exe under Wine from a program folder of its
# own (build/run/, where its settings and panel files stay between runs) in
# the prefix build/wine/run. With DISPLAY unset it runs on an Xvfb display of
# its own, inside Wine's desktop with a task bar (where the launcher shows as
# "Zentrova", as on Windows), and saves a screenshot once it is up.
# Ctrl-C closes the launcher as its exit command would (it saves), then stops
# its wineserver and that Xvfb.
set -u
source "$(dirname "$0")/winenv.sh"
exe=$ZV_BUILD/Zentrova.exe
tool=$ZV_BUILD/windowtool.exe
if [ ! -f "$exe" ]; then
  echo "run.sh: $exe is missing (make builds it)" >&2; exit 1
fi
run=$ZV_BUILD/run
mkdir -p "$run"
cp -f "$exe" "$run/Zentrova.exe"
# The help command opens HelpHtml\ZentrovaHelp.html beside the program.
if [ -d "$ZV_BUILD/HelpHtml" ]; then
  rm -rf "$run/HelpHtml"
  cp -R "$ZV_BUILD/HelpHtml" "$run/HelpHtml"
fi
zv_prefix run
zv_display || exit 1

if [ -n "$ZV_OWN_DISPLAY" ]; then
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1280x1024 /f >/dev/null 2>&1
else
  wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
fi

launcher=
stop() {
  trap - INT TERM EXIT
  if [ -n "$launcher" ] && kill -0 "$launcher" 2>/dev/null; then
    [ -f "$tool" ] && wine "$tool" close Zentrova 15 >/dev/null 2>&1
    kill "$launcher" 2>/dev/null
    wait "$launcher" 2>/dev/null
  fi
  zv_cleanup
}
trap 'echo; stop; exit 130' INT TERM
trap stop EXIT

cd "$run"
# A session of its own, so that Ctrl-C reaches this script and not the
# launcher: the launcher is closed properly instead.
setsid wine "$run/Zentrova.exe" &
launcher=$!
echo "Zentrova is running (program folder $run, Wine prefix $WINEPREFIX, display $DISPLAY)"

if [ -n "$ZV_OWN_DISPLAY" ]; then
  up=0
  if [ -f "$tool" ]; then
    wine "$tool" wait Zentrova 30 && up=1
  else
    sleep 5; up=1
  fi
  if [ $up = 1 ] && kill -0 "$launcher" 2>/dev/null; then
    sleep 2   # let the windows paint
    shot=$run/screenshot.png
    if import -display "$DISPLAY" -window root "$shot" 2>/dev/null; then
      echo "screenshot: $shot"
    else
      echo "run.sh: the screenshot could not be taken" >&2
    fi
  else
    echo "run.sh: the launcher did not come up" >&2
  fi
fi
echo "Ctrl-C stops it."
wait "$launcher"
rc=$?
launcher=
exit $rc
