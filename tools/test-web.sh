#!/usr/bin/env bash
# Builds Quadrille for the browser (Emscripten) into build/web and runs its tests: every test
# that needs no window on wasm under Node, and the page itself in headless Chromium. SDL 1.2 is
# built for wasm from Debian's source package first (tools/web-sdl.sh, kept in build/web-sdl).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quadrille_install web
# Debian's node does not look in Debian's own module folder, where emcc's acorn is.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
stage() { echo "== $1 ($(date +%T))"; }
stage "SDL 1.2 for wasm"
tools/web-sdl.sh build/web-sdl
stage "configure and build"
if [ ! -f build/web/CMakeCache.txt ]; then
    # Node runs the tests; emcmake's default adds an option for threads that newer Node refuses.
    emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DQUADRILLE_WERROR=ON \
        -DQUADRILLE_WEB_SDL="$PWD/build/web-sdl" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
fi
cmake --build build/web -j "$(nproc)"
stage "tests"
ctest --test-dir build/web --output-on-failure -j "$(nproc)"
stage "done"
