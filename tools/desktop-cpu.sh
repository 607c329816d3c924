#!/usr/bin/env bash
# Measures the game's share of one processor core on a desktop, through its launcher, in a
# 1280 x 1024 Xvfb (a 3 x window): on the idle title menu, in an idle 10 x 10 match, and while
# an arrow key is held in the match. A measurement, not a test: the figures depend on the
# machine, its load and the X server's OpenGL (software here).
#
#   tools/desktop-cpu.sh [LAUNCHER] [SECONDS]
#
# LAUNCHER defaults to build/test/games/quadrille (tools/test.sh builds it); each phase lasts
# SECONDS (default 10). Prints one line per phase.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
launcher=$(realpath "${1:-$here/../build/test/games/quadrille}")
seconds=${2:-10}
work=$(mktemp -d)
# shellcheck source=tests/e2e/desktop_lib.sh
. "$here/../tests/e2e/desktop_lib.sh"
trap 'cleanUpDesktop; rm -rf "$work"' EXIT
trap 'exit 3' INT TERM HUP
unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING WAYLAND_DISPLAY

startX 1280x1024 || {
    echo "Xvfb did not start" >&2
    exit 1
}
DISPLAY=$display "$launcher" </dev/null >"$work/game.out" 2>&1 &
gamePid=$!
findWindow "$gamePid" || {
    echo "the game opened no window" >&2
    cat "$work/game.out" >&2
    exit 1
}
DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 2

# Processor time of the game (all its threads) in clock ticks.
cpuTicks() { awk '{ print $14 + $15 }' /proc/"$gamePid"/stat; }

# Prints the share of a core the game took over $seconds, labelled $1.
measure() {
    local before after
    before=$(cpuTicks)
    sleep "$seconds"
    after=$(cpuTicks)
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v what="$1" \
        'BEGIN { printf "%-24s %5.1f %% of a core\n", what, 100 * t / hz / s }'
}

measure "idle title"
key keydown Down sleep 0.05 keyup Down sleep 0.3 keydown space sleep 0.1 keyup space
sleep 2
measure "idle match"
# Right and Left in turn, each held for about eight steps of the cursor, so that it keeps moving.
touch "$work/moving"
(
    while [ -e "$work/moving" ]; do
        key keydown Right sleep 0.6 keyup Right keydown Left sleep 0.6 keyup Left
    done
) &
mover=$!
measure "arrow keys held in match"
rm "$work/moving"
wait "$mover"
