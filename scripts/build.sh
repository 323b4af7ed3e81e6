#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info, warnings as errors). run.sh, demo.sh
# and test.sh all build through here with the same options, so switching between them rebuilds
# nothing that has not changed.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORIN_STRICT=ON "$@"
cmake --build build --parallel "$(nproc)"
