#include "sprites.h"

#include "palette.h"

#include <map>
#include <stdexcept>

namespace artgen {
namespace {

// The sheet's 31 colours. The key comes first and is the only one whose 16-bit form is
// (30, 0, 31); every other entry is far from it.
struct Ink {
    char id;
    Rgb rgb;
};

const std::vector<Ink> kInks = {
    {'.', kSpriteKey},
    {'W', colour::kWhite},
    {'m', colour::kNearWhite},
    // grey of the unclaimed box
    {'G', Rgb(208, 216, 228)},
    {'h', Rgb(132, 142, 162)},
    {'i', Rgb(100, 110, 132)},
    {'k', Rgb(64, 72, 96)},
    // the player's blue
    {'b', colour::kBluePale},
    {'c', colour::kBlueLight},
    {'B', colour::kBlue},
    {'d', colour::kBlueDark},
    {'D', colour::kBlueDeep},
    // the computer's red
    {'r', colour::kRedPale},
    {'R', colour::kRed},
    {'e', colour::kRedDark},
    {'E', colour::kRedDeep},
    // dots and cursor
    {'C', colour::kCyan},
    {'n', colour::kDeepCyan},
    {'w', Rgb(200, 216, 236)},
};

// A picture in one-character-a-pixel form. The shape is drawn with generic letters; the
// legend says which ink each letter takes, so one shape can serve the player and the
// computer alike. '.' is always transparent.
struct Art {
    std::vector<std::string> rows;
    std::map<char, char> legend;
};

// Raised tile, highlight top left: L light edge, H shine, F face, S shadow, X deep shadow.
// The bottom row is covered by a line drawn below the box, so the shadow is two rows deep.
const std::vector<std::string> kBox = {
    // clang-format off
    "LLLLLLLLLLLLF",
    "LHHLFFFFFFFFS",
    "LHLFFFFFFFFFS",
    "LLFFFFFFFFFFS",
    "LFFFFFFFFFFFS",
    "LFFFFFFFFFFFS",
    "LFFFFFFFFFFFS",
    "LFFFFFFFFFFFS",
    "LFFFFFFFFFFFS",
    "LFFFFFFFFFFFS",
    "LFFFFFFFFFFSS",
    "FSSSSSSSSSSSX",
    "XXXXXXXXXXXXX",
    // clang-format on
};

// A round dot: rim light above (R) and dark below (r), face F with shine H and shade f.
// The three corner pixels each side are transparent so the lines can tuck in.
const std::vector<std::string> kDot = {
    // clang-format off
    "..RRR..",
    ".RHFFR.",
    "RHFFFFr",
    "RFFFFfr",
    "RFFFffr",
    ".rfffr.",
    "..rrr..",
    // clang-format on
};

// Lines: O the dark edge, I the colour, C the white core; the ends of the inner rows are
// left open where the dots sit.
const std::vector<std::string> kHLine = {
    // clang-format off
    "OOOOOOOOOOOOO",
    ".IIIIIIIIIII.",
    ".CCCCCCCCCCC.",
    ".IIIIIIIIIII.",
    "OOOOOOOOOOOOO",
    // clang-format on
};

const std::vector<std::string> kVLine = {
    // clang-format off
    "O...O",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "OICIO",
    "O...O",
    // clang-format on
};

// The computer's latest line: the same outline with the inside striped across the line.
const std::vector<std::string> kHLineLast = {
    // clang-format off
    "OOOOOOOOOOOOO",
    ".ICICICICICI.",
    ".ICICICICICI.",
    ".ICICICICICI.",
    "OOOOOOOOOOOOO",
    // clang-format on
};

const std::vector<std::string> kVLineLast = {
    // clang-format off
    "O...O",
    "OIIIO",
    "OCCCO",
    "OIIIO",
    "OCCCO",
    "OIIIO",
    "OCCCO",
    "OIIIO",
    "OCCCO",
    "OIIIO",
    "OCCCO",
    "OIIIO",
    "O...O",
    // clang-format on
};

// The cursor: a diamond ring around the dot, blue outside, cyan inside, white between.
const std::vector<std::string> kCursor = {
    // clang-format off
    "......B......",
    ".....BWB.....",
    "....BWWWB....",
    "...BWCCCWB...",
    "..BWC...CWB..",
    ".BWC.....CWB.",
    "BWWC.....CWWB",
    "BWWC.....CWWB",
    ".BBWC...CWBB.",
    "...BWCCCWB...",
    "....BWWWB....",
    ".....BWB.....",
    "......BB.....",
    // clang-format on
};

// The title menu's marker: a thin near-white frame, empty inside so the label shows.
std::vector<std::string> menuBar() {
    std::vector<std::string> rows(15, "m" + std::string(74, '.') + "m");
    rows.front() = rows.back() = std::string(76, 'm');
    return rows;
}

const std::vector<std::string> kSpareWhite = {
    // clang-format off
    "WWWWWWWWWWWWW",
    "WWWWWWWWWWWWW",
    "WWWWWWWWWWWWW",
    // clang-format on
};

using Legend = std::map<char, char>;
const Legend kGreyBox = {{'L', 'G'}, {'H', 'W'}, {'F', 'h'}, {'S', 'i'}, {'X', 'k'}};
const Legend kBlueBox = {{'L', 'b'}, {'H', 'W'}, {'F', 'B'}, {'S', 'd'}, {'X', 'D'}};
const Legend kRedBox = {{'L', 'r'}, {'H', 'W'}, {'F', 'R'}, {'S', 'e'}, {'X', 'E'}};
const Legend kPlainDot = {{'R', 'C'}, {'r', 'n'}, {'H', 'W'}, {'F', 'W'}, {'f', 'w'}};
const Legend kMarkedDot = {{'R', 'C'}, {'r', 'n'}, {'H', 'b'}, {'F', 'c'}, {'f', 'B'}};
const Legend kRedLine = {{'O', 'e'}, {'I', 'R'}, {'C', 'W'}};
const Legend kBlueLine = {{'O', 'd'}, {'I', 'B'}, {'C', 'W'}};
const Legend kOwnInks = {{'W', 'W'}, {'C', 'C'}, {'B', 'B'}, {'m', 'm'}};

struct Placed {
    SpriteRegion region;
    std::vector<std::string> rows;
    Legend legend;
};

// Built one entry at a time: GCC 12 at -O2 warns of uninitialised strings when a table of
// this many std::string members is one braced list.
const std::vector<Placed> &sheetLayout() {
    static const std::vector<Placed> layout = [] {
        std::vector<Placed> l;
        auto place = [&l](const char *name, int x, int y, int w, int h,
                          const std::vector<std::string> &rows, const Legend &legend) {
            l.push_back(Placed{SpriteRegion{name, x, y, w, h}, rows, legend});
        };
        place("SPR_BOX_EMPTY", 0, 0, 13, 13, kBox, kGreyBox);
        place("SPR_BOX_HUMAN", 13, 0, 13, 13, kBox, kBlueBox);
        place("SPR_BOX_COMPUTER", 26, 0, 13, 13, kBox, kRedBox);
        place("SPR_DOT", 39, 0, 7, 7, kDot, kPlainDot);
        place("SPR_DOT_MARKED", 46, 0, 7, 7, kDot, kMarkedDot);
        place("SPR_HLINE_LAST", 39, 7, 13, 5, kHLineLast, kRedLine);
        place("SPR_VLINE_COMPUTER", 0, 13, 5, 13, kVLine, kRedLine);
        place("SPR_HLINE_COMPUTER", 5, 13, 13, 5, kHLine, kRedLine);
        place("SPR_VLINE_HUMAN", 18, 13, 5, 13, kVLine, kBlueLine);
        place("SPR_CURSOR", 23, 13, 13, 13, kCursor, kOwnInks);
        place("SPR_VLINE_LAST", 36, 13, 5, 13, kVLineLast, kRedLine);
        place("SPR_HLINE_HUMAN", 5, 21, 13, 5, kHLine, kBlueLine);
        place("SPR_MENU_BAR", 0, 26, 76, 15, menuBar(), kOwnInks);
        // Not a region: a white strip between the two horizontal lines, never drawn.
        place("", 5, 18, 13, 3, kSpareWhite, kOwnInks);
        return l;
    }();
    return layout;
}

} // namespace

const std::vector<SpriteRegion> &spriteRegions() {
    static const std::vector<SpriteRegion> regions = [] {
        std::vector<SpriteRegion> r;
        for (const Placed &p : sheetLayout())
            if (!p.region.name.empty())
                r.push_back(p.region);
        return r;
    }();
    return regions;
}

const SpriteRegion &spriteRegion(const std::string &name) {
    for (const SpriteRegion &r : spriteRegions())
        if (r.name == name)
            return r;
    throw std::runtime_error("no sprite region " + name);
}

IndexedImage makeSpriteSheet() {
    std::map<char, std::uint8_t> inkIndex;
    IndexedImage sheet;
    sheet.width = kSpriteSheetWidth;
    sheet.height = kSpriteSheetHeight;
    for (const Ink &ink : kInks) {
        inkIndex[ink.id] = static_cast<std::uint8_t>(sheet.palette.size());
        sheet.palette.push_back(ink.rgb);
    }
    // The file has exactly 31 entries; spare ones repeat white.
    while (sheet.palette.size() < kSpritePaletteSize)
        sheet.palette.push_back(colour::kWhite);
    sheet.pixels.assign(std::size_t(sheet.width * sheet.height), inkIndex.at('.'));

    for (const Placed &p : sheetLayout()) {
        const SpriteRegion &r = p.region;
        if (int(p.rows.size()) != r.h)
            throw std::runtime_error("sprite " + r.name + " has the wrong height");
        for (int y = 0; y < r.h; ++y) {
            const std::string &row = p.rows[std::size_t(y)];
            if (int(row.size()) != r.w)
                throw std::runtime_error("sprite " + r.name + " has a row of the wrong width");
            for (int x = 0; x < r.w; ++x) {
                char c = row[std::size_t(x)];
                char ink = c == '.' ? '.' : p.legend.at(c);
                sheet.pixels[std::size_t((r.y + y) * sheet.width + r.x + x)] = inkIndex.at(ink);
            }
        }
    }
    return sheet;
}

} // namespace artgen
