/*
 * Reads four BMP files back from a directory and tests them against fixed expectations, returning
 * a list of problems that is empty when none are found. checkFile compares each header with its
 * kFiles row and hands over the decoded picture; a picture of the right dimensions then goes to
 * its own checker, which samples pixels at hard-coded coordinates. Many colours are judged by
 * loose tests such as isRed and isTeal, so shades may vary where positions may not. Findings pass
 * through one shared Report, whose destructor adds the closing lines, so it must be destroyed
 * before the list is returned.
 */
#include "check.h"

#include "bmp.h"
#include "image.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace artgen {
namespace {

// What the game's loader expects of each file.
struct FileLayout {
    const char *name;
    std::uint32_t length;
    std::uint32_t dataOffset;
    int width;
    int height;
    std::uint32_t paletteEntries;
    // The raw header value, which is 0 for the files with 256 entries; paletteEntries is the count
    // after decodeBmp8 has resolved that 0.
    std::uint32_t coloursUsedField;
    int rowLength;
    int pixelsPerMetre;
};

// Order matters: checkArtworkDir pairs index 0 with checkBoard, 1 with checkTitle, 2 with
// checkSprites and 3 with checkResults. The numbers in a row must also agree with each other: for
// sprites.bmp, 54 + 4 * 31 = 178 and 178 + 76 * 41 = 3294.
const FileLayout kFiles[] = {
    {"board.bmp", 77878, 1078, 320, 240, 256, 0, 320, 2835},
    {"title.bmp", 77878, 1078, 320, 240, 256, 0, 320, 2835},
    {"sprites.bmp", 3294, 178, 76, 41, 31, 31, 76, 7874},
    {"results.bmp", 24746, 1078, 243, 97, 256, 0, 244, 2835},
};

// Collects problems, keeping the first few of each kind so one broken region does not bury
// the rest.
class Report {
  public:
    explicit Report(std::vector<std::string> &out) : out_(out) {}
    // Totals are known only at the end, so the count of held-back problems is written here. Ten
    // failures of one kind give three full lines and then "7 more like this". The vector behind
    // out_ must still be alive.
    ~Report() {
        for (const auto &kind : counts_)
            if (kind.second > kShown)
                out_.push_back(kind.first + ": " + std::to_string(kind.second - kShown) +
                               " more like this");
    }
    void fail(const std::string &where, const std::string &what) {
        // A kind is the message without its position, so the same message at many pixels shares
        // one counter. With no " at (" in the text, find returns npos and substr keeps all of it.
        std::string kind = where + ": " + what.substr(0, what.find(" at ("));
        if (++counts_[kind] <= kShown)
            out_.push_back(where + ": " + what);
    }
    // Returns cond, recording a problem when it is false.
    bool expect(bool cond, const std::string &where, const std::string &what) {
        if (!cond)
            fail(where, what);
        return cond;
    }

  private:
    static constexpr int kShown = 3;
    std::vector<std::string> &out_;
    std::map<std::string, int> counts_;
};

// Report::fail cuts messages at this exact " at (" prefix; other wording here would give each
// pixel its own kind and defeat the limit.
std::string at(int x, int y) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " at (%d, %d)", x, y);
    return buf;
}

int luma(Rgb c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}
// The margins demand a clear lead, not just a bright red channel: (96, 40, 40) passes, but (255,
// 220, 220) fails because red leads green by only 35.
bool isRed(Rgb c) {
    return c.r >= 96 && c.r > c.g + 48 && c.r > c.b + 32;
}
bool isBlue(Rgb c) {
    return c.b >= 96 && c.b > c.r + 48 && c.b > c.g + 16;
}
bool isWhite(Rgb c) {
    return std::min({c.r, c.g, c.b}) >= 200;
}
bool isCyan(Rgb c) {
    return c.b >= 150 && c.g >= 120 && c.r + 60 < c.g;
}
bool isGrey(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) <= 48 && !isWhite(c) &&
           luma(c) >= 48;
}
// There is no brightness floor, so (0, 40, 40) is teal and near-black at once, which is why
// checkBoard tests for both.
bool isTeal(Rgb c) {
    return c.g > c.r + 30 && c.b > c.r + 30;
}
bool isNearBlack(Rgb c) {
    return std::max({c.r, c.g, c.b}) <= 40;
}

