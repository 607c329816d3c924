#!/usr/bin/env bash
# The PortMaster port run as a handheld runs it: the zip unpacked into a stand-in device's
# roms/ports/, beside a stand-in PortMaster folder whose control.txt gives what the launch
# script uses (as PortMaster documents it: directory, CFW_NAME, DEVICE_ARCH, ESUDO, GPTOKEYB,
# sdl_controllerconfig, get_controls, pm_platform_helper, pm_finish), its gptokeyb and pm_finish
# recording their calls. Quadrille.sh runs unchanged; Xvfb stands for the device's screen, at
# 640 x 480 and at 1280 x 720, and a Debian 11 system (DEVICE-ROOT, from tools/arm-sysroot.sh:
# its C library and SDL2, and no SDL 1.2 or C++ library) for the device's. The ARM program starts
# by its path through qemu, registered with the kernel's binfmt_misc for this run (root only)
# with QEMU_LD_PREFIX naming DEVICE-ROOT, and unregistered at the end, even on failure.
#
#   device_test.sh ZIP DEVICE-ROOT OUT-DIR [ARCH [PROBE]]  (ARCH: aarch64, the default, or armhf)
#
# With PROBE (sdl_probe built for ARCH), tests/e2e/gamepad_test.sh then plays the port started by
# its script with virtual pads on the 640 x 480 screen.
#
# A window manager (openbox) takes the game's window to full screen when it asks, as the device's
# SDL2 does by itself on its screen.
#
# Checks: the exact title at 2 x (3 x at 1280 x 720; DEVICE_SCREENS="640x480:2" runs on the
# first screen alone), centred on black, full screen; a key
# moves the marker; REBOOT ends the game and the script with status 0; log.txt is written;
# gptokeyb was started for the program alone and ended at pm_finish. The same for the port's
# second script, "Quadrille - Strong Computer.sh", on the 640 x 480 screen; each script's
# program is told its computer, and with QUADRILLE_FIRST_ANSWERS (a file of first_answer's
# answers, tests/e2e/first_answer.cpp) the strong computer answers the player's first line as
# it does. Screenshots of failed checks go to OUT-DIR. Prints PASS or FAIL for each check;
# exits 1 when any failed.
set -u

if [ $# -lt 3 ]; then
    echo "usage: $0 ZIP DEVICE-ROOT OUT-DIR [ARCH]" >&2
    exit 2
fi
zipFile=$(realpath "$1")
deviceRoot=$(realpath "$2")
out=$(realpath -m "$3")
arch=${4:-aarch64}
probe=${5:+$(realpath "$5")}
case $arch in
aarch64) cpu=cortex-a53 ;;
armhf) cpu=cortex-a7 ;;
*)
    echo "$0: unknown architecture $arch" >&2
    exit 2
    ;;
