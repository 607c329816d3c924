#!/usr/bin/env bash
# The built game in a real X server: starts its own Xvfb, types at the game's window with
# xdotool (XTEST) and compares screenshots (xwd) with screens composed from the game's pictures
# by screen_check.py. Also runs the game where no display can be opened.
#
#   real_window_test.sh PATH-TO-QUADRILLE OUTPUT-DIR [EMULATOR...]
#
# A game built for another processor runs through EMULATOR (a command and its arguments, such
# as qemu-arm-static -cpu arm926 -L SYSROOT).
# Writes title.png and mid-match.png (and a screenshot of any failed check) into OUTPUT-DIR.
# Prints PASS, FAIL or SKIP for each check; exits 1 when any check failed.
set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 PATH-TO-QUADRILLE OUTPUT-DIR [EMULATOR...]" >&2
    exit 2
fi
gameFile=$(realpath "$1")
out=$2
shift 2
# The command that starts the game.
game=("$@" "$gameFile")
here=$(cd "$(dirname "$0")" && pwd)
assets=$here/../../src/assets
checker=$here/screen_check.py
launcher=/usr/gp2x/gp2xmenu
startedAt=$(date +%s%N)

mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
failures=0
xvfbPid=
gamePid=
tracePid=

pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
skip() { echo "SKIP: $*"; }

elapsed() { echo "$(((($(date +%s%N) - startedAt) / 1000000)))"; }

# Whether process $1 has ended (a zombie counts as ended).
ended() {
    local state
    state=$(cut -d ' ' -f 3 /proc/"$1"/stat 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

# Ends process $1: SIGTERM, then SIGKILL if it is still there after a second.
stopProcess() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 20); do
        ended "$1" && break
        sleep 0.05
    done
    kill -KILL "$1" 2>/dev/null
    { wait "$1"; } 2>/dev/null
}

