#!/usr/bin/env bash
# Builds Quadrille and starts it in a window through its launcher (build/play/games/quadrille),
# which sizes the window to the screen and lets Ctrl-C end the game. Its options are passed on:
#
#   tools/play.sh [--fullscreen] [--strong]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install play
if [ ! -f build/play/CMakeCache.txt ]; then
    cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build/play --target quadrille quadrille_docs -j "$(nproc)"
# The launcher says so and stops when there is no display to show the game on.
exec build/play/games/quadrille "$@"
