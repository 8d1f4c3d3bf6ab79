#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, only what is
# missing, and generates the Japanese locale Wine names files through.
set -euo pipefail
need=()
have() { command -v "$1" >/dev/null 2>&1; }
pkg_ok() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for p in g++ cmake make git python3 mingw-w64 wine64 wine xvfb fonts-ipafont-gothic imagemagick locales googletest clang libclang-rt-14-dev xauth; do
  pkg_ok "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}" >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 || true
fi
