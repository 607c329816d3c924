#!/usr/bin/env bash
# The game on a desktop as a player has it: its launcher in an Xvfb of 1920 x 1080 with a window
# manager (openbox). The window's title, class and icon; a close request (the window manager's
# WM_DELETE_WINDOW, from wmctrl -c and from Alt+F4) ends the game at once with status 0; F11
# and Alt+Enter switch full screen on and off, where the picture is a whole 4 x copy centred on
# black; --fullscreen starts that way. The real program runs with sdl_probe loaded, which counts
# its joystick opens, its event polls and its flips: it opens no joystick through SDL 1.2 (pads
# are read through SDL2), its loop makes no more than about one pass per display refresh
# (counted as polls that find the queue empty, one per pass), and it presents a frame only when
# it changed.
#
#   desktop_window_test.sh BUILD-DIR SOURCE-DIR PROBE-LIBRARY OUTPUT-DIR
#
# Writes screenshots of failed checks into OUTPUT-DIR. Prints PASS or FAIL for each check;
# exits 1 when any check failed.
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD-DIR SOURCE-DIR PROBE-LIBRARY OUTPUT-DIR" >&2
    exit 2
fi
build=$(realpath "$1")
source=$(realpath "$2")
probeLibrary=$(realpath "$3")
output=$4
launcher=$build/games/quadrille
game=$build/lib/games/quadrille/quadrille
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

unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"
# Here the game ends by itself on the compatibility runtime, after SDL2 has unloaded the OpenGL
# driver it loaded: what that driver kept can no longer be traced to it, and a sanitizer build
# would report it as the game's. The game's own memory is checked by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for tool in Xvfb openbox wmctrl xdotool xprop xwd xwininfo xdpyinfo convert python3; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (packages: xvfb openbox wmctrl xdotool x11-utils x11-apps" \
            "imagemagick python3)"
    fi
done
[ "$failures" -eq 0 ] || finish

# The probe goes in front of everything but a sanitizer's runtime, which must come first.
preload=$probeLibrary
asan=$(ldd "$game" | awk '/libasan/ { print $3 }')
[ -z "$asan" ] || preload="$asan $preload"
probe=$work/probe.counts

# The probe's count number $1: 0 joystick opens, 1 the latest one's index, 2 opens of another
# index than 0, 3 polls, 4 polls that found the queue empty, 5 flips.
count() {
    local counts=(0 0 0 0 0 0)
    [ ! -s "$probe" ] || read -r -a counts < <(od -An -tu4 -v -w24 "$probe")
    echo "${counts[$1]}"
}

# Starts the launcher with the arguments given, the probe loaded, and waits for its window.
startGame() {
    rm -f "$probe"
    env --default-signal=INT DISPLAY="$display" LD_PRELOAD="$preload" QUADRILLE_PROBE_FILE="$probe" \
        "$launcher" "$@" </dev/null >"$work/game.out" 2>"$work/game.err" &
    gamePid=$!
    if ! findWindow "$gamePid"; then
        fail "launcher $*: no window within 10 s"
        sed 's/^/    stderr: /' "$work/game.err"
        finish
    fi
}