# Ends what this script started, by process id: the game (and strace, when the game runs under
# it), then the X server. SDL turns SIGTERM into a quit event, which the game ignores, so the
# game gets SIGKILL.
cleanUp() {
    local child pid
    # Out of the shell's job table, so that their deaths are not reported.
    for pid in $gamePid $tracePid $xvfbPid; do
        disown "$pid" 2>/dev/null
    done
    if [ -n "$tracePid" ]; then
        for child in $(cat /proc/"$tracePid"/task/*/children 2>/dev/null); do
            kill -KILL "$child" 2>/dev/null
        done
    fi
    if [ -n "$gamePid" ]; then
        kill -KILL "$gamePid" 2>/dev/null
    fi
    for pid in $gamePid $tracePid $xvfbPid; do
        stopProcess "$pid"
    done
    rm -rf "$work"
}
trap cleanUp EXIT
trap 'exit 3' INT TERM HUP

finish() {
    echo "real-window test took $(elapsed) ms"
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

for tool in Xvfb xdotool xwd xdpyinfo convert python3; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (packages: xvfb xdotool x11-apps x11-utils imagemagick)"
    fi
done
[ "$failures" -eq 0 ] || finish

# strace, where it is installed and allowed, shows whether the game tries to start the
# launcher. Only chdir and execve are traced, so the game runs at full speed. LeakSanitizer
# cannot work under ptrace, so a sanitizer build of the game runs untraced.
traceCmd=()
noTrace="strace is not available to watch for it"
if ldd "$gameFile" 2>/dev/null | grep -q libasan; then
    noTrace="not watched in a sanitizer build: LeakSanitizer cannot run under strace"
    export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
elif command -v strace >/dev/null &&
    strace -f --seccomp-bpf -e trace=chdir,execve -o /dev/null true 2>/dev/null; then
    traceCmd=(strace -f --seccomp-bpf -e trace=chdir,execve -o)
fi

# Whether the trace file $1 shows a launch attempt (chdir to the launcher's folder, then an
# execve of the launcher with its own path as the only argument).
traceShowsLaunch() {
    grep -q "chdir(\"/usr/gp2x\")" "$1" &&
        grep -q "execve(\"$launcher\", \[\"$launcher\"\]," "$1"
}
traceShowsNoLaunch() {
    ! grep -q "chdir(" "$1" && [ "$(grep -c "execve(" "$1")" -eq 1 ]
}

# The game always runs on SDL's X11 driver, whatever driver the caller had chosen.
x11=(env -u SDL_VIDEODRIVER SDL_VIDEODRIVER=x11)

# --- No display to be had: status 1, one line on standard error, no launcher. ---------------
badDisplay=
for n in $(seq 151 199); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ] &&
        ! xdpyinfo -display :$n >/dev/null 2>&1; then
        badDisplay=:$n
        break
    fi
done
if [ -z "$badDisplay" ]; then
    fail "no display: found no unused display number to point the game at"
else
    if [ ${#traceCmd[@]} -gt 0 ]; then
        "${x11[@]}" DISPLAY="$badDisplay" timeout -k 2 20 "${traceCmd[@]}" "$work/no-display.trace" \
            "${game[@]}" >"$work/no-display.out" 2>"$work/no-display.err"
    else
        "${x11[@]}" DISPLAY="$badDisplay" timeout -k 2 20 "${game[@]}" \
            >"$work/no-display.out" 2>"$work/no-display.err"
    fi
    status=$?
    lines=$(wc -l <"$work/no-display.err")
    chars=$(wc -c <"$work/no-display.err")
    lastChar=$(tail -c 1 "$work/no-display.err" | od -An -c | tr -d ' ')
    if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && [ "$lastChar" = '\n' ] && [ "$chars" -gt 1 ] &&
        [ ! -s "$work/no-display.out" ]; then
        pass "no display ($badDisplay): status 1, one line on standard error: $(cat "$work/no-display.err")"
    else
        fail "no display ($badDisplay): expected status 1, one line on standard error and nothing" \
            "on standard output; got status $status, $lines line(s) on standard error:"
        sed 's/^/    stderr: /' "$work/no-display.err" | head -10
        sed 's/^/    stdout: /' "$work/no-display.out" | head -10
    fi
    if [ ${#traceCmd[@]} -eq 0 ]; then
        skip "no display: launcher not started ($noTrace)"
    elif traceShowsNoLaunch "$work/no-display.trace"; then
        pass "no display: no chdir, no launcher started"
    else
        fail "no display: the game tried to change folder or start a program:"
        grep -E "chdir|execve" "$work/no-display.trace" | sed 's/^/    /'
    fi
fi

# --- The X server and the game's window. ------------------------------------------------------
display=
for n in $(seq 97 150); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
    Xvfb :$n -screen 0 640x480x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfbPid=$!
    for _ in $(seq 100); do
        if ! kill -0 "$xvfbPid" 2>/dev/null; then
            break
        fi
        if xdpyinfo -display :$n >/dev/null 2>&1; then
            display=:$n
            break 2
        fi
        sleep 0.05
    done
    # Lost a race for this number, or the server would not start: try the next one.
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
    xvfbPid=
done
if [ -z "$display" ]; then
    fail "X server: Xvfb did not start on any display from :97 to :150"
    cat "$work/xvfb.log"
    finish
fi
export DISPLAY=$display

gameTrace=$out/game.trace
rm -f "$gameTrace"
if [ ${#traceCmd[@]} -gt 0 ]; then
    "${x11[@]}" "${traceCmd[@]}" "$gameTrace" "${game[@]}" >"$out/game.stdout" 2>"$out/game.stderr" &
    tracePid=$!
    gamePid=
    waitPid=$tracePid
else
    "${x11[@]}" "${game[@]}" >"$out/game.stdout" 2>"$out/game.stderr" &
    gamePid=$!
    waitPid=$gamePid
fi

window=
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --class '^quadrille$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$waitPid" 2>/dev/null || break
    sleep 0.025
done
if [ -z "$window" ]; then
    fail "window: the game opened no window on $display within 5 s"
    sed 's/^/    stderr: /' "$out/game.stderr"
    finish
fi
if ! timeout 5 xdotool windowfocus --sync "$window"; then
    fail "window: could not give the game's window the focus"
    finish
fi
pass "window: the game's window is up on $display after $(elapsed) ms"

# --- Screenshots and keys. --------------------------------------------------------------------
# Takes a screenshot of the window into $work/shot.ppm.
shoot() {
    xwd -silent -id "$window" -out "$work/shot.xwd" 2>/dev/null &&
        convert "xwd:$work/shot.xwd" "$work/shot.ppm" 2>/dev/null
}

# Whether the last screenshot shows screen $1; the checker's verdict is left in $verdict.
shows() {
    verdict=$(python3 "$checker" "$assets" "$work/shot.ppm" "$1")
}

# Takes screenshots until one shows screen $1 or $2 milliseconds have passed.
waitFor() {
    local deadline=$(($(date +%s%N) + $2 * 1000000))
    while true; do
        if shoot && shows "$1"; then
            return 0
        fi
        if [ "$(date +%s%N)" -gt "$deadline" ]; then
            return 1
        fi
        sleep 0.02
    done
}

keepShot() { convert "$work/shot.ppm" "$out/$1.png"; }

# Holds the keys $@ (pressed in that order, released in the reverse order) over several of the
# game's 76 ms input steps.
hold() {
    local args=() key
    for key in "$@"; do args+=(keydown "$key" sleep 0.03); done
    args+=(sleep 0.15)
    for ((i = $# ; i > 0; i--)); do args+=(keyup "${!i}" sleep 0.03); done
    xdotool "${args[@]}"
}

# Moves the title menu's marker from entry $2 to entry $3 with key $1, pressed for less than
# one input step so that it moves one entry or none; pressed again while it has not moved.
menuStep() {
    local key=$1 from=$2 to=$3 try
    for try in 1 2 3 4 5 6 7 8; do
        xdotool keydown "$key" sleep 0.05 keyup "$key"
        if waitFor "title:$to" 400; then
            return 0
        fi
        local moved=$verdict
        if ! shows "title:$from"; then
            verdict=$moved
            return 1
        fi
    done
    verdict="the marker did not move in 8 presses of $key; $verdict"
    return 1
}

# Reports check $1: passed when the command that follows succeeds, else failed with the
# checker's verdict and the screenshot kept as failed-<name>.png.
expectScreen() {
    local name=$1
    shift
    if "$@"; then
        pass "$name: $verdict (at $(elapsed) ms)"
        return 0
    fi
    fail "$name: $verdict"
    keepShot "failed-$name"
    echo "    screenshot: $out/failed-$name.png"
    return 1
}

# --- The title menu, a 10 x 10 match and back. ------------------------------------------------
expectScreen title-small waitFor title:0 5000 || finish
keepShot title

expectScreen down-to-normal menuStep Down 0 1 || finish

hold space
expectScreen match-start waitFor match10-start 3000 || finish

hold space Right
expectScreen human-and-computer-lines waitFor match10-line 3000 || finish
keepShot mid-match

hold Escape
expectScreen escape-to-title waitFor title:0 3000 || finish

# --- Leaving from the title menu. -------------------------------------------------------------
expectScreen up-to-reboot menuStep Up 0 3 || finish
if [ -e "$launcher" ]; then
    skip "reboot: $launcher exists here, and choosing REBOOT would start it"
    finish
fi
hold space
for _ in $(seq 100); do
    kill -0 "$waitPid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$waitPid" 2>/dev/null; then
    fail "reboot: the game was still running 5 s after REBOOT was chosen"
    finish
fi
wait "$waitPid"
status=$?
gamePid=
tracePid=
if [ "$status" -eq 0 ]; then
    pass "reboot: the game ended with status 0"
else
    fail "reboot: the game ended with status $status, not 0"
fi
if [ -s "$out/game.stdout" ] || [ -s "$out/game.stderr" ]; then
    fail "reboot: the game printed something on the way:"
    cat "$out/game.stdout" "$out/game.stderr" | head -10 | sed 's/^/    /'
else
    pass "reboot: the game printed nothing"
fi
if [ ! -e "$gameTrace" ]; then
    skip "reboot: launcher start ($noTrace)"
elif traceShowsLaunch "$gameTrace"; then
    pass "reboot: chdir to /usr/gp2x, then execve of $launcher with its path as the only argument"
else
    fail "reboot: no launch of $launcher seen; chdir and execve calls:"
    grep -E "chdir|execve" "$gameTrace" | sed 's/^/    /'
fi
finish
