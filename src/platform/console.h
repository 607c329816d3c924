// What the program does only on the console, started by the console's launcher (neither
// QUADRILLE_DESKTOP nor QUADRILLE_HANDHELD set), or started by hand without a launcher: every
// frame is flipped, joystick 0 is the console's buttons (read by the game's input code with
// their numbers), and leaving the game starts the console's launcher again.
#pragma once

// Replaces the process with the console's launcher at `path`, started from `dir` (chdir +
// execl); returns only if it could not be started. Called by sysStartLauncher on the console.
void consoleStartLauncher(const char *dir, const char *path);
