// The four pictures of the game and how each is stored.
#pragma once

#include "bmp.h"
#include "image.h"

#include <string>
#include <vector>

namespace artgen {

IndexedImage makeBoard();
IndexedImage makeTitle();
IndexedImage makeResults();

struct Artwork {
    std::string fileName;
    IndexedImage image;
    BmpOptions options;
};

// All four, in the order the game loads them.
std::vector<Artwork> makeArtwork();

} // namespace artgen
