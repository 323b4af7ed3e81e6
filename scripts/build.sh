#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
strict=OFF
if [ "${CI:-}" = "true" ]; then strict=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORIN_STRICT="$strict" "$@"
cmake --build build --parallel "$(nproc)"
