// The game's desktop and web app icons: a corner of a match on the printed field, drawn afresh
// for every size on its own pixel grid rather than scaled from one picture.
#pragma once

#include "png.h"

#include <vector>

namespace artgen {

// The sizes a desktop asks for, in pixels a side.
const std::vector<int> &iconSizes();

// The sizes a web app's manifest gives, plain and maskable.
const std::vector<int> &appIconSizes();

// The icon at one of iconSizes() or appIconSizes(); throws for any other size.
RgbaImage makeIcon(int size);

// The maskable icon at one of appIconSizes(): opaque to its edges, its picture within the
// middle circle of 80 % of its width that any mask keeps; throws for any other size.
RgbaImage makeMaskableIcon(int size);

} // namespace artgen
