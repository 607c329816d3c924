#!/usr/bin/env bash
# The strong computer on a desktop as a player chooses it: the launcher with --strong (and
# without, for the classic computer) in an Xvfb with a window manager (openbox). The window's
# exact title, as the window manager shows it; then a SMALL match in the window, where the
# player draws a line and the computer answers with the line that the chosen computer draws in
# that position with a run's first random draws (first_answer, built from the game's own
# computers, names a line the two computers answer differently, and both answers); back at the
# title, a whole SMALL match against the strong computer, played to its result.
#
#   strong_computer_test.sh BUILD-DIR SOURCE-DIR FIRST-ANSWER OUTPUT-DIR
#
# Writes screenshots of failed checks into OUTPUT-DIR. Prints PASS or FAIL for each check;
# exits 1 when any check failed.
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD-DIR SOURCE-DIR FIRST-ANSWER OUTPUT-DIR" >&2
    exit 2
fi
build=$(realpath "$1")
source=$(realpath "$2")
firstAnswer=$(realpath "$3")
output=$4
launcher=$build/games/quadrille
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
# shellcheck source=tests/e2e/desktop_lib.sh
. "$here/desktop_lib.sh"
# The window manager, ended by the clean-up before the X server.
wmPid=
trap 'killProcess "$wmPid"; cleanUpDesktop; rm -rf "$work"' EXIT
trap 'exit 3' INT TERM HUP
mkdir -p "$output"
rm -f "$output"/*.png

unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING WAYLAND_DISPLAY QUADRILLE_COMPUTER
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"
# As in the desktop window test: what the OpenGL driver keeps is not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for tool in Xvfb openbox wmctrl xdotool xprop xwd xdpyinfo convert python3; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (packages: xvfb openbox wmctrl xdotool x11-utils" \
            "x11-apps imagemagick python3)"
    fi
done
[ "$failures" -eq 0 ] || finish

# The line to draw, and each computer's answer to it.
if ! answers=$("$firstAnswer"); then
    fail "first_answer found no line that the two computers answer differently"
    finish
fi
humanLine=$(sed -n 's/^human //p' <<<"$answers")
echo "the player draws $humanLine; the classic computer answers" \
    "$(sed -n 's/^classic //p' <<<"$answers"), the strong one" \
    "$(sed -n 's/^strong //p' <<<"$answers")"

if ! startX 1280x1024; then
    fail "Xvfb did not start"
    cat "$work/xvfb.log"
    finish
fi
startWindowManager

# Which computer | the launcher's arguments | the window's title.
while IFS='|' read -r -u 3 computer args wantTitle; do
    read -r -a argv <<<"$args"
    what="quadrille${args:+ $args}"
    # In a 1 x window, which screenshots read fastest.
    env DISPLAY="$display" SDL12COMPAT_WINDOW_SCALING=1 "$launcher" "${argv[@]}" </dev/null \
        >"$work/game.out" 2>"$work/game.err" &
    gamePid=$!
    if ! findWindow "$gamePid" || ! waitForWindowSize 320x240 "$gamePid"; then
        fail "$what: no 320x240 window within 10 s"
        sed 's/^/    stderr: /' "$work/game.err"
        killProcess "$gamePid"
        gamePid=
        continue
    fi
    # The title as X has it, and as the window manager names the window to the player.
    name=$(DISPLAY=$display xprop -id "$window" WM_NAME 2>/dev/null) || name=
    netName=$(DISPLAY=$display xprop -id "$window" _NET_WM_VISIBLE_NAME 2>/dev/null) || netName=
    if [ "$name" = "WM_NAME(STRING) = \"$wantTitle\"" ] &&
        [ "$netName" = "_NET_WM_VISIBLE_NAME(UTF8_STRING) = \"$wantTitle\"" ] &&
        DISPLAY=$display wmctrl -l | grep -qF " $wantTitle"; then
        pass "$what: the window is titled '$wantTitle'"
    else
        fail "$what: expected the title '$wantTitle'; got '$name', '$netName', wmctrl -l:" \
            "$(DISPLAY=$display wmctrl -l | tr '\n' ' ')"
    fi
    # The player's line, and the computer's answer.
    DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true
    want=$(sed -n "s/^$computer //p" <<<"$answers")
    # shellcheck disable=SC2086 # the line's three words
    if got=$(DISPLAY=$display python3 "$here/first_answer.py" "$source/src/assets" "$window" 1 \
        $humanLine); then
        if [ "$got" = "$want" ]; then
            pass "$what: the player drew $humanLine, the $computer computer answered $got"
        else
            fail "$what: the player drew $humanLine; the $computer computer answers $want," \
                "but the game drew $(tr '\n' ',' <<<"$got")"
        fi
    else
        fail "$what: $got"
        if shootWindow; then
            convert "$work/shot.ppm" "$output/failed-$computer.png"
        fi
    fi
    # Escape to the title, then a whole match against the strong computer to its banner.
    if [ "$computer" = strong ]; then
        key key Escape
        sleep 0.5
        if played=$(DISPLAY=$display python3 "$here/window_player.py" "$source/src/assets" \
            "$window" 1); then
            pass "$what: a whole SMALL match against the strong computer: $played"
        else
            fail "$what: a whole SMALL match against the strong computer: $played"
            if shootWindow; then
                convert "$work/shot.ppm" "$output/failed-strong-match.png"
            fi
        fi
    fi
    if ! signalAndWait "$gamePid" TERM 2000; then
        fail "$what: the game was still running 2 s after SIGTERM"
    fi
    killProcess "$gamePid"
    gamePid=
done 3<<EOF
classic||Quadrille
strong|--strong|Quadrille (strong computer)
EOF

finish
