# Helpers for the tests that run the game through its launcher in a real X server (Xvfb):
# pass/fail reporting, starting and ending processes by their ids, finding the game's window
# and taking screenshots. Sourced by launcher_test.sh, desktop_window_test.sh, package_test.sh
# and tools/desktop-cpu.sh, which set $work (a temporary folder of theirs) before calling these.

# This folder, with the screen checkers.
e2eDir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
failures=0
# Every X server started here, ended by cleanUpDesktop.
xvfbPids=()
# The game under test, ended by cleanUpDesktop when a check gives up on it.
gamePid=

pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Prints the tests' verdict and ends the script with status 0 or 1.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# Whether process $1 has ended (a zombie counts as ended).
ended() {
    local state
    state=$(cut -d ' ' -f 3 /proc/"$1"/stat 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

# Ends process $1 for good: SIGKILL, then collects it.
killProcess() {
    [ -n "$1" ] || return 0
    kill -KILL "$1" 2>/dev/null || true
    { wait "$1"; } 2>/dev/null || true
}

# Ends process $1 gently: SIGTERM, then SIGKILL if it is still there after 2 s. An X server
# ended so removes its lock file and socket.
stopProcess() {
    [ -n "$1" ] || return 0
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 40); do
        ended "$1" && break
        sleep 0.05
    done
    killProcess "$1"
}

cleanUpDesktop() {
    local pid
    killProcess "$gamePid"
    for pid in "${xvfbPids[@]}"; do
        stopProcess "$pid"
    done
}

# A display number with no X server on it and no lock left behind, from $1 to $2.
freeDisplay() {
    local n
    for n in $(seq "$1" "$2"); do
        if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ] &&
            ! xdpyinfo -display :$n >/dev/null 2>&1; then
            echo ":$n"
            return 0
        fi
    done
    return 1
}

# Starts the openbox window manager on $display, its id in $wmPid, and waits up to 10 s until
# it answers (wmctrl -m).
startWindowManager() {
    DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
    wmPid=$!
    for _ in $(seq 200); do
        DISPLAY=$display wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.05
    done
}

