#!/usr/bin/env bash
# Builds Quadrille with its tests and runs every test, the real-window ones included.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install test
# A Release build, as the package is built, so its optimiser's warnings stop the build too.
if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' build/test/CMakeCache.txt 2>/dev/null; then
    cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DQUADRILLE_WERROR=ON \
        -DQUADRILLE_BENCHMARKS=ON >/dev/null
fi
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
