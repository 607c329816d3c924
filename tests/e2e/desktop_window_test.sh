#!/usr/bin/env bash
# The game on a desktop as a player has it: its launcher in an Xvfb of 1920 x 1080 with a window
# manager (openbox). The window's title, class and icon; a close request (the window manager's
# WM_DELETE_WINDOW, from wmctrl -c and from Alt+F4) ends the game at once with status 0; F11
# and Alt+Enter switch full screen on and off, where the picture is a whole 4 x copy centred on
# black; --fullscreen starts that way. A window covered by another, or minimised, shows the game
# again when uncovered or restored, with no key pressed. The real program runs with sdl_probe
# loaded, which counts its joystick opens, its event polls, its flips and its clock reads: it
# opens no joystick through SDL 1.2 (pads are read through SDL2), its loop makes no more than
# about one pass per display refresh (counted as polls that find the queue empty, one per pass),
# and it presents a frame only when it changed. Quick taps of Down (20 to 80 ms) each move the
# title's marker exactly once. A whole SMALL match played in the window ends on its result, held
# five seconds: the hold sleeps (few clock reads, little processor time), and closing the window
# then ends the game at once.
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
# The window that covers the game's, while it does.
coverPid=
trap 'killProcess "$coverPid"; killProcess "$wmPid"; cleanUpDesktop; rm -rf "$work"' EXIT
trap 'exit 3' INT TERM HUP
mkdir -p "$output"
rm -f "$output"/*.png

unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"
# Here the game ends by itself on the compatibility runtime, after SDL2 has unloaded the OpenGL
# driver it loaded: what that driver kept can no longer be traced to it, and a sanitizer build
# would report it as the game's. The game's own memory is checked by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for tool in Xvfb openbox wmctrl xdotool xprop xwd xwininfo xdpyinfo xlogo convert python3; do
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
clockProbe=$work/probe.clock

# The probe's count number $1: 0 joystick opens, 1 the latest one's index, 2 opens of another
# index than 0, 3 polls, 4 polls that found the queue empty, 5 flips.
count() {
    local counts=(0 0 0 0 0 0)
    [ ! -s "$probe" ] || read -r -a counts < <(od -An -tu4 -v -w24 "$probe")
    echo "${counts[$1]}"
}

# The game's clock reads so far (SDL_GetTicks calls), counted by the probe.
clockReads() {
    local reads=0
    [ ! -s "$clockProbe" ] || reads=$(od -An -tu4 "$clockProbe" | tr -d ' ')
    echo "$reads"
}

# Processor time the game has used so far, in clock ticks (utime and stime of all its threads);
# 0 once it has ended.
processorTicks() {
    local stat=()
    read -r -a stat 2>/dev/null <"/proc/$gamePid/stat" || true
    echo $((${stat[13]:-0} + ${stat[14]:-0}))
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
startWindowManager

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

# --- Drawn again when uncovered or restored, with no key pressed. -----------------------------
# Openbox keeps no pixels of a hidden window (no compositor): until the game draws it again, an
# uncovered window shows what covered it and a restored one is blank. The cover is a window of
# its own that the window manager leaves alone, as a menu or a notification is: it takes
# neither the focus nor the pointer (kept off it, in the screen's corner), so the game hears
# only that it is uncovered. Minimised and restored, it gets the focus back as well.
for way in covered minimised; do
    case $way in
    covered)
        DISPLAY=$display xdotool mousemove 1900 1060
        DISPLAY=$display xlogo -xrm '*overrideRedirect: true' -geometry 1800x1080+0+0 \
            >/dev/null 2>&1 &
        coverPid=$!
        hidden=no
        state=
        for _ in $(seq 20); do
            sleep 0.1
            if shootWindow && ! isTitleAt "$work/shot.ppm" 4; then
                hidden="covered by another window"
                break
            fi
        done
        killProcess "$coverPid"
        coverPid=
        ;;
    minimised)
        DISPLAY=$display xdotool windowminimize "$window"
        for _ in $(seq 40); do
            state=$(DISPLAY=$display xwininfo -id "$window" | sed -n 's/^ *Map State: //p')
            [ "$state" = IsViewable ] || break
            sleep 0.05
        done
        hidden=no
        [ "$state" = IsViewable ] || hidden="minimised"
        DISPLAY=$display wmctrl -i -a "$window"
        ;;
    esac
    if [ "$hidden" = no ]; then
        fail "$way: the window was not hidden (${state:-its picture stayed}), so this tells nothing"
        continue
    fi
    expectTitle "$way" 1280x960 1280x960+0+0 "the title drawn again after it was $hidden"
done

# --- Full screen: F11 and Alt+Enter, each on and off. -----------------------------------------
DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true
fullScreen="full screen with a 4 x picture centred on black"
for toggle in F11 alt+Return; do
    key key "$toggle"
    expectTitle "$toggle-on" 1920x1080 1280x960+320+60 "$fullScreen"
    key key "$toggle"
    expectTitle "$toggle-off" 1280x960 1280x960+0+0 "back in the 1280x960 window"
done

# --- Quick taps: each moves the marker exactly once. -------------------------------------------
# Down tapped for 20, 50 and 80 ms, ten times each, as xdotool types it with no delay of its own
# (it waits 12 ms after a key unless told not to): all shorter than the 76 ms of an input step or
# about as long, and falling anywhere between two steps. Each moved frame is presented once, so
# the frames presented after a tap are the entries the marker moved; the 30 taps leave it on
# entry 2.
for hold in 20 50 80; do
    moves=()
    for _ in $(seq 10); do
        before=$(count 5)
        key keydown --delay 0 Down sleep "$(printf '0.%03d' "$hold")" keyup --delay 0 Down
        sleep 0.3
        moves+=($(($(count 5) - before)))
    done
    if [ "${moves[*]}" = "1 1 1 1 1 1 1 1 1 1" ]; then
        pass "taps of $hold ms: each of 10 moved the marker once"
    else
        fail "taps of $hold ms: the marker moved ${moves[*]} entries, one each expected"
    fi
done
if shootWindow && isTitleAt "$work/shot.ppm" 4 2; then
    pass "taps: the marker on entry 2 after 30 taps of Down: $verdict"
else
    fail "taps: the marker is not on entry 2 after 30 taps of Down: ${verdict:-no screenshot}"
    [ ! -f "$work/shot.ppm" ] || convert "$work/shot.ppm" "$output/failed-taps.png"
fi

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

# --- A whole SMALL match: its result's hold sleeps, and a close request ends it at once. -------
# Played in a 1 x window, which screenshots read fastest. The banner stays 5 s; the hold is
# watched for 1.5 s from just after it shows, then the window is closed with over 3 s to go.
QUADRILLE_PROBE_CLOCK_FILE=$clockProbe SDL12COMPAT_WINDOW_SCALING=1 startGame
waitForWindowSize 320x240 "$gamePid" || true
DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true
if played=$(DISPLAY=$display python3 "$here/window_player.py" "$source/src/assets" "$window" 1)
then
    bannerShown=$(date +%s%N)
    pass "SMALL match: $played"
    sleep 0.2
    reads=$(clockReads)
    ticks=$(processorTicks)
    started=$(date +%s%N)
    sleep 1.5
    reads=$(($(clockReads) - reads))
    ticks=$(($(processorTicks) - ticks))
    took=$(($(date +%s%N) - started))
    readRate=$((reads * 1000000000 / took))
    share=$((ticks * 100000000000 / took / $(getconf CLK_TCK)))
    held="$readRate clock reads a second and $share % of a core during the result's hold"
    # Waiting by reading the clock without sleeping would read it hundreds of thousands of
    # times a second and keep a core busy.
    if [ "$readRate" -le 5000 ] && [ "$share" -le 20 ]; then
        pass "result: $held (at most 5000 and 20 %)"
    else
        fail "result: $held; the hold spins (at most 5000 reads and 20 % expected)"
    fi
    into=$((($(date +%s%N) - bannerShown) / 1000000))
    if [ "$into" -lt 3000 ]; then
        expectCloseEnds "wmctrl -c $into ms into the result's hold" \
            env DISPLAY="$display" wmctrl -c Quadrille
    else
        fail "result: the close request would come $into ms into the 5 s hold, too late to tell"
    fi
else
    fail "SMALL match: $played"
    if shootWindow; then
        convert "$work/shot.ppm" "$output/failed-small-match.png"
    fi
fi
killProcess "$gamePid"
gamePid=

# --- Started full screen, closed with Alt+F4. ---------------------------------------------------
startGame --fullscreen
expectTitle fullscreen 1920x1080 1280x960+320+60 "started $fullScreen"
DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true
expectCloseEnds "Alt+F4 in full screen" key key alt+F4

finish
