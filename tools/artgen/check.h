// Checks the four picture files against what the game relies on: file layout, sheet
// regions and their masks, colour keys, and the fixed spots of the big pictures.
#pragma once

#include <string>
#include <vector>

namespace artgen {

// Reads board.bmp, title.bmp, sprites.bmp and results.bmp from dir; returns one line for
// every problem found, none when all is well.
std::vector<std::string> checkArtworkDir(const std::string &dir);

} // namespace artgen
