// Pictures for looking at the artwork: a contact sheet of the four files and mock screens.
#pragma once

#include "image.h"

#include <string>

namespace artgen {

// board, title, sprites and results from dir, each enlarged three times (nearest pixel).
Canvas contactSheet(const std::string &dir);

// Screens put together from the files in dir the way the game draws them (16-bit colour,
// colour keys, the board lattice), enlarged twice: a match under way, the title menu, and
// finished matches with their banners.
Canvas mockScreens(const std::string &dir);

} // namespace artgen
