#!/usr/bin/env bash
# Offline demo: serves the fixture marketplace and the maker's data on 127.0.0.1 and starts
# Pelorin with a throw-away home folder whose settings point every outside host at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The web engine's sandbox cannot run as root; a root session (a container, CI) runs without it.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
home=$(mktemp -d)
port=${PELORIN_DEMO_PORT:-18080}
./build/tests/pelorin_fixture_server "$port" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$home"' EXIT
base="http://127.0.0.1:$port"
mkdir -p "$home/Tessary/Pelorin 2"
cat > "$home/Tessary/Pelorin 2/pelorin2.ini" <<INI
[HOSTS]
desktop=$base
mobile=$base
mobilebestseller=$base
h5=$base
suggest=$base
feedback=$base
login=http://localhost:$port
freight=$base
alibaba=$base
searchengine=$base
INI
HOME="$home" ./build/pelorin