// Transparency is compared after reduction to 16 bits, where neighbouring 24-bit colours share a
// value, so more than the exact key can count as clear.
const std::uint16_t kKey565 = toRgb565(Rgb(247, 0, 255));

// Returns true only if the picture decoded and its dimensions match, since the later checkers use
// fixed coordinates without testing bounds. Other header mismatches are reported but do not stop
// the pixel checks.
bool checkFile(Report &r, const std::string &dir, const FileLayout &want, IndexedImage &out) {
    std::string where = want.name;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readFile(dir + "/" + want.name);
    } catch (const std::exception &e) {
        r.fail(where, e.what());
        return false;
    }
    r.expect(bytes.size() == want.length, where, "file length " + std::to_string(bytes.size()));
    BmpInfo info;
    try {
        out = decodeBmp8(bytes, &info);
    } catch (const std::exception &e) {
        r.fail(where, e.what());
        return false;
    }
    r.expect(info.fileSize == want.length, where, "file-size field");
    r.expect(info.reservedIsZero, where, "reserved fields not zero");
    r.expect(info.dataOffset == want.dataOffset, where, "pixel data offset");
    r.expect(info.width == want.width && info.height == want.height, where, "width or height");
    r.expect(info.paletteEntries == want.paletteEntries, where, "palette entries");
    r.expect(info.coloursUsed == want.coloursUsedField, where, "colours-used field");
    r.expect(info.coloursImportant == 0, where, "colours-important field");
    r.expect(info.rowLength == want.rowLength, where, "row length");
    r.expect(info.imageSize == std::uint32_t(want.rowLength * want.height), where,
             "image-size field");
    r.expect(info.xPixelsPerMetre == want.pixelsPerMetre &&
                 info.yPixelsPerMetre == want.pixelsPerMetre,
             where, "pixels per metre");
    r.expect(info.paddingIsZero, where, "row padding not zero");
    return info.width == want.width && info.height == want.height;
}

// ---- sprite sheet ----

using Opaque = std::vector<std::pair<int, int>>; // inclusive x ranges of one row

struct ShapeCheck {
    const char *name;
    int x, y, w, h;
    // Whether pixel (i, j) of the region is opaque.
    bool (*opaque)(int i, int j);
};

bool allOpaque(int, int) {
    return true;
}
// Three pixels are clear at each corner of the 7 x 7 square, leaving 37 opaque. Coordinates
// outside the square count as opaque because they are not in the set, which the rim test in
// checkSprites has to allow for.
bool dotOpaque(int i, int j) {
    static const std::set<std::pair<int, int>> clear = {{0, 0}, {1, 0}, {5, 0}, {6, 0},
                                                        {0, 1}, {6, 1}, {0, 5}, {6, 5},
                                                        {0, 6}, {1, 6}, {5, 6}, {6, 6}};
    return clear.count({i, j}) == 0;
}
bool hlineOpaque(int i, int j) {
    return j == 0 || j == 4 || (i != 0 && i != 12);
}
bool vlineOpaque(int i, int j) {
    return i == 0 || i == 4 || (j != 0 && j != 12);
}
// Each entry of rows lists the opaque runs of one row, and j must be 0 to 12. Row 4 has 2 to 4 and
// 8 to 10, so the hole starts there at pixels 5 to 7; the last row, 6 to 7, is not symmetrical.
bool cursorOpaque(int i, int j) {
    static const std::vector<Opaque> rows = {
        {{6, 6}},          {{5, 7}},          {{4, 8}},          {{3, 9}},
        {{2, 4}, {8, 10}}, {{1, 3}, {9, 11}}, {{0, 3}, {9, 12}}, {{0, 3}, {9, 12}},
        {{1, 4}, {8, 11}}, {{3, 9}},          {{4, 8}},          {{5, 7}},
        {{6, 7}},
    };
    for (const auto &run : rows[std::size_t(j)])
        if (i >= run.first && i <= run.second)
            return true;
    return false;
}
bool menuBarOpaque(int i, int j) {
    return j == 0 || j == 14 || i == 0 || i == 75;
}