# Starts an Xvfb with one screen of size $1 (WxH, 24 bits) and sets $display to it; fails when
# none would start.
startX() {
    local n pid
    display=
    for n in $(seq 101 160); do
        if [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; then
            continue
        fi
        Xvfb :$n -screen 0 "$1x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            if xdpyinfo -display :$n >/dev/null 2>&1; then
                xvfbPids+=("$pid")
                display=:$n
                return 0
            fi
            sleep 0.05
        done
        # Lost a race for this number, or the server would not start: try the next one.
        stopProcess "$pid"
    done
    return 1
}

# Ends the X server on $display.
stopX() {
    local pid=${xvfbPids[-1]}
    unset 'xvfbPids[-1]'
    stopProcess "$pid"
}

# Looks up the game's visible window (class quadrille) on $display and leaves its id in
# $window, empty when there is none. SDL may replace its first window with a new one as it sets
# up drawing, so callers look it up afresh rather than keep an id.
currentWindow() {
    window=$(DISPLAY=$display xdotool search --onlyvisible --class '^quadrille$' 2>/dev/null |
        tail -1) || window=
}

# Waits up to 10 s for the game's window; fails when process $1 ends first or no window comes.
findWindow() {
    for _ in $(seq 400); do
        currentWindow
        [ -n "$window" ] && return 0
        ended "$1" && return 1
        sleep 0.025
    done
    return 1
}

# The size of window $window, as WxH; empty when the window has gone.
windowSize() {
    DISPLAY=$display xwininfo -id "$window" 2>/dev/null |
        awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { if (w) print w "x" h }' || true
}

# Waits up to 10 s for the game's window to be $1 (WxH); leaves the size last seen in $size.
# Fails when process $2 ends first or the window keeps another size.
waitForWindowSize() {
    size=
    for _ in $(seq 200); do
        currentWindow
        if [ -n "$window" ]; then
            size=$(windowSize)
            [ "$size" = "$1" ] && return 0
        fi
        ended "$2" && return 1
        sleep 0.05
    done
    return 1
}

# xdotool on $display, with the arguments given: keys typed at the game.
# Lintian's tags from REPORT, one a line, without those that only machine code brings:
# spelling-error-in-binary on a word that no file of the game's source holds is a few bytes of
# the compiled program that happen to read as a misspelt word (they come and go as the code
# changes), not a text of the game's.
lintianTags() {
    local source word line
    source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/src
    while IFS= read -r line; do
        if [[ $line =~ ^I:\ quadrille:\ spelling-error-in-binary\ ([^ ]+)\  ]]; then
            word=${BASH_REMATCH[1]}
            if ! grep -rqF -- "$word" "$source"; then
                continue
            fi
        fi
        printf '%s\n' "$line"
    done < <(grep -E '^[EWIPX]: ' "$1")
}

# ARM programs started by their own path through qemu, for one run: the kernel's binfmt_misc
# (mounted when it is not) gets an entry for the architecture, removed again by unregisterQemu.
# Root only. The F flag opens qemu at once, so that it runs the programs inside a chroot too.
binfmt=/proc/sys/fs/binfmt_misc
binfmtEntry=  # the entry registered here, if any
binfmtMounted=0 # whether binfmt_misc was mounted here

# Registers qemu for ARCH (aarch64 or arm64, armhf) as entry NAME. A failed check (fail) and
# status 1 when it cannot.
registerQemu() {
    local qemu magic
    local mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    case $1 in
    aarch64 | arm64) qemu=/usr/bin/qemu-aarch64-static \
        magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00' ;;
    armhf) qemu=/usr/bin/qemu-arm-static \
        magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00' ;;
    *)
        fail "no qemu for the architecture $1"
        return 1
        ;;
    esac
    if [ ! -e "$binfmt/register" ]; then
        mount -t binfmt_misc binfmt_misc "$binfmt" || {
            fail "cannot mount binfmt_misc"
            return 1
        }
        binfmtMounted=1
    fi
    [ ! -e "$binfmt/$2" ] || echo -1 >"$binfmt/$2"
    if ! echo ":$2:M::$magic:$mask:$qemu:F" >"$binfmt/register"; then
        fail "cannot register $qemu with binfmt_misc"
        return 1
    fi
    binfmtEntry=$2
}

# Removes what registerQemu added. Called by the tests' clean-up, also after a failure.
unregisterQemu() {
    if [ -n "$binfmtEntry" ] && [ -e "$binfmt/$binfmtEntry" ]; then
        echo -1 >"$binfmt/$binfmtEntry"
    fi
    binfmtEntry=
    if [ "$binfmtMounted" -eq 1 ]; then
        umount "$binfmt"
        binfmtMounted=0
    fi
}

key() { DISPLAY=$display xdotool "$@"; }

# Takes a screenshot of window $window on $display into $work/shot.ppm; fails when it cannot.
shootWindow() {
    DISPLAY=$display xwd -silent -id "$window" -out "$work/shot.xwd" 2>/dev/null &&
        convert "xwd:$work/shot.xwd" "$work/shot.ppm" 2>/dev/null
}

# Whether picture $1 is an exact $2 x copy of the title screen with entry $3 (0 unless given)
# marked, every game pixel a square of one colour (unscale_shot.py, then screen_check.py);
# leaves what the checkers found in $verdict.
isTitleAt() {
    verdict=$(python3 "$e2eDir/unscale_shot.py" "$1" "$2" "$work/frame.ppm") &&
        verdict="$verdict; $(python3 "$e2eDir/screen_check.py" "$e2eDir/../../src/assets" \
            "$work/frame.ppm" "title:${3:-0}")"
}

# Sends signal $2 to process $1 and waits up to $3 ms for it to end; leaves the time it took
# in $tookMs and its status in $endStatus. Fails when it is still running after that.
signalAndWait() {
    local started deadline
    started=$(date +%s%N)
    deadline=$((started + $3 * 1000000))
    kill -"$2" "$1"
    while ! ended "$1"; do
        if [ "$(date +%s%N)" -gt "$deadline" ]; then
            tookMs=$3
            endStatus=
            return 1
        fi
        sleep 0.01
    done
    tookMs=$((($(date +%s%N) - started) / 1000000))
    endStatus=0
    { wait "$1"; } 2>/dev/null || endStatus=$?
    return 0
}
