#!/usr/bin/env bash
# Builds tests/web/sdl_smoke.c with emcc against the SDL that tools/web-sdl.sh made, checks
# that the link took SDL from that archive and none of Emscripten's JavaScript SDL
# (library_sdl.js, which emcc would otherwise use for SDL functions missing from it), and runs
# the program under node. Exits 0 when every check holds.
#
#   tests/web/sdl-smoke.sh SDL-DIR [WORK-DIR]    (e.g. tests/web/sdl-smoke.sh build/web-sdl)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 SDL-DIR [WORK-DIR]" >&2
    exit 2
fi
sdl=$(realpath "$1")
work=$(realpath -m "${2:-$sdl.smoke}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export NODE_PATH=/usr/share/nodejs
mkdir -p "$work"

# The wasm is kept inside the .js (SINGLE_FILE): node 18 and later would try to fetch() a
# separate .wasm by its path and fail.
emcc -O2 -Wall -Wextra -Werror -I"$sdl/include/SDL" "$here/sdl_smoke.c" "$sdl/lib/libSDL.a" \
    -sERROR_ON_UNDEFINED_SYMBOLS=1 -sSINGLE_FILE=1 -o "$work/sdl_smoke.js"

jsSdl=$(grep -oE 'function _SDL_[A-Za-z0-9_]+' "$work/sdl_smoke.js" | sort -u || true)
if [ -n "$jsSdl" ]; then
    echo "sdl_smoke.js carries Emscripten's JavaScript SDL: $(tr '\n' ' ' <<<"$jsSdl")" >&2
    exit 1
fi
node "$work/sdl_smoke.js"
