#!/bin/bash
# PORTMASTER: quadrille.zip, Quadrille.sh
# Starts Quadrille, Dots and Boxes against the computer, on a handheld through PortMaster: full
# screen at the largest whole multiple of 320 x 240, read from the device's own pad. REBOOT on
# the title menu ends the game and returns to the device's menu.
# shellcheck disable=SC2154 # directory, sdl_controllerconfig, GPTOKEYB, ... come from control.txt

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

# PortMaster's own folder, where each firmware keeps it.
if [ -d "/opt/system/Tools/PortMaster/" ]; then
  controlfolder="/opt/system/Tools/PortMaster"
elif [ -d "/opt/tools/PortMaster/" ]; then
  controlfolder="/opt/tools/PortMaster"
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder="$XDG_DATA_HOME/PortMaster"
else
  controlfolder="/roms/ports/PortMaster"
fi

# shellcheck source=/dev/null
source "$controlfolder/control.txt"
# shellcheck source=/dev/null
[ -f "${controlfolder}/mod_${CFW_NAME}.txt" ] && source "${controlfolder}/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR="/$directory/ports/quadrille"
cd "$GAMEDIR" || exit 1

# Everything the script and the game say goes to log.txt (and to the screen's console).
: >"$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1
echo "Quadrille for $DEVICE_ARCH on $CFW_NAME, $DISPLAY_WIDTH x $DISPLAY_HEIGHT"

# The 32-bit program on a 32-bit system, the 64-bit one on the others; each with its own copy
# of SDL 1.2 (libSDL-1.2.so.0), which runs on the device's SDL2.
if [ "$DEVICE_ARCH" = "armhf" ]; then
  export PORT_32BIT="Y"
fi
export LD_LIBRARY_PATH="$GAMEDIR/libs.${DEVICE_ARCH}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"

# The game's handheld behaviour: full screen, whole multiples with sharp pixels, the pad read
# through SDL2's controller mapping, REBOOT ending the game.
export QUADRILLE_HANDHELD=1
# The computer the player plays against: the classic one here, the strong one in the port's
# second script, "Quadrille - Strong Computer.sh", which is this script with this line changed.
export QUADRILLE_COMPUTER=classic
export SDL12COMPAT_SCALE_METHOD=nearest

# gptokeyb for the device's exit hotkey alone: no key mapping, the game reads the pad itself.
$GPTOKEYB "quadrille.${DEVICE_ARCH}" &
pm_platform_helper "$GAMEDIR/quadrille.${DEVICE_ARCH}"
"$GAMEDIR/quadrille.${DEVICE_ARCH}"
status=$?

pm_finish
# The game's own status: 0 when the player chose REBOOT.
exit $status
