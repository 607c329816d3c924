#!/usr/bin/env bash
# Gamepads as a player has them, where the game runs on SDL2 beneath SDL 1.2 (the desktop
# launcher, the handheld's launch script): the game runs in an Xvfb of the size given with
# sdl_probe loaded, which attaches virtual pads through SDL2's own API with a standard
# controller mapping and presses their buttons (see the probe's header). Checks: the picture is
# the title at the expected whole scale, centred; Down on the d-pad moves the title's marker, and
# quick taps on it (40 ms) move it once each; the left stick moves the marker up and down; A on
# an entry starts a match; A alone held moves nothing (joystick 0 is not read with the console's
# button numbers, where button 0 is up); the left stick moves the cursor each of the four ways,
# pushed all the way or just past half way, and a stick resting a quarter of the way off centre
# (as worn sticks do) moves nothing for a second; A and a direction draw a line; the keyboard and
# two pads act as one set of buttons (a key held while a pad's same button is pressed and let go
# stays held; a pad plugged in after the start plays; an unplugged pad lets go of its buttons); B
# leaves the match; a whole SMALL match played with the pad ends on the match tests' last frame
# and the title comes back; REBOOT chosen with the pad ends the game with status 0.
#
#   gamepad_test.sh PROBE-LIBRARY SCREEN SCALE OUTPUT-DIR COMMAND [ARGUMENT...]
#
# PROBE-LIBRARY  sdl_probe built for the game's processor
# SCREEN         the X screen's size, WxH (the stand-in for a desktop's or a handheld's screen)
# SCALE          the whole multiple the picture is expected at, centred in the game's window
# OUTPUT-DIR     where screenshots of failed checks go
# COMMAND ...    starts the game: the desktop launcher, the handheld's launch script, or the
#                program (behind an emulator if need be). It is run with DISPLAY, LD_PRELOAD
#                (the probe, after a sanitizer's runtime if the probe has one),
#                QUADRILLE_PROBE_FILE and QUADRILLE_PROBE_PAD set.
#
# The X server runs a window manager (openbox), as a desktop has one and a handheld its
# compositor: without one, SDL2 on X cannot go full screen. The game's window is the visible one
# of class quadrille, else the only visible window; it is given the keyboard's focus, which
# SDL2 also wants before it reads pads.
# Prints PASS or FAIL for each check; exits 1 when any check failed.
set -euo pipefail