// Regions must stay inside the 76 x 41 sheet, since checkSprites indexes the image and its
// coverage map with them unchecked. Pixels in no region must hold the exact key colour, apart from
// the white strip at (5, 18), so a new sprite needs a row here.
const ShapeCheck kShapes[] = {
    {"SPR_BOX_EMPTY", 0, 0, 13, 13, allOpaque},
    {"SPR_BOX_HUMAN", 13, 0, 13, 13, allOpaque},
    {"SPR_BOX_COMPUTER", 26, 0, 13, 13, allOpaque},
    {"SPR_DOT", 39, 0, 7, 7, dotOpaque},
    {"SPR_DOT_MARKED", 46, 0, 7, 7, dotOpaque},
    {"SPR_HLINE_LAST", 39, 7, 13, 5, hlineOpaque},
    {"SPR_VLINE_COMPUTER", 0, 13, 5, 13, vlineOpaque},
    {"SPR_HLINE_COMPUTER", 5, 13, 13, 5, hlineOpaque},
    {"SPR_VLINE_HUMAN", 18, 13, 5, 13, vlineOpaque},
    {"SPR_CURSOR", 23, 13, 13, 13, cursorOpaque},
    {"SPR_VLINE_LAST", 36, 13, 5, 13, vlineOpaque},
    {"SPR_HLINE_HUMAN", 5, 21, 13, 5, hlineOpaque},
    {"SPR_MENU_BAR", 0, 26, 76, 15, menuBarOpaque},
};

// An unknown name is a mistake in the calling code, not in the artwork, so it throws instead of
// going into the Report.
const ShapeCheck &shape(const char *name) {
    for (const ShapeCheck &s : kShapes)
        if (std::string(s.name) == name)
            return s;
    throw std::logic_error(name);
}

// A line sprite, read along its length: edge rows (or columns) 0 and 4, inside 1..3.
void checkLine(Report &r, const IndexedImage &img, const char *name, bool (*hue)(Rgb),
               bool striped) {
    const ShapeCheck &s = shape(name);
    // The longer side gives the direction, so one set of tests serves horizontal and vertical
    // sprites: px(4, 1) is (s.x + 4, s.y + 1) when across and (s.x + 1, s.y + 4) otherwise.
    bool across = s.w > s.h;
    auto px = [&](int along, int side) {
        return across ? img.colourAt(s.x + along, s.y + side)
                      : img.colourAt(s.x + side, s.y + along);
    };
    int length = across ? s.w : s.h;
    for (int a = 0; a < length; ++a) {
        for (int side : {0, 4})
            r.expect(hue(px(a, side)) && luma(px(a, side)) < luma(px(length / 2, 1)), name,
                     "edge should be a darker shade of the owner's colour");
    }
    if (!striped) {
        // Both ends are skipped because the inner rows are transparent at positions 0 and 12.
        for (int a = 1; a < length - 1; ++a) {
            r.expect(hue(px(a, 1)) && hue(px(a, 3)), name, "inner rows not the owner's colour");
            r.expect(isWhite(px(a, 2)), name, "centre not white");
        }
        return;
    }
    bool sawWhite = false, sawColour = false;
    for (int a = 1; a < length - 1; ++a) {
        Rgb c = px(a, 1);
        r.expect(px(a, 2) == c && px(a, 3) == c, name, "stripes do not run across the line");
        r.expect(isWhite(c) || hue(c), name, "stripe neither white nor the owner's colour");
        sawWhite = sawWhite || isWhite(c);
        sawColour = sawColour || hue(c);
        // Stripes are one pixel wide, so whiteness must flip at each step. Position 1 has no
        // striped neighbour before it, as position 0 is transparent.
        if (a > 1)
            r.expect(isWhite(c) != isWhite(px(a - 1, 1)), name, "stripes do not alternate");
    }
    r.expect(sawWhite && sawColour, name, "needs both white and coloured stripes");
}

