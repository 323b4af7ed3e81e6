#!/usr/bin/env bash
# Installs what is needed, builds (warnings are errors) and runs the whole test suite through ctest.
#   --sanitize  also builds the windowless layers' tests with AddressSanitizer and
#               UndefinedBehaviorSanitizer into build-sanitize/ and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
for arg in "$@"; do
    case "$arg" in
        --sanitize) sanitize=1 ;;
        *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
done
bash scripts/install-deps.sh
bash scripts/build.sh
# The browser tests need a display for the web engine; the others use the offscreen platform.
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
if [ "$sanitize" = 1 ]; then
    windowless=(test_platform_core test_base test_maker test_grids test_search test_tools test_scrapers)
    launcher=()
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S . -B build-sanitize -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPELORIN_STRICT=ON -DPELORIN_SANITIZE=ON -DPELORIN_BENCHMARKS=OFF
    targets=()
    for t in "${windowless[@]}"; do
        if cmake --build build-sanitize --target help | grep -q "^$t:"; then targets+=("$t"); fi
    done
    cmake --build build-sanitize --parallel "$(nproc)" --target "${targets[@]}"
    export ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 \
        -R '^(platform_core|base|maker|grids|search|tools|scrapers)\.')
fi
