// The title menu: four entries, a marker moved with up and down and confirmed with action.
#pragma once

#include "SDL.h"

// Entries of the menu, top to bottom: SMALL, NORMAL, LARGE, REBOOT.
const int MENU_ENTRIES = 4;
// The marker's top-left for entry 0; each entry lies MENU_ENTRY_PITCH lower.
const Sint16 MENU_MARKER_X = 41;
const Sint16 MENU_MARKER_Y = 146;
const int MENU_ENTRY_PITCH = 14;

// Shows the title screen and returns the confirmed entry, 0 to 3; it returns only on a
// confirmation. Called by the program's outer loop before every match.
int runMenu();