void checkSprites(Report &r, const IndexedImage &img) {
    const std::string where = "sprites.bmp";
    int keys = 0;
    // The whole palette is tested, so even an entry no pixel uses may not collide with the key.
    for (const Rgb &c : img.palette) {
        if (c == Rgb(247, 0, 255))
            ++keys;
        else
            r.expect(toRgb565(c) != kKey565, where,
                     "palette colour would turn transparent like the key");
    }
    r.expect(keys == 1, where, "key colour (247, 0, 255) must be in the palette exactly once");

    auto clear = [&](int x, int y) { return toRgb565(img.colourAt(x, y)) == kKey565; };
    std::vector<bool> covered(std::size_t(img.width * img.height), false);
    for (const ShapeCheck &s : kShapes)
        for (int j = 0; j < s.h; ++j)
            for (int i = 0; i < s.w; ++i) {
                covered[std::size_t((s.y + j) * img.width + s.x + i)] = true;
                bool want = s.opaque(i, j);
                // The two flags must differ: a pixel wanted opaque is not clear, and one wanted
                // transparent is. The reported position is relative to the sprite, not the sheet.
                r.expect(clear(s.x + i, s.y + j) != want, s.name,
                         std::string(want ? "should be opaque" : "should be transparent") +
                             at(i, j));
            }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 13; ++i) {
            covered[std::size_t((18 + j) * img.width + 5 + i)] = true;
            r.expect(img.colourAt(5 + i, 18 + j) == Rgb(255, 255, 255), where,
                     "spare strip not white" + at(5 + i, 18 + j));
        }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!covered[std::size_t(y * img.width + x)])
                r.expect(img.colourAt(x, y) == Rgb(247, 0, 255), where,
                         "pixel outside every region is not the key colour" + at(x, y));

    // Boxes: a face of their colour and a highlight clearly lighter than it.
    struct BoxHue {
        const char *name;
        bool (*hue)(Rgb);
    };
    for (const BoxHue &b : {BoxHue{"SPR_BOX_EMPTY", isGrey}, BoxHue{"SPR_BOX_HUMAN", isBlue},
                            BoxHue{"SPR_BOX_COMPUTER", isRed}}) {
        const ShapeCheck &s = shape(b.name);
        // The centre of the 13 x 13 box stands for its face. The highlight may be anywhere in the
        // box, but must be at least 60 brighter.
        Rgb face = img.colourAt(s.x + 6, s.y + 6);
        r.expect(b.hue(face), b.name, "face has the wrong colour");
        int brightest = 0;
        for (int j = 0; j < s.h; ++j)
            for (int i = 0; i < s.w; ++i)
                brightest = std::max(brightest, luma(img.colourAt(s.x + i, s.y + j)));
        r.expect(brightest >= luma(face) + 60, b.name, "no light highlight");
    }

    // Dots: one shared cyan rim, white or blue face.
    const ShapeCheck &dot = shape("SPR_DOT");
    const ShapeCheck &marked = shape("SPR_DOT_MARKED");
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            if (!dotOpaque(i, j))
                continue;
            // A rim pixel has a clear side neighbour or lies on the square's border. The border
            // tests are needed because dotOpaque(-1, 3) returns true. (1, 1) is rim through (0,
            // 1), while (2, 1) has four opaque neighbours and is skipped.
            bool rim = !dotOpaque(i - 1, j) || !dotOpaque(i + 1, j) || !dotOpaque(i, j - 1) ||
                       !dotOpaque(i, j + 1) || i == 0 || j == 0 || i == 6 || j == 6;
            Rgb a = img.colourAt(dot.x + i, dot.y + j);
            Rgb b = img.colourAt(marked.x + i, marked.y + j);
            if (rim) {
                r.expect(isCyan(a), "SPR_DOT", "rim not cyan" + at(i, j));
                r.expect(a == b, "SPR_DOT_MARKED", "rim differs from the plain dot's" + at(i, j));
            }
        }
    r.expect(isWhite(img.colourAt(dot.x + 3, dot.y + 3)), "SPR_DOT", "face not white");
    r.expect(isBlue(img.colourAt(marked.x + 3, marked.y + 3)), "SPR_DOT_MARKED", "face not blue");

    checkLine(r, img, "SPR_HLINE_COMPUTER", isRed, false);
    checkLine(r, img, "SPR_VLINE_COMPUTER", isRed, false);
    checkLine(r, img, "SPR_HLINE_HUMAN", isBlue, false);
    checkLine(r, img, "SPR_VLINE_HUMAN", isBlue, false);
    checkLine(r, img, "SPR_HLINE_LAST", isRed, true);
    checkLine(r, img, "SPR_VLINE_LAST", isRed, true);

    const ShapeCheck &cur = shape("SPR_CURSOR");
    // One pixel of each colour is enough, and a single pixel such as (0, 130, 200) satisfies both
    // cyan and blue.
    bool white = false, cyan = false, blue = false;
    for (int j = 0; j < cur.h; ++j)
        for (int i = 0; i < cur.w; ++i)
            if (cursorOpaque(i, j)) {
                Rgb c = img.colourAt(cur.x + i, cur.y + j);
                white = white || isWhite(c);
                cyan = cyan || isCyan(c);
                blue = blue || isBlue(c);
            }
    r.expect(white && cyan && blue, "SPR_CURSOR", "should be white with cyan and blue");

    const ShapeCheck &bar = shape("SPR_MENU_BAR");
    for (int j = 0; j < bar.h; ++j)
        for (int i = 0; i < bar.w; ++i)
            if (menuBarOpaque(i, j))
                r.expect(isWhite(img.colourAt(bar.x + i, bar.y + j)), "SPR_MENU_BAR",
                         "outline not near-white" + at(i, j));
}