esac
work=$(mktemp -d)
# shellcheck source=../e2e/desktop_lib.sh
. "$(dirname "$0")/../e2e/desktop_lib.sh"
mkdir -p "$out"
rm -f "$out"/*.png

scriptPid=
wmPid=

# Ends process $1 and every process under it, by their ids.
# shellcheck disable=SC2317,SC2013 # called by cleanUp; the children are a list of ids
killTree() {
    local child
    [ -n "$1" ] || return 0
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        killTree "$child"
    done
    kill -KILL "$1" 2>/dev/null || true
}

# shellcheck disable=SC2317 # the EXIT trap calls it
cleanUp() {
    killTree "$scriptPid"
    killProcess "$wmPid"
    killProcess "$(cat "$work/gptokeyb.pid" 2>/dev/null)"
    cleanUpDesktop
    unregisterQemu
    rm -rf "$work"
}
trap cleanUp EXIT

# The program starts by its own path, as on the device: qemu registered for ARM programs.
if [ "$(id -u)" -ne 0 ]; then
    echo "FAIL: the port's run needs root, to register qemu with binfmt_misc"
    exit 1
fi
registerQemu "$arch" "quadrille-test-$arch" || exit 1

# The stand-in device: roms/ports/ with the port unpacked, PortMaster in a folder the launch
# script looks in ($XDG_DATA_HOME/PortMaster), and a record of the stand-ins' calls.
roms=$work/roms
control=$work/share/PortMaster
record=$work/calls.txt
mkdir -p "$roms/ports" "$control"
unzip -q "$zipFile" -d "$roms/ports"
cat >"$control/control.txt" <<EOF
# Stand-in PortMaster control.txt: the variables and functions a launch script uses.
directory="${roms#/}"
CFW_NAME=StandIn
DEVICE_ARCH=$arch
ESUDO=""
ESUDOKILL="-1"
DISPLAY_WIDTH=\${STANDIN_SCREEN%x*}
DISPLAY_HEIGHT=\${STANDIN_SCREEN#*x}
GPTOKEYB="\$ESUDO \$controlfolder/gptokeyb \$ESUDOKILL"
get_controls() {
    echo "get_controls" >>"$record"
    ANALOG_STICKS=2
    sdl_controllerconfig="03000000de2800000112000001000000,Stand-in pad,a:b0,b:b1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,leftx:a0,lefty:a1,platform:Linux,"
}
pm_platform_helper() { echo "pm_platform_helper \$*\${PORT_32BIT:+ PORT_32BIT=\$PORT_32BIT}" >>"$record"; }
pm_finish() {
    echo "pm_finish" >>"$record"
    \$ESUDO kill -9 \$(cat "$work/gptokeyb.pid") 2>/dev/null
}
EOF
echo 'echo "mod_StandIn" >>"'"$record"'"' >"$control/mod_StandIn.txt"
cat >"$control/gptokeyb" <<EOF
#!/bin/sh
echo "gptokeyb \$*" >>"$record"
echo \$\$ >"$work/gptokeyb.pid"
exec sleep 600
EOF
chmod +x "$control/gptokeyb"

# Presses key $1 for about one input step of the game (held longer, it repeats). The emulated
# game may miss a press now and then, so callers check what it did and press again.
tap() { key keydown "$1" sleep 0.06 keyup "$1"; }

# Taps key $1 until the title shows the marker on entry $2, at most four times: under the
# emulator a pass of the game's loop can outlast a tap, and the game then hears the press and
# its release at once and takes no step (a press shorter than a step acts once or not at all),
# so a tap that changed nothing is tapped again.
tapUntilMarkerAt() {
    local try
    for try in 1 2 3 4; do
        focusGame
        tap "$1"
        markerAt "$2" && return 0
    done
    return 1
}

# Gives the game's window the keyboard: a click in the middle of the screen, which it covers
# (the game ignores the mouse), and the focus for its window (its class is the program's name).
focusGame() {
    local window
    key mousemove "$((w / 2))" "$((h / 2))" click 1
    window=$(DISPLAY=$display xdotool search --onlyvisible --class "^quadrille" 2>/dev/null | tail -1)
    [ -z "$window" ] || key windowfocus --sync "$window" 2>/dev/null || true
}

# Waits up to 3 s for the title with the marker on entry $1 (0 SMALL .. 3 REBOOT), read from
# the whole screen at $scale, centred at $offsetX, $offsetY (runPort's).
markerAt() {
    for _ in $(seq 30); do
        DISPLAY=$display xwd -root -silent -out "$work/root.xwd" 2>/dev/null &&
            convert "xwd:$work/root.xwd" -crop "$((320 * scale))x$((240 * scale))+$offsetX+$offsetY" \
                +repage "$work/shot.ppm" 2>/dev/null &&
            python3 "$e2eDir/unscale_shot.py" "$work/shot.ppm" "$scale" "$work/frame.ppm" >/dev/null &&
            python3 "$e2eDir/screen_check.py" "$e2eDir/../../src/assets" "$work/frame.ppm" "title:$1" \
                >/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# The id of the game's program started by the launch script: of the processes under the
# script (its own, and theirs), the one whose command line ends in quadrille.$arch; empty when
# there is none.
# shellcheck disable=SC2013 # the children are a list of ids
programPid() {
    local pids=("$scriptPid") at=0 child pid
    while [ "$at" -lt "${#pids[@]}" ]; do
        for child in $(cat /proc/"${pids[$at]}"/task/*/children 2>/dev/null); do
            pids+=("$child")
        done
        at=$((at + 1))
    done
    for pid in "${pids[@]:1}"; do
        if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "/quadrille\.$arch *$"; then
            echo "$pid"
            return 0
        fi
    done
}

