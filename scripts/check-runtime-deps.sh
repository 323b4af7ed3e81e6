#!/usr/bin/env bash
# Checks that scripts/install-deps.sh installs every Debian package whose files the program and
# its test programs load: the shared libraries they link, the Qt plugins and GStreamer elements
# they load at run time, Qt WebEngine's helper process and resources, and the default font.
# A package counts as installed by the script when the script names it or when a package it
# names depends on it (Depends and Pre-Depends, followed through installed packages).
# Usage: check-runtime-deps.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
command -v dpkg-query >/dev/null || { echo "not a Debian system: nothing checked"; exit 0; }

# The packages the script names: the words of its PACKAGES=( ... ) list.
mapfile -t named < <(sed -n '/^PACKAGES=(/,/^)/p' "$root/scripts/install-deps.sh" |
  sed -e 's/^PACKAGES=(//' -e 's/)$//' -e 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d')
[ ${#named[@]} -gt 0 ] || { echo "no PACKAGES list found in install-deps.sh"; exit 1; }

# Every installed package's dependencies, and virtual names to the packages that provide them.
declare -A depends provider
while IFS=$'\t' read -r pkg deps provides; do
  depends[$pkg]="$deps"
  [ -n "$provides" ] || continue
  IFS=',' read -ra names <<<"$provides"
  for n in "${names[@]}"; do
    n="${n%%(*}"; n="${n// /}"
    [ -n "$n" ] && provider[$n]+=" $pkg"
  done
done < <(dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\n' 2>/dev/null)

# Everything the named packages bring along.
declare -A installed
queue=("${named[@]}")
while [ ${#queue[@]} -gt 0 ]; do
  pkg="${queue[-1]}"
  unset 'queue[-1]'
  pkg="${pkg%%:*}"
  [ -n "$pkg" ] && [ -z "${installed[$pkg]:-}" ] || continue
  installed[$pkg]=1
  if [ -n "${provider[$pkg]:-}" ]; then
    read -ra more <<<"${provider[$pkg]}"
    queue+=("${more[@]}")
  fi
  IFS=',|' read -ra parts <<<"${depends[$pkg]:-}"
  for d in "${parts[@]}"; do
    d="${d%%(*}"; d="${d// /}"; d="${d%%:*}"
    [ -n "$d" ] && [ -z "${installed[$d]:-}" ] && queue+=("$d")
  done
done

# The files the program loads.
files=()
binaries=()
for b in "$build"/pelorin "$build"/tests/test_*; do
  [ -x "$b" ] && [ -f "$b" ] && [ ! -d "$b" ] && binaries+=("$b")
done
[ ${#binaries[@]} -gt 0 ] || { echo "no built programs in $build"; exit 1; }

qtplugins="$(dirname "$(dpkg -L qt6-base-dev 2>/dev/null | grep -m1 '/qt6/plugins/' || echo /usr/lib/x86_64-linux-gnu/qt6/plugins/x)")"
qtplugins="${qtplugins%/qt6/plugins*}/qt6/plugins"
arch_lib="$(dirname "$qtplugins" | sed 's|/qt6$||')"
plugins=(
  platforms/libqxcb.so platforms/libqoffscreen.so xcbglintegrations/libqxcb-glx-integration.so
  imageformats/libqjpeg.so imageformats/libqgif.so imageformats/libqico.so imageformats/libqsvg.so
  iconengines/libqsvgicon.so tls/libqopensslbackend.so multimedia/libgstreamermediaplugin.so
)
for p in "${plugins[@]}"; do
  files+=("$qtplugins/$p")
  binaries+=("$qtplugins/$p")
done
# The GStreamer elements Qt Multimedia's player builds its pipeline from.
for e in coreelements playback typefindfunctions audioconvert audioresample volume app autodetect; do
  files+=("$arch_lib/gstreamer-1.0/libgst$e.so")
  binaries+=("$arch_lib/gstreamer-1.0/libgst$e.so")
done
webengine_process="$(dpkg -L libqt6webenginecore6-bin 2>/dev/null | grep -m1 '/QtWebEngineProcess$' || true)"
files+=("${webengine_process:-QtWebEngineProcess}")
[ -n "$webengine_process" ] && binaries+=("$webengine_process")
files+=("$(dpkg -L libqt6webengine6-data 2>/dev/null | grep -m1 '/qtwebengine_resources.pak$' || echo qtwebengine_resources.pak)")
if command -v fc-match >/dev/null; then
  files+=("$(fc-match -f '%{file}' sans-serif)")
else
  echo "fc-match missing: fontconfig is not installed"
  failed=1
fi

for b in "${binaries[@]}"; do
  [ -e "$b" ] || continue
  while read -r lib; do
    files+=("$lib")
  done < <(ldd "$b" 2>/dev/null | awk '/=> \// { print $3 } /^\t\/.*\(0x/ { print $1 }')
done

# The package of every file (one dpkg query for all of them, each under the names dpkg may have
# recorded it by: as given, resolved, with and without /usr), which the named packages must bring.
failed=${failed:-0}
declare -A seen owner_of
candidates=()
for f in "${files[@]}"; do
  [ -n "${seen[$f]:-}" ] && continue
  seen[$f]=1
  [ -e "$f" ] || continue
  real="$(readlink -f "$f")"
  candidates+=("$f" "$real" "${f#/usr}" "/usr$f" "${real#/usr}")
done
while IFS= read -r line; do
  path="${line##*: }"
  pkgs="${line%: *}"
  owner_of[$path]="$pkgs"
done < <(dpkg -S "${candidates[@]}" 2>/dev/null || true)

for f in "${!seen[@]}"; do
  if [ ! -e "$f" ]; then
    echo "missing: $f (install-deps.sh does not install it)"
    failed=1
    continue
  fi
  real="$(readlink -f "$f")"
  owner=""
  for candidate in "$f" "$real" "${f#/usr}" "/usr$f" "${real#/usr}"; do
    owner="${owner_of[$candidate]:-}"
    [ -n "$owner" ] && break
  done
  if [ -z "$owner" ]; then
    case "$f" in
    "$build"/* | "$root"/*) continue ;; # the project's own files
    esac
    echo "no package owns $f"
    failed=1
    continue
  fi
  for pkg in ${owner//,/ }; do
    pkg="${pkg%%:*}"
    if [ -z "${installed[$pkg]:-}" ]; then
      echo "install-deps.sh does not install $pkg (for $f)"
      failed=1
    fi
  done
done
if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "install-deps.sh installs every package of the ${#seen[@]} files the programs load"
