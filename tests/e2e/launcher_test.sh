#!/usr/bin/env bash
# The game's launcher (games/quadrille in the build tree): its options and exit statuses (an
# option it does not know is named), what it tells the game (the computer chosen by --strong,
# full screen by --fullscreen), what it does without a display or without the SDL 1.2
# compatibility runtime, finding the game when installed under another prefix or started through
# a link, and the window's size on screens of several sizes in its own Xvfb, where SIGTERM and
# Ctrl-C end the game; a window scale it does not take is named in one line and replaced by the
# one that fits.
#
#   launcher_test.sh BUILD-DIR VERSION
#
# Prints PASS or FAIL for each check; exits 1 when any check failed.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD-DIR VERSION" >&2
    exit 2
fi
build=$(realpath "$1")
version=$2
launcher=$build/games/quadrille
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/desktop_lib.sh"
trap 'cleanUpDesktop; rm -rf "$work"' EXIT
trap 'exit 3' INT TERM HUP

# The game always chooses its own driver here, whatever the caller had set; a sanitizer build
# leaves alone the allocations that the X and GL libraries never free.
unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"

for tool in Xvfb xdotool xwininfo xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (packages: xvfb xdotool x11-utils)"
    fi
done
[ "$failures" -eq 0 ] || finish

# Runs the launcher $1 with the environment changes and arguments that follow "--" (as env
# takes them); leaves its status, standard output and standard error in $status, $out, $err.
run() {
    local which=$1
    shift
    local envArgs=()
    while [ "$1" != "--" ]; do
        envArgs+=("$1")
        shift
    done
    shift
    status=0
    env "${envArgs[@]}" timeout -k 2 20 "$which" "$@" </dev/null >"$work/out" 2>"$work/err" ||
        status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

lineCount() { [ -z "$1" ] && echo 0 || printf '%s\n' "$1" | wc -l; }

# --- Options, answered without a display: arguments; status; the first line of stdout; the
# first two lines of stderr. A command line it does not take is named, then the usage follows.
# --fullscreen and --strong are taken, alone or together, and the launcher goes on to look for a
# display. ---------------------------------------------------------------------------------
usageLine="Usage: quadrille [--fullscreen] [--strong]"
noDisplay="quadrille: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
while IFS=';' read -r -u 3 args want wantOut wantErr wantErr2; do
    read -r -a argv <<<"$args"
    [ "$args" = "''" ] && argv=("")
    run "$launcher" -u DISPLAY -u WAYLAND_DISPLAY -- "${argv[@]}"
    gotOut=${out%%$'\n'*}
    gotErr=${err%%$'\n'*}
    gotErr2=$(sed -n 2p <<<"$err")
    if [ "$status" -eq "$want" ] && [ "$gotOut" = "$wantOut" ] && [ "$gotErr" = "$wantErr" ] &&
        [ "$gotErr2" = "$wantErr2" ]; then
        pass "options '$args': status $status, first lines '$gotOut' / '$gotErr' '$gotErr2'"
    else
        fail "options '$args': expected status $want, stdout '$wantOut', stderr '$wantErr'" \
            "'$wantErr2'; got status $status, stdout '$gotOut', stderr '$gotErr' '$gotErr2'"
    fi
done 3<<EOF
--version;0;quadrille $version;;
--help;0;$usageLine;;
--fullscreen;1;;$noDisplay;
--strong;1;;$noDisplay;
--strong --fullscreen;1;;$noDisplay;
--fullscreen --strong;1;;$noDisplay;
--verbose;2;;quadrille: unknown option '--verbose';$usageLine
-h;2;;quadrille: unknown option '-h';$usageLine
'';2;;quadrille: unknown option '';$usageLine
--version --help;2;;quadrille: --version takes no other options;$usageLine
--strong --help;2;;quadrille: --help takes no other options;$usageLine
--help extra;2;;quadrille: unknown option 'extra';$usageLine
--strong --strongest;2;;quadrille: unknown option '--strongest';$usageLine
--fullscreen --fullscreen;2;;quadrille: option '--fullscreen' given twice;$usageLine
--strong --fullscreen --strong;2;;quadrille: option '--strong' given twice;$usageLine
EOF

# --- What the game is told: the launcher beside a stand-in game that prints the settings it
# was started with. The command line alone chooses the computer and full screen, whatever the
# environment said. Arguments; QUADRILLE_COMPUTER already set; what the game gets. ----------
told=$work/told
mkdir -p "$told/games" "$told/lib/games/quadrille"
cp "$launcher" "$told/games/quadrille"
cat >"$told/lib/games/quadrille/quadrille" <<'GAME'
#!/bin/sh
echo "computer=$QUADRILLE_COMPUTER fullscreen=$QUADRILLE_FULLSCREEN desktop=$QUADRILLE_DESKTOP"
GAME
chmod +x "$told/lib/games/quadrille/quadrille"
while IFS=';' read -r -u 3 args preset want; do
    read -r -a argv <<<"$args"
    envArgs=(-u QUADRILLE_COMPUTER -u QUADRILLE_FULLSCREEN SDL_VIDEODRIVER=dummy)
    [ -z "$preset" ] || envArgs+=(QUADRILLE_COMPUTER="$preset")
    run "$told/games/quadrille" "${envArgs[@]}" -- "${argv[@]}"
    what="options '$args'${preset:+ with QUADRILLE_COMPUTER=$preset}"
    if [ "$status" -eq 0 ] && [ "$out" = "$want" ]; then
        pass "$what: the game gets $out"
    else
        fail "$what: expected the game to get '$want'; got status $status, '$out', stderr '$err'"
    fi
done 3<<EOF
;;computer=classic fullscreen=0 desktop=1
--strong;;computer=strong fullscreen=0 desktop=1
--fullscreen;;computer=classic fullscreen=1 desktop=1
--strong --fullscreen;;computer=strong fullscreen=1 desktop=1
--fullscreen --strong;;computer=strong fullscreen=1 desktop=1
;strong;computer=classic fullscreen=0 desktop=1
--strong;classic;computer=strong fullscreen=0 desktop=1
EOF

# --- No display named: one line on standard error, status 1, the game never started. --------
run "$launcher" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER --
if [ "$status" -eq 1 ] && [ -z "$out" ] && [ "$(lineCount "$err")" -eq 1 ] &&
    [[ $err == *"no display"* ]]; then
    pass "no display: status 1, one line: $err"
else
    fail "no display: expected status 1 and one line saying so; got status $status:" \
        "stdout '$out', stderr '$err'"
fi

# --- A display that cannot be opened: the game itself says so, and is not left running unseen
# on an off-screen driver. Run from the build tree, from a prefix with a space in its name,
# and through a link to the launcher from another folder. -----------------------------------
badDisplay=$(freeDisplay 161 199) || {
    fail "found no unused display number"
    finish
}
prefix="$work/installed here"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    fail "cmake --install into '$prefix' failed:"
    sed 's/^/    /' "$work/install.log"
    finish
fi
mkdir -p "$work/bin"
ln -s "$prefix/games/quadrille" "$work/bin/quadrille"
for which in "$launcher" "$prefix/games/quadrille" "$work/bin/quadrille"; do
    run "$which" DISPLAY="$badDisplay" --
    if [ "$status" -eq 1 ] && [[ $err == *"cannot set the 320x240 16-bit video mode"* ]]; then
        pass "display $badDisplay cannot be opened, launcher $which: the game ran and ended with" \
            "status 1: ${err%%$'\n'*}"
    else
        fail "display $badDisplay cannot be opened, launcher $which: expected the game's own" \
            "message and status 1; got status $status, stderr '$err'"
    fi
done
run "$prefix/games/quadrille" -- --version
if [ "$status" -eq 0 ] && [ "$out" = "quadrille $version" ]; then
    pass "installed launcher: --version says $out"
else
    fail "installed launcher: --version gave status $status and '$out'"
fi

# --- Without the compatibility runtime: one line saying why, then the classic library. A copy
# of the launcher that looks for the runtime in an empty folder, beside the real game. -------
classic=$work/classic
mkdir -p "$classic/games" "$classic/lib/games/quadrille" "$work/no-runtime"
ln -s "$build/lib/games/quadrille/quadrille" "$classic/lib/games/quadrille/quadrille"
sed "s|^compatDir=.*|compatDir=\"$work/no-runtime\"|" "$launcher" >"$classic/games/quadrille"
chmod +x "$classic/games/quadrille"
run "$classic/games/quadrille" DISPLAY="$badDisplay" --
firstErr=${err%%$'\n'*}
if [ "$status" -eq 1 ] && [[ $firstErr == *libsdl1.2-compat* ]] &&
    [[ $err == *"cannot set the 320x240 16-bit video mode"* ]]; then
    pass "no compatibility runtime: says so ($firstErr), then the game runs on the classic library"
else
    fail "no compatibility runtime: expected a line naming libsdl1.2-compat, then the game's" \
        "own message; got status $status, stderr '$err'"
fi
run "$classic/games/quadrille" -u DISPLAY WAYLAND_DISPLAY=wayland-0 --
if [ "$status" -eq 1 ] && [ -z "$out" ]; then
    pass "no compatibility runtime, Wayland only: status 1, nothing drawn in the terminal"
else
    fail "no compatibility runtime, Wayland only: expected status 1 and nothing on standard" \
        "output; got status $status, $(printf '%s' "$out" | wc -c) bytes on standard output"
fi

# Stands in for xrandr: two monitors side by side, the primary (*) a 1920 x 1080 one listed last.
mkdir -p "$work/xrandr"
cat >"$work/xrandr/xrandr" <<'EOF'
#!/bin/sh
echo 'Monitors: 2'
echo ' 0: +HDMI-1 1280/340x1024/270+0+0  HDMI-1'
echo ' 1: +*DP-1 1920/527x1080/296+1280+0  DP-1'
EOF
chmod +x "$work/xrandr/xrandr"

# --- Window size on screens of several sizes: screen | which launcher | SDL12COMPAT_WINDOW_SCALING
# set by the player | window | signal that ends it | status it ends with. -------------------
while IFS='|' read -r -u 3 screen where playerScale wantWindow signal wantStatus; do
    [ -n "$screen" ] || continue
    envArgs=()
    case $where in
    build) which=$launcher ;;
    installed) which=$prefix/games/quadrille ;;
    classic) which=$classic/games/quadrille ;;
    # xrandr, where there is one, names the monitors: the primary one sets the size.
    build+xrandr)
        which=$launcher
        envArgs+=(PATH="$work/xrandr:$PATH")
        ;;
    esac
    what="screen $screen, $where launcher${playerScale:+, SDL12COMPAT_WINDOW_SCALING=$playerScale}"
    if ! startX "$screen"; then
        fail "$what: Xvfb did not start"
        cat "$work/xvfb.log"
        continue
    fi
    envArgs+=(DISPLAY="$display")
    [ -n "$playerScale" ] && envArgs+=(SDL12COMPAT_WINDOW_SCALING="$playerScale")
    # Started as from a terminal, with Ctrl-C's signal not ignored as a background job's is.
    env --default-signal=INT "${envArgs[@]}" "$which" </dev/null >"$work/game.out" \
        2>"$work/game.err" &
    gamePid=$!
    if ! findWindow "$gamePid"; then
        fail "$what: no window within 10 s"
        sed 's/^/    stderr: /' "$work/game.err"
    else
        if waitForWindowSize "$wantWindow" "$gamePid"; then
            pass "$what: the window is $size"
        else
            fail "$what: the window is ${size:-gone}, not $wantWindow"
        fi
        # A scale the launcher does not take is named in one line, with the one it uses.
        warning=$(grep -c SDL12COMPAT_WINDOW_SCALING "$work/game.err" || true)
        if [ -n "$playerScale" ] && [[ ! $playerScale =~ ^[1-4]$ ]]; then
            wantWarning="quadrille: SDL12COMPAT_WINDOW_SCALING='$playerScale' is not a whole"
            wantWarning+=" number from 1 to 4; using $((${wantWindow%x*} / 320)), which fits the screen"
            if [ "$warning" -eq 1 ] && grep -qxF "$wantWarning" "$work/game.err"; then
                pass "$what: one line says so: $wantWarning"
            else
                fail "$what: expected the one line '$wantWarning'; standard error:"
                sed 's/^/    /' "$work/game.err"
            fi
        elif [ "$warning" -ne 0 ]; then
            fail "$what: a line about the scale, where none was expected:"
            sed 's/^/    /' "$work/game.err"
        fi
        if signalAndWait "$gamePid" "$signal" 1000; then
            if [ "$endStatus" -eq "$wantStatus" ]; then
                pass "$what: $signal ended the game in $tookMs ms, status $endStatus"
            else
                fail "$what: $signal ended the game with status $endStatus, not $wantStatus"
            fi
        else
            fail "$what: the game was still running 1 s after $signal"
        fi
    fi
    killProcess "$gamePid"
    gamePid=
    stopX
done 3<<EOF
1920x1080|build||1280x960|TERM|143
1280x1024|build||960x720|INT|130
1024x768|build||640x480|TERM|143
1024x816|build||960x720|TERM|143
1023x816|build||640x480|TERM|143
1024x815|build||640x480|TERM|143
800x600|build||640x480|TERM|143
640x480|build||320x240|TERM|143
1280x1024|build|1|320x240|TERM|143
1280x1024|build|2|640x480|HUP|129
1280x1024|build|4|1280x960|TERM|143
1280x1024|build|9|960x720|TERM|143
1280x1024|build|2.5|960x720|TERM|143
1280x1024|build|0|960x720|TERM|143
1280x1024|build|abc|960x720|TERM|143
1920x1080|build|5|1280x960|TERM|143
640x480|build|-1|320x240|TERM|143
1280x1024|build+xrandr||1280x960|TERM|143
1280x1024|installed||960x720|TERM|143
1280x1024|classic||320x240|KILL|137
1280x1024|classic||320x240|TERM|0
EOF

finish