# Plays the player's first line of first_answer's answers in a SMALL match on the title with
# the marker on SMALL, and checks that the computer answers as the $1 computer does; then
# leaves the match with Escape.
firstAnswer() {
    local computer=$1 human want got window
    human=$(sed -n 's/^human //p' "$QUADRILLE_FIRST_ANSWERS")
    want=$(sed -n "s/^$computer //p" "$QUADRILLE_FIRST_ANSWERS")
    focusGame
    window=$(DISPLAY=$display xdotool search --onlyvisible --class "^quadrille" 2>/dev/null | tail -1)
    # shellcheck disable=SC2086 # the line's three words
    if got=$(DISPLAY=$display python3 "$e2eDir/first_answer.py" "$e2eDir/../../src/assets" \
        "$window" "$scale" $human); then
        if [ "$got" = "$want" ]; then
            pass "$name: the player drew $human, the $computer computer answered $got"
        else
            fail "$name: the player drew $human; the $computer computer answers $want, but" \
                "the game drew $(tr '\n' ',' <<<"$got")"
        fi
    else
        fail "$name: the player's first line: $got"
        convert "xwd:$work/root.xwd" "$out/$name-first-line.png" 2>/dev/null
    fi
    tapUntilMarkerAt Escape 0 || fail "$name: Escape did not leave the match for the title"
}

# Runs the launch script $4 (Quadrille.sh when not given), which chooses computer $5 (classic),
# on a screen of $1 (WxH) where the title shows at $2 x; checks the title, the computer the
# program is told, a key, REBOOT and what the stand-ins recorded. $3 names the run's
# screenshots.
runPort() {
    local screen=$1 scale=$2 name=$3 script=${4:-Quadrille.sh} computer=${5:-classic}
    local w h offsetX offsetY status
    w=${screen%x*}
    h=${screen#*x}
    offsetX=$(((w - 320 * scale) / 2))
    offsetY=$(((h - 240 * scale) / 2))
    : >"$record"
    rm -f "$roms/ports/quadrille/log.txt" "$work/gptokeyb.pid"
    startX "$screen" || {
        fail "$name: no X server"
        return
    }
    # A window manager, which takes the game's window to full screen when asked, as the
    # device's SDL2 does on its own.
    startWindowManager
    DISPLAY=$display XDG_DATA_HOME=$work/share HOME=$work QEMU_LD_PREFIX=$deviceRoot \
        QEMU_CPU=$cpu STANDIN_SCREEN=$screen QUADRILLE_COMPUTER=unset "$roms/ports/$script" \
        >"$work/script.out" 2>&1 &
    scriptPid=$!

    # The whole screen, the game's picture cut from where it should be centred, and the black
    # around it.
    local shown=0
    for _ in $(seq 200); do
        ended "$scriptPid" && break
        if DISPLAY=$display xwd -root -silent -out "$work/root.xwd" 2>/dev/null &&
            convert "xwd:$work/root.xwd" -crop "$((320 * scale))x$((240 * scale))+$offsetX+$offsetY" \
                +repage "$work/shot.ppm" 2>/dev/null && isTitleAt "$work/shot.ppm" "$scale"; then
            shown=1
            break
        fi
        sleep 0.1
    done
    if [ "$shown" -eq 1 ]; then
        pass "$name: the exact title at ${scale} x, centred"
    else
        fail "$name: the title at ${scale} x, centred ($verdict)"
        convert "xwd:$work/root.xwd" "$out/$name-title.png" 2>/dev/null
    fi
    local outside
    outside=$(convert "xwd:$work/root.xwd" -fill black -draw \
        "rectangle $offsetX,$offsetY $((offsetX + 320 * scale - 1)),$((offsetY + 240 * scale - 1))" \
        -format '%[fx:maxima]' info: 2>/dev/null)
    if [ "$outside" = 0 ]; then
        pass "$name: black around the picture, the screen filled"
    else
        fail "$name: the screen around the picture is not black (brightest $outside)"
    fi

    # The computer the script chose, whatever the environment said before it.
    local program told
    program=$(programPid)
    told=$(tr '\0' '\n' <"/proc/${program:-0}/environ" 2>/dev/null | sed -n 's/^QUADRILLE_COMPUTER=//p')
    if [ "$told" = "$computer" ]; then
        pass "$name: $script tells the game QUADRILLE_COMPUTER=$told"
    else
        fail "$name: $script told the game QUADRILLE_COMPUTER='$told', not $computer" \
            "(program ${program:-not found})"
    fi
    if [ "$computer" = strong ] && [ -n "${QUADRILLE_FIRST_ANSWERS:-}" ]; then
        firstAnswer "$computer"
    fi

    # Down moves the marker from SMALL to NORMAL.
    if tapUntilMarkerAt Down 1; then
        pass "$name: Down moves the marker"
    else
        fail "$name: Down did not move the marker to NORMAL"
        convert "xwd:$work/root.xwd" "$out/$name-down.png" 2>/dev/null
    fi

    # REBOOT: Down to it (a press the emulated game missed is pressed again), then Space.
    local entry
    for entry in 2 3; do
        tapUntilMarkerAt Down "$entry" || break
    done
    if ! markerAt 3; then
        fail "$name: the marker did not reach REBOOT"
        convert "xwd:$work/root.xwd" "$out/$name-reboot.png" 2>/dev/null
    fi
    # Space, again while the title still shows with the marker on REBOOT (a missed press).
    local attempt
    for attempt in 1 2 3; do
        tap space
        for _ in $(seq 40); do
            ended "$scriptPid" && break 2
            sleep 0.1
        done
        [ "$attempt" -lt 3 ] && markerAt 3 && focusGame
    done
    if ended "$scriptPid"; then
        status=0
        wait "$scriptPid" 2>/dev/null || status=$?
        if [ "$status" -eq 0 ]; then
            pass "$name: REBOOT ends the game and the script with status 0"
        else
            fail "$name: the script ended with status $status"
            sed 's/^/    /' "$work/script.out"
        fi
    else
        fail "$name: the script still runs 12 s after REBOOT"
    fi
    scriptPid=

    local log=$roms/ports/quadrille/log.txt
    if grep -q "^Quadrille for $arch on StandIn" "$log" 2>/dev/null; then
        pass "$name: log.txt written"
    else
        fail "$name: no log.txt in the port's folder"
    fi
    # The program for the device's processor; PORT_32BIT set for the 32-bit one alone.
    local calls helper="pm_platform_helper $roms/ports/quadrille/quadrille.$arch"
    [ "$arch" = aarch64 ] || helper+=" PORT_32BIT=Y"
    calls=$(tr '\n' '|' <"$record")
    if [ "$calls" = "mod_StandIn|get_controls|gptokeyb -1 quadrille.$arch|$helper|pm_finish|" ] ||
        [ "$calls" = "mod_StandIn|get_controls|$helper|gptokeyb -1 quadrille.$arch|pm_finish|" ]; then
        pass "$name: gptokeyb started for quadrille.$arch alone, pm_finish after the game"
    else
        fail "$name: the stand-ins were called as: $calls"
    fi
    local gptokeybPid
    gptokeybPid=$(cat "$work/gptokeyb.pid" 2>/dev/null)
    if [ -n "$gptokeybPid" ] && ended "$gptokeybPid"; then
        pass "$name: gptokeyb ended at pm_finish"
    else
        fail "$name: gptokeyb still runs after the script"
    fi
    stopProcess "$wmPid"
    wmPid=
    stopX
}

# The screens, as WxH:SCALE; DEVICE_SCREENS names fewer. Debian 11's SDL2 (2.0.14) enlarges
# 3 x unevenly in its software renderer, the one it has in Xvfb (its first game pixel of a row
# 4 screen pixels wide, its last 2), where a device draws through the GPU: a Debian 12 device
# (SDL2 2.26) shows the 3 x screen exactly. The second script runs on the 640 x 480 screen when
# it is among them.
screens=${DEVICE_SCREENS:-640x480:2 1280x720:3}
for screen in $screens; do
    runPort "${screen%:*}" "${screen#*:}" "${screen%:*}"
done
case " $screens " in
*" 640x480:2 "*) runPort 640x480 2 "strong-640x480" "Quadrille - Strong Computer.sh" strong ;;
esac

