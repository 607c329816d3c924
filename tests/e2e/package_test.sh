#!/usr/bin/env bash
# The Debian package as a player gets it: builds it with cpack, checks its name, fields and
# contents, has lintian, desktop-file-validate, appstreamcli and man check what it installs,
# unpacks it with dpkg -x into a temporary folder and runs the unpacked launcher in its own
# Xvfb on a 1280 x 1024 screen: the window must be an exact 3 x copy of the title screen, and
# SIGTERM must end the game within a second.
#
#   package_test.sh BUILD-DIR SOURCE-DIR VERSION OUTPUT-DIR
#
# Writes the package's lintian report and a screenshot (title-3x.png) into OUTPUT-DIR. Prints
# PASS or FAIL for each check; exits 1 when any check failed.
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD-DIR SOURCE-DIR VERSION OUTPUT-DIR" >&2
    exit 2
fi
build=$(realpath "$1")
source=$(realpath "$2")
version=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/desktop_lib.sh"
trap 'cleanUpDesktop; rm -rf "$work"' EXIT
trap 'exit 3' INT TERM HUP
mkdir -p "$output"
rm -f "$output"/*.png "$output"/lintian.txt

unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man Xvfb \
    xdotool xwd xwininfo xdpyinfo convert python3; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (packages: cmake dpkg-dev lintian desktop-file-utils" \
            "appstream man-db xvfb xdotool x11-apps x11-utils imagemagick python3)"
    fi
done
[ "$failures" -eq 0 ] || finish

# --- Build the package. ------------------------------------------------------------------------
arch=$(dpkg --print-architecture)
deb=$work/pkg/quadrille_${version}_$arch.deb
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1; then
    fail "cpack -G DEB failed:"
    sed 's/^/    /' "$work/cpack.log"
    finish
fi
if [ -f "$deb" ]; then
    pass "cpack made $(basename "$deb")"
else
    fail "cpack made no $(basename "$deb"); it made: $(cd "$work/pkg" && echo *.deb)"
    finish
fi

# --- Control fields: field | what its value must be (a shell pattern). -------------------------
while IFS='|' read -r -u 3 field pattern; do
    value=$(dpkg-deb -f "$deb" "$field")
    # shellcheck disable=SC2053 # the pattern is meant to match as a pattern
    if [[ $value == $pattern ]]; then
        pass "field $field: $value"
    else
        fail "field $field is '$value', expected $pattern"
    fi
done 3<<EOF
Package|quadrille
Version|$version
Architecture|$arch
Section|games
Depends|*libsdl1.2-compat*
Depends|*libsdl1.2debian*
Depends|*libc6*
EOF

# --- lintian --pedantic: no errors, and the program built and stripped as Debian's own are; its
# other remarks are listed in the report. -------------------------------------------------------
lintianStatus=0
lintian --pedantic --display-info --display-experimental --info "$deb" >"$output/lintian.txt" 2>&1 || lintianStatus=$?
remarks=$(grep -cE '^[EWIP]: ' "$output/lintian.txt" || true)
if [ "$lintianStatus" -eq 0 ] && ! grep -q '^E: ' "$output/lintian.txt"; then
    pass "lintian: no errors, $remarks remark(s) in $output/lintian.txt"
else
    fail "lintian: status $lintianStatus:"
    grep -E '^[EW]: ' "$output/lintian.txt" | sed 's/^/    /'
fi
grep -E '^[WIP]: ' "$output/lintian.txt" | sed 's/^/    lintian: /' || true
# Every tag but the experimental one that Debian's layout for games brings. A Debug build (the
# sanitizer build) has no optimiser, and so no _FORTIFY_SOURCE: there that tag is expected.
allowed='^X: quadrille: executable-in-usr-lib '
buildType=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
hardeningTags="hardening-no-bindnow hardening-no-fortify-functions binary-has-unneeded-section"
if [ "$buildType" = Debug ]; then
    allowed+='|^I: quadrille: hardening-no-fortify-functions '
    hardeningTags="hardening-no-bindnow binary-has-unneeded-section"
fi
others=$(lintianTags "$output/lintian.txt" | grep -vE "$allowed" || true)
if [ -z "$others" ]; then
    pass "lintian --pedantic -I -E: no tag but executable-in-usr-lib"
else
    fail "lintian --pedantic -I -E: tags other than executable-in-usr-lib:"
    sed 's/^/    /' <<<"$others"
fi
for tag in $hardeningTags; do
    if grep -qE "^[EWIPX]: quadrille[^ ]*: $tag( |\$)" "$output/lintian.txt"; then
        fail "lintian: $tag"
    else
        pass "lintian: no $tag"
    fi
done

# --- Unpacked: Debian's layout for games, and the files the desktop reads. ---------------------
root=$work/root
dpkg -x "$deb" "$root"
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -1)
while IFS='|' read -r -u 3 path kind; do
    if [ "$kind" = executable ] && [ -x "$root/$path" ] && [ -f "$root/$path" ]; then
        pass "unpacked: $path, executable"
    elif [ "$kind" = file ] && [ -f "$root/$path" ]; then
        pass "unpacked: $path"
    else
        fail "unpacked: no $kind $path"
    fi
done 3<<EOF
usr/games/quadrille|executable
usr/lib/games/quadrille/quadrille|executable
usr/share/applications/quadrille.desktop|file
usr/share/man/man6/quadrille.6.gz|file
usr/share/doc/quadrille/copyright|file
usr/share/doc/quadrille/changelog.gz|file
${metainfo#"$root/"}|file
EOF
# Every icon drawn for the game is in the package, where the desktop entry's Icon finds it.
if [ -d "$source/data/icons" ]; then
    missing=0
    while IFS= read -r icon; do
        if [ ! -f "$root/usr/share/icons/hicolor/$icon" ]; then
            fail "unpacked: icon $icon is not in usr/share/icons/hicolor"
            missing=1
        fi
    done < <(cd "$source/data/icons" && find . -name '*.png' | sed 's|^\./||')
    [ "$missing" -eq 1 ] || pass "unpacked: every icon of data/icons in usr/share/icons/hicolor"
fi

# --- Validators: tool | file. ---------------------------------------------------------------------
checkTool() {
    local what=$1 status=0
    shift
    "$@" >"$work/tool.out" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        pass "$what: $(tr '\n' ' ' <"$work/tool.out" | cut -c 1-200)"
    else
        fail "$what: status $status:"
        sed 's/^/    /' "$work/tool.out"
    fi
}
checkTool "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/quadrille.desktop"
checkTool "appstreamcli validate --no-net" appstreamcli validate --no-net "$metainfo"
# The man page renders without a warning (the same call as lintian's own check).
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$root/usr/share/man/man6/quadrille.6.gz" >/dev/null 2>"$work/man.err" || true
if [ -s "$work/man.err" ]; then
    fail "man -l: warnings:"
    sed 's/^/    /' "$work/man.err"
else
    pass "man -l: renders without warnings"
fi

# --- One licence everywhere: MIT in LICENSE, the machine-readable copyright and the metainfo. --
copyright=$root/usr/share/doc/quadrille/copyright
if [ "$(head -1 "$source/LICENSE")" = "MIT License" ] &&
    head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
    grep -qx 'License: MIT' "$copyright" && ! grep -q '^License: [^M]' "$copyright" &&
    grep -q '<project_license>MIT</project_license>' "$metainfo" &&
    grep -q '<metadata_license>' "$metainfo"; then
    pass "licence: MIT in LICENSE, the DEP-5 copyright and the metainfo's project_license"
else
    fail "licence: LICENSE, the copyright file and the metainfo do not all say MIT"
fi

# --- One version everywhere: launcher, metainfo release, manual page, package. ------------------
launcher=$root/usr/games/quadrille
got=$("$launcher" --version 2>&1) || true
if [ "$got" = "quadrille $version" ]; then
    pass "unpacked launcher: --version says $got"
else
    fail "unpacked launcher: --version says '$got', not 'quadrille $version'"
fi
if grep -q "<release version=\"$version\"" "$metainfo"; then
    pass "metainfo: a release entry for $version"
else
    fail "metainfo: no release entry for $version"
fi
if zcat "$root/usr/share/man/man6/quadrille.6.gz" | grep -q "^\.TH .*Quadrille $version"; then
    pass "manual page: its header names version $version"
else
    fail "manual page: its header does not name version $version"
fi

# --- The unpacked game on a 1280 x 1024 screen. -------------------------------------------------
if ! startX 1280x1024; then
    fail "Xvfb did not start"
    cat "$work/xvfb.log"
    finish
fi
DISPLAY=$display "$launcher" </dev/null >"$work/game.out" 2>"$work/game.err" &
gamePid=$!
if ! findWindow "$gamePid"; then
    fail "the unpacked game opened no window within 10 s"
    sed 's/^/    stderr: /' "$work/game.err"
    finish
fi
if waitForWindowSize 960x720 "$gamePid"; then
    pass "window: 960x720"
else
    fail "window: ${size:-gone}, not 960x720"
fi

# Takes screenshots until one is an exact 3 x copy of the title screen, or 20 s have passed
# (the first frames may not be there yet; each check takes a second or two on a busy machine).
verdict=
deadline=$(($(date +%s%N) + 20000000000))
shown=0
while [ "$(date +%s%N)" -lt "$deadline" ]; do
    currentWindow
    if [ -n "$window" ] && shootWindow && isTitleAt "$work/shot.ppm" 3; then
        shown=1
        break
    fi
    sleep 0.05
done
if [ -f "$work/shot.ppm" ]; then
    convert "$work/shot.ppm" "$output/title-3x.png"
fi
if [ "$shown" -eq 1 ]; then
    pass "screenshot: $verdict"
else
    fail "screenshot: ${verdict:-no screenshot could be taken} (see $output/title-3x.png)"
fi

if signalAndWait "$gamePid" TERM 1000; then
    if [ "$endStatus" -eq 143 ]; then
        pass "SIGTERM ended the game in $tookMs ms, status $endStatus"
    else
        fail "SIGTERM ended the game with status $endStatus, not 143"
    fi
else
    fail "the game was still running 1 s after SIGTERM"
fi
killProcess "$gamePid"
gamePid=
finish