// ---- result sheet ----

void checkResults(Report &r, const IndexedImage &img) {
    const std::string where = "results.bmp";
    // Here a 16-bit value of 0 is the background, in place of the sprites' key colour. The loop
    // below reports any colour other than (2, 2, 2) and (2, 2, 6) that reduces to it, so dark
    // parts of a picture cannot turn clear unnoticed.
    auto clear = [&](int x, int y) { return toRgb565(img.colourAt(x, y)) == 0; };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgb c = img.colourAt(x, y);
            r.expect(c != Rgb(0, 0, 0), where, "pure black pixel" + at(x, y));
            if (clear(x, y))
                r.expect(c == Rgb(2, 2, 2) || c == Rgb(2, 2, 6), where,
                         "dark pixel would vanish in the game" + at(x, y));
        }

    struct Banner {
        const char *name;
        int x;
        bool (*left)(Rgb);
        bool (*right)(Rgb);
    };
    // Banners start 81 pixels apart, so the frame samples at +2 and +78 mirror each other about
    // the centre at +40. The tie banner needs a blue left side and a red right one.
    for (const Banner &b :
         {Banner{"BANNER_WON", 0, isBlue, isBlue}, Banner{"BANNER_LOST", 81, isRed, isRed},
          Banner{"BANNER_TIE", 162, isBlue, isRed}}) {
        for (int y = 8; y < 75; ++y)
            for (int x = b.x + 8; x < b.x + 73; ++x)
                r.expect(!clear(x, y), b.name, "hole in the picture" + at(x, y));
        for (int y : {20, 41, 62}) {
            r.expect(b.left(img.colourAt(b.x + 2, y)), b.name, "left frame colour" + at(2, y));
            r.expect(b.right(img.colourAt(b.x + 78, y)), b.name, "right frame colour" + at(78, y));
        }
        int light = 0, dark = 0;
        for (int y = 4; y < 79; ++y)
            for (int x = b.x + 4; x < b.x + 77; ++x) {
                int l = luma(img.colourAt(x, y));
                light += l >= 200;
                dark += l < 80;
            }
        r.expect(light >= 150, b.name, "too little light lettering");
        // The counted area is 73 x 75 = 5475 pixels, so at least 2738 must have a luma below 80.
        r.expect(dark * 2 >= 73 * 75, b.name, "picture should be mostly dark");
    }

    int runs = 0;
    for (int x = 0; x < 120; ++x) {
        Rgb c = img.colourAt(x, 83);
        r.expect(isRed(c) || isBlue(c), where, "strip above the digits" + at(x, 83));
        // Counts changes of colour, not stretches: red, blue, red, blue has four stretches and
        // gives 3, the least accepted.
        if (x > 0 && isRed(c) != isRed(img.colourAt(x - 1, 83)))
            ++runs;
    }
    r.expect(runs >= 3, where, "strip above the digits should alternate red and blue");
    for (int x = 120; x < 243; ++x)
        for (int y = 83; y < 97; ++y)
            r.expect(clear(x, y), where, "right of the digits should be background" + at(x, y));

    std::vector<std::vector<Rgb>> cells;
    for (int d = 0; d < 10; ++d) {
        std::vector<Rgb> cell;
        int light = 0;
        for (int y = 84; y < 97; ++y)
            for (int x = 12 * d; x < 12 * d + 12; ++x) {
                Rgb c = img.colourAt(x, y);
                cell.push_back(c);
                light += luma(c) >= 180;
                r.expect(clear(x, y) || luma(c) >= 180 || luma(c) < 64, where,
                         "digit " + std::to_string(d) + " has a mid-tone pixel" + at(x, y));
            }
        r.expect(light >= 20, where, "digit " + std::to_string(d) + " has too few strokes");
        // Each digit is compared with those before it, which covers every pair once. Cells hold
        // exact colours, so one differing pixel is enough to pass.
        for (std::size_t e = 0; e < cells.size(); ++e)
            r.expect(cells[e] != cell, where,
                     "digits " + std::to_string(e) + " and " + std::to_string(d) + " are alike");
        cells.push_back(cell);
    }
}