if [ $# -lt 5 ]; then
    echo "usage: $0 PROBE-LIBRARY SCREEN SCALE OUTPUT-DIR COMMAND [ARGUMENT...]" >&2
    exit 2
fi
probeLibrary=$(realpath "$1")
screen=$2
scale=$3
output=$4
shift 4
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
reference=$here/../web/small-match-end.bmp

unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for tool in Xvfb openbox wmctrl xdotool xwd xwininfo xdpyinfo convert python3; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (packages: xvfb openbox wmctrl xdotool x11-utils x11-apps" \
            "imagemagick python3)"
    fi
done
[ "$failures" -eq 0 ] || finish

preload=$probeLibrary
asan=$(ldd "$probeLibrary" 2>/dev/null | awk '/libasan/ { print $3 }') || asan=
[ -z "$asan" ] || preload="$asan $preload"
counts=$work/probe.counts
pads=$work/pad.commands

# The probe's count number $1: 0 joystick opens, 3 polls, 4 empty polls, 5 flips, 6 pad
# commands carried out, 7 pad commands failed.
count() {
    local values=(0 0 0 0 0 0 0 0)
    [ ! -s "$counts" ] || read -r -a values < <(od -An -tu4 -v -w32 "$counts")
    echo "${values[$1]}"
}

# Looks up the game's window into $window: class quadrille, else the only visible window.
gameWindow() {
    currentWindow
    if [ -z "$window" ]; then
        local all
        all=$(DISPLAY=$display xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null) ||
            all=
        [ "$(echo "$all" | grep -c .)" -ne 1 ] || window=$all
    fi
}

# Writes pad commands (one an argument) and waits up to 3 s for the game to take them all;
# fails when it does not or when one failed.
pad() {
    local before=$(($(count 6) + $#)) deadline=$(($(date +%s%N) + 3000000000))
    printf '%s\n' "$@" >>"$pads"
    while [ "$(count 6)" -lt "$before" ]; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.005
    done
    [ "$(count 7)" -eq 0 ]
}

# Waits until no frame has been presented for 150 ms: the screen is still.
still() {
    local flips since deadline=$(($(date +%s%N) + 10000000000))
    flips=$(count 5)
    since=$(date +%s%N)
    while [ $(($(date +%s%N) - since)) -lt 150000000 ]; do
        sleep 0.01
        if [ "$(count 5)" != "$flips" ]; then
            flips=$(count 5)
            since=$(date +%s%N)
        fi
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    done
}

# Takes a screenshot of the game's window and turns its centred picture into the 320 x 240
# frame $work/frame.ppm (an exact $scale x copy, every game pixel one colour, on black);
# leaves what was found in $verdict.
shoot() {
    verdict="no screenshot"
    gameWindow
    [ -n "$window" ] && shootWindow || return 1
    local size w h x y
    size=$(windowSize)
    w=$((320 * scale))
    h=$((240 * scale))
    x=$(((${size%x*} - w) / 2))
    y=$(((${size#*x} - h) / 2))
    convert "$work/shot.ppm" -crop "${w}x$h+$x+$y" +repage "$work/picture.ppm"
    local around
    around=$(convert "$work/shot.ppm" -fill black \
        -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -format '%[max]' info:)
    if [ "$around" != 0 ]; then
        verdict="the window ($size) is not black around a centred ${w}x$h picture"
        return 1
    fi
    verdict="window $size, picture ${w}x$h at +$x+$y"
    python3 "$e2eDir/unscale_shot.py" "$work/picture.ppm" "$scale" "$work/frame.ppm" >/dev/null
}

# Whether the game's picture now shows screen $1 (screen_check.py); leaves the verdict.
shows() {
    local where
    shoot || return 1
    where=$verdict
    verdict="$where: $(python3 "$e2eDir/screen_check.py" "$e2eDir/../../src/assets" \
        "$work/frame.ppm" "$1")"
}

# Takes screenshots until one shows screen $1 or $2 ms have passed.
waitFor() {
    local deadline=$(($(date +%s%N) + $2 * 1000000))
    until shows "$1"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Check $1: passes when the command that follows succeeds; else fails, keeping the screenshot.
expect() {
    local name=$1
    shift
    if "$@"; then
        pass "$name: $verdict"
    else
        fail "$name: $verdict"
        [ ! -f "$work/shot.ppm" ] || convert "$work/shot.ppm" "$output/failed-$name.png"
    fi
}

# Sends the pad commands $3 (separated by ";"), then 40 ms later (two or three passes of the
# game's loops, less than one input step) those of $4, until screen $2 shows, while the screen is
# still $1 (so short a hold may fall between two input steps and do nothing). Gives up after 8
# tries.
# shellcheck disable=SC2317 # called through expect
holdTo() {
    local from=$1 to=$2 try got presses releases
    IFS=';' read -r -a presses <<<"$3"
    IFS=';' read -r -a releases <<<"$4"
    for try in 1 2 3 4 5 6 7 8; do
        if ! pad "${presses[@]}" "wait 40" "${releases[@]}"; then
            verdict="the game took no pad command, or one failed"
            return 1
        fi
        still || true
        shows "$to" && return 0
        got=$verdict
        if ! shows "$from"; then
            verdict="$got (after $try tries)"
            return 1
        fi
    done
    verdict="8 tries changed nothing: $verdict"
    return 1
}

# Whether eight taps of Down on the d-pad, each held 40 ms (less than an input step, and falling
# anywhere between two), move the title's marker one entry each, back to screen $1.
# shellcheck disable=SC2317 # called through expect
padTaps() {
    local moves=() flips deadline
    for _ in 1 2 3 4 5 6 7 8; do
        flips=$(count 5)
        if ! pad "press dpdown" "wait 40" "release dpdown"; then
            verdict="the game took no pad command, or one failed"
            return 1
        fi
        deadline=$(($(date +%s%N) + 2000000000))
        while [ "$(count 5)" -eq "$flips" ] && [ "$(date +%s%N)" -lt "$deadline" ]; do
            sleep 0.01
        done
        still || true
        moves+=($(($(count 5) - flips)))
    done
    local shown=yes
    shows "$1" || shown=no
    verdict="$verdict; the marker moved ${moves[*]} entries"
    [ "$shown" = yes ] && [ "${moves[*]}" = "1 1 1 1 1 1 1 1" ]
}

# Whether the left stick held at $1 ("AXIS VALUE") for a second presents no frame and leaves the
# screen showing $2; the stick is centred again after.
# shellcheck disable=SC2317 # called through expect
restsAt() {
    local flips presented
    if ! pad "axis $1"; then
        verdict="the game took no pad command, or one failed"
        return 1
    fi
    flips=$(count 5)
    sleep 1
    presented=$(($(count 5) - flips))
    pad "axis ${1% *} 0" || true
    shows "$2" || return 1
    verdict="$verdict; $presented frame(s) presented in 1 s"
    [ "$presented" -eq 0 ]
}

# Whether the still frame is the same as the one kept in $work/$1.ppm.
# shellcheck disable=SC2317 # called through expect
sameAs() {
    still || true
    shoot && cmp -s "$work/frame.ppm" "$work/$1.ppm" && verdict="$verdict; the same frame as $1"
}

if ! startX "$screen"; then
    fail "Xvfb did not start"
    cat "$work/xvfb.log"
    finish
fi
startWindowManager

# Starts the game with the probe and one pad attached from the start, and waits for its window;
# ends the test when none comes.
startGame() {
    : >"$counts"
    echo attach >"$pads"
    env --default-signal=INT DISPLAY="$display" LD_PRELOAD="$preload" \
        QUADRILLE_PROBE_FILE="$counts" QUADRILLE_PROBE_PAD="$pads" "$@" </dev/null \
        >"$work/game.out" 2>"$work/game.err" &
    gamePid=$!
    window=
    for _ in $(seq 400); do
        gameWindow
        [ -n "$window" ] && break
        ended "$gamePid" && break
        sleep 0.025
    done
    if [ -z "$window" ]; then
        fail "start: no window of the game within 10 s"
        sed 's/^/    stderr: /' "$work/game.err"
        finish
    fi
    DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# --- Started with a pad attached: the title at its scale. --------------------------------------
startGame "$@"
expect title-at-scale waitFor title:0 10000
if [ "$(count 6)" -ge 1 ] && [ "$(count 7)" -eq 0 ]; then
    pass "pad 1: attached through SDL2 at the start"
else
    fail "pad 1: not attached ($(count 6) command(s) taken, $(count 7) failed)"
    sed 's/^/    stderr: /' "$work/game.err"
    finish
fi

# --- The menu and a match with the pad. --------------------------------------------------------
expect dpad-down-moves-marker holdTo title:0 title:1 "press dpdown" "release dpdown"
expect dpad-taps-act-once padTaps title:1
# The left stick pushed all the way: up and down move the title's marker.
expect title-stick-up holdTo title:1 title:0 "axis lefty -32768" "axis lefty 0"
expect title-stick-down holdTo title:0 title:1 "axis lefty 32767" "axis lefty 0"
expect a-starts-match holdTo title:1 match10-start "press a" "release a"
# Held over several input steps, A alone marks the cursor's dot and moves nothing; read with the
# console's numbers it would also be button 0, up.
{ pad "press a" "wait 400" "release a" && still; } || true
expect a-moves-nothing shows match10-start
# The left stick moves the cursor each way it is pushed, all the way and just past half way.
for travel in 32767 17000; do
    expect "stick-right-$travel" holdTo match10-start match10-cursor:8,7 "axis leftx $travel" \
        "axis leftx 0"
    expect "stick-left-$travel" holdTo match10-cursor:8,7 match10-start "axis leftx -$travel" \
        "axis leftx 0"
    expect "stick-up-$travel" holdTo match10-start match10-cursor:7,6 "axis lefty -$travel" \
        "axis lefty 0"
    expect "stick-down-$travel" holdTo match10-cursor:7,6 match10-start "axis lefty $travel" \
        "axis lefty 0"
done
# A stick that rests off centre, a quarter of its travel one way, moves nothing.
for rest in "leftx 8000" "leftx -8000" "lefty 8000" "lefty -8000"; do
    expect "stick-rests-at-${rest// /-}" restsAt "$rest" match10-start
done
expect a-and-right-draw holdTo match10-start match10-line "press a;press dpright" \
    "release dpright;release a"

# --- The keyboard and two pads as one set of buttons. -------------------------------------------
# Space held on the keyboard marks the cursor's dot; the marked frame is kept.
key keydown space
still || true
if shoot && ! shows match10-line; then
    cp "$work/frame.ppm" "$work/marked.ppm"
    pass "space-marks: Space held on the keyboard marks the cursor's dot"
else
    fail "space-marks: Space held on the keyboard changed nothing: $verdict"
    cp "$work/frame.ppm" "$work/marked.ppm" 2>/dev/null || true
fi
pad "press a" "wait 40" "release a" || true
expect key-held-through-pad-a sameAs marked
# A second pad, plugged in after the start, holds A; the keyboard lets Space go.
pad attach "press a" || true
key keyup space
expect pad2-holds-after-key-up sameAs marked
pad "press a 1" "release a 2" || true
expect pad1-holds-after-pad2-lets-go sameAs marked
pad "detach 1" || true
expect unplugged-pad-lets-go waitFor match10-line 2000
expect b-leaves-match holdTo match10-line title:0 "press b" "release b"

# --- REBOOT with the pad ends the game. ---------------------------------------------------------
expect up-to-reboot holdTo title:0 title:3 "press dpup" "release dpup"
# The game may end before it takes the release. A held for longer than a pass of the game's
# loops even under emulation, where a pass can take longer than a short tap, so that a pass
# reads it held; REBOOT ends the game at its first step, so a long hold repeats nothing.
pad "press a" || true
printf 'wait 300\nrelease a\n' >>"$pads"
for _ in $(seq 250); do
    ended "$gamePid" && break
    sleep 0.02
done
if ended "$gamePid"; then
    status=0
    wait "$gamePid" || status=$?
    gamePid=
    if [ "$status" -eq 0 ]; then
        pass "reboot: A on REBOOT ended the game with status 0"
    else
        fail "reboot: the game ended with status $status"
    fi
else
    fail "reboot: the game was still running 5 s after A on REBOOT"
fi

# --- A whole SMALL match with the pad, in a fresh game. -------------------------------------------
# The computer's draws follow the C library's sequence from the start: the match is the match
# tests' only when it is the game's first.
startGame "$@"
if ! waitFor title:0 10000; then
    fail "second start: $verdict"
    finish
fi
started=
for _ in 1 2 3 4 5 6 7 8; do
    { pad "press a" "wait 40" "release a" && still; } || true
    if ! shows title:0; then
        started=yes
        break
    fi
done
if [ -z "$started" ]; then
    fail "a-starts-small: 8 taps of A left the title as it was"
elif verdict=$(python3 "$here/pad_match.py" "$display" "$window" "$scale" "$pads" "$counts" \
    "$reference" "$work"); then
    bannerAt=$(date +%s%N)
    pass "whole-small-match: $verdict"
    if waitFor title:0 8000; then
        held=$((($(date +%s%N) - bannerAt) / 1000000))
        if [ "$held" -ge 4500 ]; then
            pass "title-after-match: back $held ms after the last frame"
        else
            fail "title-after-match: back after $held ms, not 5 s"
        fi
    else
        fail "title-after-match: $verdict"
    fi
else
    fail "whole-small-match: $verdict"
    convert "$work/pad.ppm" "$output/failed-whole-small-match.png" 2>/dev/null || true
fi

finish
