#!/usr/bin/env bash
# Makes the PortMaster port of Quadrille, OUT-DIR/quadrille.zip, laid out as PortMaster installs
# ports: the launch scripts beside the folder quadrille/ (Quadrille.sh, against the classic
# computer, and "Quadrille - Strong Computer.sh", the same script against the strong one, each
# an entry of the device's Ports menu); the folder holds the program for
# each architecture (quadrille.aarch64, quadrille.armhf, stripped), the SDL 1.2 each loads
# (libs.aarch64/, libs.armhf/: libSDL-1.2.so.0 from tools/handheld-sdl.sh), the licences, and
# PortMaster's port.json, README.md, gameinfo.xml, screenshot.png and cover.png. The script and
# the metadata are data/handheld/; the screenshot (a match in play) and the cover (the title menu)
# are the README's pictures, the game's own frames enlarged twice (tools/docs-pictures.sh).
#
#   tools/handheld-port.sh OUT-DIR AARCH64-BUILD ARMHF-BUILD SDL-DIR
#   (from the repository root: tools/handheld-port.sh build/handheld build/aarch64 build/armhf \
#       build/handheld-sdl)
#
# The unpacked port stays in OUT-DIR/port for a look.
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 OUT-DIR AARCH64-BUILD ARMHF-BUILD SDL-DIR" >&2
    exit 2
fi
out=$(realpath -m "$1")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
declare -A builds=([aarch64]=$(realpath -m "$2") [armhf]=$(realpath -m "$3"))
declare -A strips=([aarch64]=aarch64-linux-gnu-strip [armhf]=arm-linux-gnueabihf-strip)
sdl=$(realpath -m "$4")
data=$root/data/handheld

stage=$out/port
rm -rf "$stage" "$out/quadrille.zip"
game=$stage/quadrille
mkdir -p "$game/licenses"

install -m 755 "$data/Quadrille.sh" "$stage/Quadrille.sh"
# The second script: the first, naming itself and choosing the strong computer.
strongScript="Quadrille - Strong Computer.sh"
sed -e "s/^\(# PORTMASTER: quadrille.zip, \)Quadrille.sh\$/\1$strongScript/" \
    -e 's/^export QUADRILLE_COMPUTER=classic$/export QUADRILLE_COMPUTER=strong/' \
    "$data/Quadrille.sh" >"$stage/$strongScript"
chmod 755 "$stage/$strongScript"
for arch in aarch64 armhf; do
    program=${builds[$arch]}/quadrille
    [ -f "$program" ] || { echo "$0: no $arch program at $program" >&2; exit 1; }
    [ -f "$sdl/$arch/libSDL-1.2.so.0" ] || { echo "$0: no $arch SDL in $sdl" >&2; exit 1; }
    "${strips[$arch]}" --strip-all -o "$game/quadrille.$arch" "$program"
    chmod 755 "$game/quadrille.$arch"
    install -D -m 644 "$sdl/$arch/libSDL-1.2.so.0" "$game/libs.$arch/libSDL-1.2.so.0"
done
install -m 644 "$root/LICENSE" "$game/licenses/LICENSE.quadrille.txt"
install -m 644 "$sdl/LICENSE.txt" "$game/licenses/LICENSE.sdl12-compat.txt"
install -m 644 "$data/port.json" "$data/README.md" "$data/gameinfo.xml" "$game/"
install -m 644 "$root/docs/match.png" "$game/screenshot.png"
install -m 644 "$root/docs/title.png" "$game/cover.png"

# The same files give the same zip: fixed times (a release's SOURCE_DATE_EPOCH), names in order,
# no extra attributes.
"$root/tools/pack-zip.sh" "$stage" "$out/quadrille.zip"
echo "PortMaster port: $out/quadrille.zip ($(stat -c %s "$out/quadrille.zip") bytes)"
