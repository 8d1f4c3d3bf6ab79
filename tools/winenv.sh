# Sourced by the scripts that run Windows programs: a Wine prefix of our own
# under the build tree and an Xvfb display of our own when none is given.
# Everything started here is stopped by its process id.

ZV_ROOT=${ZV_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
ZV_BUILD=${ZV_BUILD:-$ZV_ROOT/build}
# Wine refuses a prefix that is not an absolute path.
case $ZV_BUILD in /*) ;; *) ZV_BUILD=$PWD/$ZV_BUILD ;; esac
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
ZV_XVFB_PID=
ZV_OWN_DISPLAY=

# A template prefix is made once (wineboot takes seconds); each user of a
# prefix gets a copy so that parallel tests never share a wineserver.
zv_template_prefix() {
  local t=$ZV_BUILD/wine/template fd
  mkdir -p "$ZV_BUILD/wine"
  # ctest starts several runs at once on a fresh tree: one makes the
  # template while the others wait, instead of all wiping and booting it.
  exec {fd}>"$ZV_BUILD/wine/.template.lock"
  flock "$fd"
  if [ ! -f "$t/.zv-ready" ]; then
    rm -rf "$t"; mkdir -p "$t"
    # The Wine processes must not inherit the lock, or it outlives this call.
    WINEPREFIX=$t wineboot -i >/dev/null 2>&1 {fd}>&- || true
    # regedit reads version-5 files as UTF-16 with a byte-order mark.
    { printf '\xff\xfe'; sed 's/$/\r/' "$ZV_ROOT/tools/wine-setup.reg.in" | iconv -f UTF-8 -t UTF-16LE; } > "$t/drive_c/zv-setup.reg"
    WINEPREFIX=$t wine regedit /S 'C:\zv-setup.reg' >/dev/null 2>&1 {fd}>&- || true
    WINEPREFIX=$t wineserver -w {fd}>&- || true
    touch "$t/.zv-ready"
  fi
  exec {fd}>&-
  echo "$t"
}

zv_prefix() {  # zv_prefix NAME -> exports WINEPREFIX
  local name=$1 t
  t=$(zv_template_prefix)
  export WINEPREFIX=$ZV_BUILD/wine/$name
  if [ ! -f "$WINEPREFIX/.zv-ready" ]; then
    rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"
    # The system folders (nearly all of a prefix's 700 MB) are never written
    # while programs run, so the copies share them by hard links; a test run
    # then needs megabytes, not gigabytes, of disk. Registry files, win.ini
    # and the users' folders are written in place and get real copies.
    local shared="system32 syswow64 winsxs" d
    (cd "$t" && tar cf - $(for d in $shared; do printf -- '--exclude=./drive_c/windows/%s ' "$d"; done) .) \
      | (cd "$WINEPREFIX" && tar xf -)
    for d in $shared; do
      [ -d "$t/drive_c/windows/$d" ] || continue
      cp -al "$t/drive_c/windows/$d" "$WINEPREFIX/drive_c/windows/$d" 2>/dev/null \
        || { rm -rf "$WINEPREFIX/drive_c/windows/$d"; cp -a "$t/drive_c/windows/$d" "$WINEPREFIX/drive_c/windows/$d"; }
    done
  fi
}

zv_display() {  # starts Xvfb when DISPLAY is unset (or forced with ZV_XVFB=1), ZV_XVFB_SCREEN large
  if [ -n "${DISPLAY:-}" ] && [ "${ZV_XVFB:-0}" != 1 ]; then return 0; fi
  # Xvfb picks the display number itself (-displayfd): it takes the lock of
  # a free number atomically, so runs started at the same moment (ctest -j)
  # never end up sharing one display and each other's windows and input.
  local out n i
  out=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${ZV_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$out" >/dev/null 2>&1 &
  ZV_XVFB_PID=$!
  for i in $(seq 1 100); do
    n=$(tr -dc 0-9 <"$out")
    [ -n "$n" ] && break
    kill -0 $ZV_XVFB_PID 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$out"
  if [ -n "$n" ] && kill -0 $ZV_XVFB_PID 2>/dev/null; then
    export DISPLAY=:$n; ZV_OWN_DISPLAY=1; return 0
  fi
  echo "could not start Xvfb" >&2; return 1
}

zv_cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$ZV_XVFB_PID" ]; then kill "$ZV_XVFB_PID" 2>/dev/null || true; wait "$ZV_XVFB_PID" 2>/dev/null || true; fi
}