# Gamepads: the gamepad test's virtual pads (through the probe, loaded into the program) play
# the port started by its script on the 640 x 480 screen.
# The test starts the game with the command given: here the launch script on the stand-in
# device, beside a window manager (for the full screen, as above), with the window's class
# named so that the test finds it.
if [ -n "$probe" ]; then
    cat >"$work/start-port.sh" <<END
#!/bin/bash
LD_PRELOAD= openbox >"$work/gamepad-openbox.log" 2>&1 &
wm=\$!
for _ in \$(seq 200); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
XDG_DATA_HOME="$work/share" HOME="$work" QEMU_LD_PREFIX="$deviceRoot" QEMU_CPU=$cpu \\
    SDL_VIDEO_X11_WMCLASS=quadrille STANDIN_SCREEN=640x480 "$roms/ports/Quadrille.sh"
status=\$?
kill \$wm
wait \$wm 2>/dev/null
exit \$status
END
    chmod +x "$work/start-port.sh"
    if "$e2eDir/gamepad_test.sh" "$probe" 640x480 2 "$out/gamepad" "$work/start-port.sh" \
        >"$work/gamepad.out" 2>&1; then
        pass "gamepads: the gamepad test passed on the port (640x480)"
    else
        fail "gamepads: the gamepad test failed on the port:"
        grep -E '^(FAIL|PASS)' "$work/gamepad.out" | sed 's/^/    /'
    fi
fi
finish