// ---- board background ----

void checkBoard(Report &r, const IndexedImage &img) {
    const std::string where = "board.bmp";
    // Thirteen lines each way, 18 pixels apart and 217 long, so the last ones at x = 11 + 216 =
    // 227 and y = 228 are included.
    for (int k = 0; k <= 12; ++k)
        for (int t = 0; t <= 216; ++t) {
            r.expect(isNearBlack(img.colourAt(11 + 18 * k, 12 + t)), where,
                     "grid line" + at(11 + 18 * k, 12 + t));
            r.expect(isNearBlack(img.colourAt(11 + t, 12 + 18 * k)), where,
                     "grid line" + at(11 + t, 12 + 18 * k));
        }
    // Inside every printed square: teal, never as dark as the grid.
    for (int y = 12; y <= 228; ++y)
        for (int x = 11; x <= 227; ++x) {
            bool onLine = (x - 11) % 18 == 0 || (y - 12) % 18 == 0;
            Rgb c = img.colourAt(x, y);
            if (!onLine)
                r.expect(isTeal(c) && !isNearBlack(c), where, "printed square not teal" + at(x, y));
        }

    struct Panel {
        const char *name;
        int top, bottom, digitTop;
        bool (*hue)(Rgb);
    };
    for (const Panel &p : {Panel{"computer's panel", 16, 56, 30, isRed},
                           Panel{"player's panel", 79, 120, 94, isBlue}}) {
        // The middle of the digit row, y = 36 for the first panel, becomes the reference: the 40 x
        // 13 digit area must equal it exactly, and the rim must have the same hue but be darker.
        Rgb face = img.colourAt(276, p.digitTop + 6);
        r.expect(p.hue(face), p.name, "field colour");
        for (int y = p.digitTop; y < p.digitTop + 13; ++y)
            for (int x = 257; x < 297; ++x)
                r.expect(img.colourAt(x, y) == face, p.name,
                         "digit row should be plain field" + at(x, y));
        for (int y = p.top; y <= p.bottom; ++y)
            for (int x : {254, 298}) {
                Rgb c = img.colourAt(x, y);
                r.expect(p.hue(c) && luma(c) < luma(face), p.name, "rim" + at(x, y));
            }
        for (int x = 254; x <= 298; ++x)
            for (int y : {p.top, p.bottom}) {
                Rgb c = img.colourAt(x, y);
                r.expect(p.hue(c) && luma(c) < luma(face), p.name, "rim" + at(x, y));
            }
        int mid = (p.top + p.bottom) / 2;
        for (int x : {246, 305})
            r.expect(isTeal(img.colourAt(x, mid)), p.name, "frame not teal" + at(x, mid));
    }
}

