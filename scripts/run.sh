#!/usr/bin/env bash
# Installs what is needed, builds and starts Pelorin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The web engine's sandbox cannot run as root; a root session (a container, CI) runs without it.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec ./build/pelorin "$@"