# Waits up to $2 ms for the probe's count $1 to pass $3; leaves it in $got.
waitForCount() {
    local deadline=$(($(date +%s%N) + $2 * 1000000))
    while got=$(count "$1") && [ "$got" -le "$3" ]; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# Loop passes a second and frames presented over $1 seconds: leaves them in $passRate (rounded
# up) and $presented.
countPasses() {
    local passes flips started ended
    passes=$(count 4)
    flips=$(count 5)
    started=$(date +%s%N)
    sleep "$1"
    ended=$(date +%s%N)
    passRate=$((($(count 4) - passes) * 1000000000 / (ended - started) + 1))
    presented=$(($(count 5) - flips))
}

# Takes screenshots of the game's window until it is $1 (WxH) and shows, in the rectangle
# $2 (WxH+X+Y), the title screen with entry 0 marked at $3 x, on black everywhere else; gives
# up after 10 s, leaving what it found in $verdict.
showsTitle() {
    local size=$1 area=$2 scale=$3 deadline=$(($(date +%s%N) + 10000000000))
    local x=${area#*+} y=${area##*+}
    local w=${area%%x*} h=${area#*x}
    h=${h%%+*}
    x=${x%%+*}
    verdict="no screenshot"
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        currentWindow
        if [ -n "$window" ] && [ "$(windowSize)" = "$size" ] && shootWindow; then
            convert "$work/shot.ppm" -crop "$area" +repage "$work/picture.ppm"
            local around
            around=$(convert "$work/shot.ppm" -fill black \
                -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -format '%[max]' info:)
            if isTitleAt "$work/picture.ppm" "$scale"; then
                if [ "$around" = 0 ]; then
                    return 0
                fi
                verdict="$verdict; but not black around it"
            fi
        fi
        sleep 0.1
    done
    return 1
}

# Check $1: the window is $2 (WxH) and shows the title at 4 x in $3 (WxH+X+Y), which is $4 in
# words; when it does not, the last screenshot is kept as failed-$1.png.
expectTitle() {
    if showsTitle "$2" "$3" 4; then
        pass "$1: $4, $verdict"
    else
        fail "$1: not $4: $verdict"
        [ ! -f "$work/shot.ppm" ] || convert "$work/shot.ppm" "$output/failed-$1.png"
    fi
}

# Sends a close request with the command that follows and expects the game to end within 1 s
# with status 0, as choosing REBOOT does.
expectCloseEnds() {
    local what=$1 started status=0
    shift
    started=$(date +%s%N)
    "$@"
    while ! ended "$gamePid"; do
        if [ $(($(date +%s%N) - started)) -gt 1000000000 ]; then
            fail "$what: the game was still running 1 s later"
            killProcess "$gamePid"
            gamePid=
            return
        fi
        sleep 0.01
    done
    local took=$((($(date +%s%N) - started) / 1000000))
    wait "$gamePid" || status=$?
    gamePid=
    if [ "$status" -eq 0 ]; then
        pass "$what: the game ended in $took ms with status 0"
    else
        fail "$what: the game ended with status $status, not 0"
    fi
}

if ! startX 1920x1080; then
    fail "Xvfb did not start"
    cat "$work/xvfb.log"
    finish
fi
DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
wmPid=$!
for _ in $(seq 200); do
    DISPLAY=$display wmctrl -m >/dev/null 2>&1 && break
    sleep 0.05
done

# --- The window: title, class, the program's path, the joystick. -----------------------------
startGame
title=$(DISPLAY=$display xprop -id "$window" WM_NAME 2>/dev/null) || title=
class=$(DISPLAY=$display xprop -id "$window" WM_CLASS 2>/dev/null) || class=
if [ "$title" = 'WM_NAME(STRING) = "Quadrille"' ] &&
    DISPLAY=$display wmctrl -l | grep -q ' Quadrille$'; then
    pass "window: titled Quadrille (wmctrl -l lists it)"
else
    fail "window: title '$title', wmctrl -l: $(DISPLAY=$display wmctrl -l | tr '\n' ' ')"
fi
wmClass=$(sed -n 's/^StartupWMClass=//p' "$source/data/quadrille.desktop")
if [ "$class" = "WM_CLASS(STRING) = \"$wmClass\", \"$wmClass\"" ]; then
    pass "window: class $wmClass, as the desktop entry's StartupWMClass"
else
    fail "window: '$class', expected class $wmClass of the desktop entry"
fi
icon=$(DISPLAY=$display xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -1) || icon=
if [[ $icon == *"Icon (32 x 32)"* ]]; then
    pass "window: carries the game's 32 x 32 icon"
else
    fail "window: no 32 x 32 icon of the game's: '$icon'"
fi
# The window is titled before the game's first pass: wait for a pass.
waitForCount 4 5000 0 || true
program=$(tr '\0' '\n' <"/proc/$gamePid/cmdline" | head -1)
if [ "$program" = "$(readlink -f "$game")" ]; then
    pass "process: started by its plain path $program"
else
    fail "process: started as '$program', not by the plain path $(readlink -f "$game")"
fi
# On a desktop joystick 0 is not the console's buttons: pads are SDL2's game controllers.
if [ "$(count 0)" -eq 0 ]; then
    pass "joystick: the program opened no joystick through SDL 1.2"
else
    fail "joystick: $(count 0) open(s) through SDL 1.2, the latest of index $(count 1);" \
        "a desktop reads pads through SDL2 alone"
fi

# --- Pacing and presents on the idle title menu. ---------------------------------------------
sleep 1
countPasses 3
if [ "$passRate" -le 75 ] && [ "$passRate" -gt 1 ]; then
    pass "idle title: $passRate loop passes a second, paced by the display"
else
    fail "idle title: $passRate loop passes a second, expected about one per refresh (at most 75)"
fi
if [ "$presented" -le 5 ]; then
    pass "idle title: $presented frame(s) presented in 3 s"
else
    fail "idle title: $presented frames presented in 3 s; an unchanged frame is presented again"
fi

# --- Full screen: F11 and Alt+Enter, each on and off. -----------------------------------------
DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true
fullScreen="full screen with a 4 x picture centred on black"
for toggle in F11 alt+Return; do
    key key "$toggle"
    expectTitle "$toggle-on" 1920x1080 1280x960+320+60 "$fullScreen"
    key key "$toggle"
    expectTitle "$toggle-off" 1280x960 1280x960+0+0 "back in the 1280x960 window"
done

# --- A changed frame is presented: each Down moves the marker, and shows it. -------------------
for press in 1 2 3; do
    before=$(count 5)
    key keydown Down sleep 0.15 keyup Down
    if waitForCount 5 2000 "$before"; then
        pass "Down $press: $((got - before)) frame(s) presented"
    else
        fail "Down $press: no frame presented within 2 s"
    fi
done
key keydown Down
countPasses 2
key keyup Down
if [ "$passRate" -le 75 ] && [ "$presented" -ge 5 ]; then
    pass "Down held: $passRate loop passes a second, $presented frames presented in 2 s"
else
    fail "Down held: $passRate loop passes a second (at most 75 expected), $presented frames" \
        "presented in 2 s (5 or more expected as the marker moves)"
fi

# --- Closing the window: the window manager's WM_DELETE_WINDOW. --------------------------------
expectCloseEnds "wmctrl -c Quadrille" env DISPLAY="$display" wmctrl -c Quadrille

# --- Started full screen, closed with Alt+F4. ---------------------------------------------------
startGame --fullscreen
expectTitle fullscreen 1920x1080 1280x960+320+60 "started $fullScreen"
DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true
expectCloseEnds "Alt+F4 in full screen" key key alt+F4

finish
