#!/usr/bin/env bash
# Builds Quadrille and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install play
if [ ! -f build/play/CMakeCache.txt ]; then
    cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build/play --target quadrille -j "$(nproc)"
exec build/play/quadrille
