#!/usr/bin/env bash
# Plays whole matches between one of the game's computers and a player for the human's side,
# without a screen (docs/duel.md): builds the duel program on this machine once, in Release, in
# build/duel (or $QUADRILLE_DUEL_BUILD), under a lock there so that duels started together share
# one build, and runs it with the arguments given.
# Usage: tools/duel.sh [--computer classic|strong] [--human SIDE] [--size 8|10|12]
#                      [--matches N] [--seed N] [--judge]
# SIDE: classic, strong, beginner, expert, solver, or cmd:COMMAND for a program speaking the
# protocol.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUADRILLE_DUEL_BUILD:-$root/build/duel}
# What the game builds with (as tools/play.sh): installed when missing, as root.
. "$root/tools/deps.sh"
quadrille_install play >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# One build at a time in the folder: duels started together wait for the first one's build and
# then share it, rather than writing the same files at once.
mkdir -p "$build"
if ! { flock 9 &&
       cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
       cmake --build "$build" --target quadrille_duel -j2; } 9>"$build/.duel-build.lock" >"$log" 2>&1; then
    cat "$log" >&2
    echo "duel.sh: the duel program could not be built (see above)" >&2
    exit 1
fi
rm -f "$log"
trap - EXIT
exec "$build/tools/quadrille_duel" "$@"
