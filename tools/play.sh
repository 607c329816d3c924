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
# Without a display SDL would fall back to drawing in the terminal with characters.
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "Quadrille is built (build/play/quadrille) but there is no display to show it on: set DISPLAY." >&2
    exit 1
fi
exec build/play/quadrille
