#!/usr/bin/env bash
# Builds SDL 1.2 for the web build: Debian 12's own source package libsdl1.2, fetched with
# apt-get source and unpacked (checked and patched) by dpkg-source, compiled with emcc into a
# static wasm archive with our configuration, cmake/web/SDL_config.h. Only what the game needs
# is compiled: the core, events, software video with the dummy driver (made the default by
# cmake/web/sdl-dummy-video-default.patch), RWops, the unix timer, the dummy joystick and the
# stub thread functions; no audio, CD-ROM or shared-object loading. Does nothing, offline, when
# OUT-DIR is already built from the same recipe (this script and the two files above); the marker
# OUT-DIR/.quadrille-web-sdl names the Debian version it was built from, and removing OUT-DIR
# takes up a newer one. Needs network access otherwise; root is not needed.
#
#   tools/web-sdl.sh OUT-DIR        (from the repository root: tools/web-sdl.sh build/web-sdl)
#
# It leaves:
#   OUT-DIR/lib/libSDL.a            the archive
#   OUT-DIR/include/SDL/            SDL's public headers and our SDL_config.h
#   OUT-DIR/share/SDL-LICENSE.txt   SDL's licence, which the page carries
#   OUT-DIR/share/source/           what it was built from: the source package, our patch and
#                                   configuration
#
# Apt runs on a private state folder beside it (OUT-DIR.apt), so the machine's own package
# setup is not changed (its apt sources give the archive's address); the source and the objects are kept there too.
set -euo pipefail

me=$(basename "$0")
if [ $# -ne 1 ]; then
    echo "usage: $0 OUT-DIR" >&2
    exit 2
fi
out=$(realpath -m "$1")
apt=$out.apt
stamp=$out/.quadrille-web-sdl
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
config=$root/cmake/web/SDL_config.h
patchFile=$root/cmake/web/sdl-dummy-video-default.patch
package=libsdl1.2
. "$root/tools/private-apt.sh"
# emcc runs parts of itself under node, which must find Debian's JavaScript modules (acorn).
export NODE_PATH=/usr/share/nodejs

# The SDL sources compiled, relative to its src/. Not stdlib/SDL_qsort.c: SDL_qsort is the C
# library's qsort here (HAVE_QSORT), and Debian's file is a stand-alone qsortG that SDL never calls.
sources=(
    SDL.c SDL_error.c SDL_fatal.c
    stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c stdlib/SDL_stdlib.c
    stdlib/SDL_string.c
    cpuinfo/SDL_cpuinfo.c
    events/SDL_active.c events/SDL_events.c events/SDL_expose.c events/SDL_keyboard.c
    events/SDL_mouse.c events/SDL_quit.c events/SDL_resize.c
    file/SDL_rwops.c
    video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c
    video/SDL_blit_A.c video/SDL_blit_N.c video/SDL_bmp.c video/SDL_cursor.c video/SDL_gamma.c
    video/SDL_pixels.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_yuv.c
    video/SDL_yuv_sw.c
    video/dummy/SDL_nullevents.c video/dummy/SDL_nullmouse.c video/dummy/SDL_nullvideo.c
    timer/SDL_timer.c timer/unix/SDL_systimer.c
    joystick/SDL_joystick.c joystick/dummy/SDL_sysjoystick.c
    thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c
    thread/generic/SDL_syssem.c thread/generic/SDL_systhread.c
    loadso/dummy/SDL_sysloadso.c
)
cflags=(-O2 -D_GNU_SOURCE=1)

# What the build is made from besides the source package: a change to any of it rebuilds.
recipe=$(cat "$0" "$root/tools/private-apt.sh" "$config" "$patchFile" | sha256sum | cut -d' ' -f1)

if [ -f "$stamp" ] && [ "$(sed -n 's/^recipe //p' "$stamp")" = "$recipe" ]; then
    echo "web SDL up to date: $out ($(sed -n 's/^source //p' "$stamp"))"
    exit 0
fi

# Stops with one line saying why; the first error apt or dpkg-source wrote to LOG is the reason.
fail() {
    local why=$1 log=${2:-}
    local detail=""
    if [ -n "$log" ] && [ -f "$log" ]; then
        detail=$(grep -m1 -E '^(E: |dpkg-source: error: )' "$log" || tail -n1 "$log")
    fi
    echo "$me: $why${detail:+: $detail}" >&2
    exit 1
}

for tool in apt-get dpkg-source patch emcc emar; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages: apt, dpkg-dev, patch, emscripten)"
done

