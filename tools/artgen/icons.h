// The game's desktop icon: a corner of a match on the printed field, drawn afresh for every
// size on its own pixel grid rather than scaled from one picture.
#pragma once

#include "png.h"

#include <vector>

namespace artgen {

// The sizes a desktop asks for, in pixels a side.
const std::vector<int> &iconSizes();

// The icon at one of iconSizes(); throws for any other size.
RgbaImage makeIcon(int size);

} // namespace artgen
