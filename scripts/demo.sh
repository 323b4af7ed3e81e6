#!/usr/bin/env bash
# Offline demo: serves the fixture marketplace, its keyword services and the maker's data on
# 127.0.0.1 and starts Pelorin with a home folder of its own, build/demo-home, whose settings
# point every outside host at that server. The home folder stays between runs (autosaves,
# settings, favorites), so a restart finds what the last run left.
# Usage: demo.sh [--fresh]   --fresh empties build/demo-home first.
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
for arg in "$@"; do
  case "$arg" in
  --fresh) fresh=1 ;;
  *) echo "usage: $0 [--fresh]" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh
bash scripts/build.sh
# The web engine's sandbox cannot run as root; a root session (a container, CI) runs without it.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
home="$PWD/build/demo-home"
if [ "$fresh" -eq 1 ]; then rm -rf -- "$home"; fi
port=${PELORIN_DEMO_PORT:-18080}
./build/tests/pelorin_fixture_server "$port" &
server=$!
trap 'kill $server 2>/dev/null' EXIT
base="http://127.0.0.1:$port"
settings="$home/Tessary/Pelorin 2/pelorin2.ini"
mkdir -p "$(dirname "$settings")"
# The hosts are written anew each time (the port may differ); every other setting is kept.
if [ -f "$settings" ]; then
  awk '{ line = $0; sub(/\r$/, "", line); sub(/^\xef\xbb\xbf/, "", line) }
       line ~ /^\[/ { skip = (line == "[HOSTS]") } !skip' "$settings" > "$settings.tmp"
  mv "$settings.tmp" "$settings"
fi
cat >> "$settings" <<INI
[HOSTS]
desktop=$base
mobile=$base
mobilebestseller=$base
h5=$base
suggest=$base
feedback=$base
login=http://localhost:$port
freight=$base
pictures=$base
alibaba=$base
searchengine=$base
INI
echo "Demo home: $home (kept; run with --fresh to start empty)"
HOME="$home" ./build/pelorin