echo "Building SDL 1.2 for the web in $out"
# Debian's archive as this machine's apt reaches it (tools/private-apt.sh).
mirror=$(quadrille_debian_mirror)
securityMirror=$(quadrille_debian_security_mirror)
start=$SECONDS
rm -rf "$apt" "$out.new"
mkdir -p "$apt/src" "$apt/obj"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
quadrille_private_apt "$apt" \
    "deb-src [signed-by=$keyring] $mirror bookworm main" \
    "deb-src [signed-by=$keyring] $mirror bookworm-updates main" \
    "deb-src [signed-by=$keyring] $securityMirror bookworm-security main"

# The source indexes come signed by the Debian archive's keys; apt checks each downloaded file
# (the .dsc and the tarballs) against the hashes they list.
apt-get "${aptOptions[@]}" -q update --error-on=any >"$apt/update.log" 2>&1 ||
    fail "cannot read Debian's source indexes" "$apt/update.log"
(cd "$apt/src" && apt-get "${aptOptions[@]}" -q source --download-only "$package") \
    >"$apt/source.log" 2>&1 || fail "cannot get Debian's source package $package" "$apt/source.log"
dsc=$(find "$apt/src" -maxdepth 1 -name "${package}_*.dsc" | head -n1)
[ -n "$dsc" ] || fail "apt-get source left no .dsc for $package"
version=$(sed -n 's/^Version: //p' "$dsc" | head -n1)

# dpkg-source checks every file against the sizes and checksums in the .dsc (refusing one
# without SHA-256) and applies Debian's patches. The .dsc's own signature is checked and
# required when Debian's uploader keyring is installed (package debian-keyring); without it
# the chain of trust is the signed index above.
extract=(--require-strong-checksums)
if [ -f /usr/share/keyrings/debian-keyring.gpg ]; then
    extract+=(--require-valid-signature)
fi
dpkg-source "${extract[@]}" -x "$dsc" "$apt/src/sdl" >"$apt/extract.log" 2>&1 ||
    fail "dpkg-source refused $package $version" "$apt/extract.log"
patch -p1 --forward --silent -d "$apt/src/sdl" <"$patchFile" >"$apt/patch.log" 2>&1 ||
    fail "cannot apply $(basename "$patchFile") to $package $version" "$apt/patch.log"

# The public headers with our configuration in place of configure's.
mkdir -p "$out.new/include/SDL" "$out.new/lib" "$out.new/share/source"
find "$apt/src/sdl/include" -maxdepth 1 -name 'SDL*.h' ! -name 'SDL_config*' \
    -exec cp -t "$out.new/include/SDL" {} +
cp "$apt/src/sdl/include/begin_code.h" "$apt/src/sdl/include/close_code.h" "$out.new/include/SDL"
cp "$config" "$out.new/include/SDL/SDL_config.h"

# Only these headers are on the include path, ahead of Emscripten's own SDL headers. Each
# object is named after its path (video/dummy/x.c -> video_dummy_x.o).
echo "Compiling ${#sources[@]} SDL files with $(nproc) jobs"
export WEB_SDL_SRC=$apt/src/sdl/src WEB_SDL_OBJ=$apt/obj
# shellcheck disable=SC2016 # expanded by the inner shell
if ! printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} bash -c '
        obj=$WEB_SDL_OBJ/$(echo "$1" | tr / _); obj=${obj%.c}.o
        emcc "${@:2}" -I"$0" -c "$WEB_SDL_SRC/$1" -o "$obj" >"$obj.log" 2>&1 ||
            { cat "$obj.log" >&2; exit 1; }' \
        "$out.new/include/SDL" {} "${cflags[@]}"; then
    fail "emcc could not compile SDL (messages above)"
fi
cat "$apt"/obj/*.log >"$apt/compile.log"
# Linked by its path: emcc takes -lSDL for its own JavaScript imitation of SDL.
emar rcs "$out.new/lib/libSDL.a" "$apt"/obj/*.o

cp "$apt/src/sdl/COPYING" "$out.new/share/SDL-LICENSE.txt"
cp "$dsc" "$apt"/src/"${package}"_*.tar.* "$out.new/share/source/"
cp "$patchFile" "$config" "$out.new/share/source/"

{
    echo "source $package $version"
    echo "recipe $recipe"
} >"$out.new/.quadrille-web-sdl"
rm -rf "$out"
mv "$out.new" "$out"
echo "web SDL ready: $out ($package $version, ${#sources[@]} files, $(du -h "$out/lib/libSDL.a" | cut -f1) archive, $((SECONDS - start)) s)"