// ---- title background ----

void checkTitle(Report &r, const IndexedImage &img) {
    const std::string where = "title.bmp";
    // This is the first marker's own top left corner, so the outline checks ask for one uniform
    // colour rather than a particular one.
    Rgb plain = img.colourAt(41, 146);
    struct Label {
        const char *text;
        int left, right;
    };
    const Label labels[] = {
        {"SMALL", 53, 108}, {"NORMAL", 47, 114}, {"LARGE", 53, 108}, {"REBOOT", 47, 114}};
    for (int k = 0; k < 4; ++k) {
        // Entries are 14 rows apart but markers are 15 tall, so neighbours share a row: the first
        // covers 146 to 160 and the second starts at 160.
        int top = 146 + 14 * k;
        std::string name = std::string("menu entry ") + labels[k].text;
        for (int x = 41; x <= 116; ++x)
            for (int y : {top, top + 14})
                r.expect(img.colourAt(x, y) == plain, name, "marker outline not plain" + at(x, y));
        for (int y = top; y <= top + 14; ++y)
            for (int x : {41, 116})
                r.expect(img.colourAt(x, y) == plain, name, "marker outline not plain" + at(x, y));
        // The bounding box starts inside out. If no pixel differs from plain it stays at 999..-1
        // and both span checks fail, so a missing label is reported.
        int x0 = 999, x1 = -1, y0 = 999, y1 = -1;
        for (int y = top + 1; y < top + 14; ++y)
            for (int x = 42; x < 116; ++x) {
                Rgb c = img.colourAt(x, y);
                if (c == plain)
                    continue;
                r.expect(luma(c) >= 150, name, "lettering not light" + at(x, y));
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        r.expect(x0 == labels[k].left && x1 == labels[k].right, name,
                 "label spans x " + std::to_string(x0) + ".." + std::to_string(x1));
        r.expect(y0 == top + 2 && y1 == top + 11, name,
                 "label spans y " + std::to_string(y0) + ".." + std::to_string(y1));
    }
}

} // namespace

std::vector<std::string> checkArtworkDir(const std::string &dir) {
    std::vector<std::string> problems;
    {
        // The inner block makes the destructor append its summaries before the return. At function
        // scope they could be added after the return value had been taken, and be lost.
        Report r(problems);
        IndexedImage pictures[4];
        bool ok[4];
        for (int i = 0; i < 4; ++i)
            ok[i] = checkFile(r, dir, kFiles[i], pictures[i]);
        if (ok[0])
            checkBoard(r, pictures[0]);
        if (ok[1])
            checkTitle(r, pictures[1]);
        if (ok[2])
            checkSprites(r, pictures[2]);
        if (ok[3])
            checkResults(r, pictures[3]);
    }
    return problems;
}

} // namespace artgen
