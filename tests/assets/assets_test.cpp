// The compiled-in pictures: their files, their conversion to the display format, the colour keys
// and the named regions with their transparent pixels, and what the drawing relies on in them.
#include "harness.h"

#include "assets/assets.h"
#include "render/board_render.h"
#include "shell/lifecycle.h"
#include "shell/menu.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

Uint32 le32(const unsigned char *p) {
    return p[0] | p[1] << 8 | p[2] << 16 | Uint32(p[3]) << 24;
}
Uint16 le16(const unsigned char *p) {
    return static_cast<Uint16>(p[0] | p[1] << 8);
}

class AssetsTest : public ScreenTest {};

TEST_F(AssetsTest, TheFourFilesHaveTheirExactHeaders) {
    struct Row {
        Uint32 length, offset;
        int width, height;
        Uint32 paletteEntries, coloursUsed, rowLength, pixelsPerMetre;
    };
    const Row rows[PICTURE_COUNT] = {
        {77878, 1078, 320, 240, 256, 0, 320, 2835},
        {77878, 1078, 320, 240, 256, 0, 320, 2835},
        {3294, 178, 76, 41, 31, 31, 76, 7874},
        {24746, 1078, 243, 97, 256, 0, 244, 2835},
    };
    for (int i = 0; i < PICTURE_COUNT; i++) {
        const Row &row = rows[i];
        const unsigned char *f = pictureFiles[i].bytes;
        SCOPED_TRACE(pictureFiles[i].name);
        EXPECT_EQ(Uint32(pictureFiles[i].length), row.length);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(f), 2), "BM");
        EXPECT_EQ(le32(f + 2), row.length);
        EXPECT_EQ(le16(f + 6), 0);
        EXPECT_EQ(le16(f + 8), 0);
        EXPECT_EQ(le32(f + 10), row.offset);
        EXPECT_EQ(le32(f + 14), 40u);
        EXPECT_EQ(int(le32(f + 18)), row.width);
        EXPECT_EQ(int(le32(f + 22)), row.height) << "positive: bottom row first";
        EXPECT_EQ(le16(f + 26), 1);
        EXPECT_EQ(le16(f + 28), 8);
        EXPECT_EQ(le32(f + 30), 0u) << "no compression";
        EXPECT_EQ(le32(f + 34), row.rowLength * row.height);
        EXPECT_EQ(le32(f + 38), row.pixelsPerMetre);
        EXPECT_EQ(le32(f + 42), row.pixelsPerMetre);
        EXPECT_EQ(le32(f + 46), row.coloursUsed);
        EXPECT_EQ(row.offset, 14 + 40 + 4 * row.paletteEntries);
        EXPECT_EQ(row.length, row.offset + row.rowLength * row.height);
    }
}

// The colour of one source pixel of a compiled-in picture, from its palette.
struct SourcePicture {
    const unsigned char *file;
    int width, height, rowLength;
    Rgb at(int x, int y) const {
        const unsigned char *pixels = file + le32(file + 10);
        const unsigned char index = pixels[(height - 1 - y) * rowLength + x];
        const unsigned char *entry = file + 54 + 4 * index;
        return {entry[2], entry[1], entry[0]};
    }
};

SourcePicture sourceOf(int picture) {
    const unsigned char *f = pictureFiles[picture].bytes;
    const int width = int(le32(f + 18));
    return {f, width, int(le32(f + 22)), (width + 3) / 4 * 4};
}

TEST_F(AssetsTest, PicturesAreInTheDisplayFormatAndOnlyTheSheetsAreKeyed) {
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_EQ(screen->format->Rmask, 0xF800u);
    EXPECT_EQ(screen->format->Gmask, 0x07E0u);
    EXPECT_EQ(screen->format->Bmask, 0x001Fu);
    for (SDL_Surface *s : {boardImage, menuImage, spriteSheet, resultSheet}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->format->BitsPerPixel, 16);
        EXPECT_EQ(s->format->Rmask, 0xF800u);
        EXPECT_EQ(s->format->Gmask, 0x07E0u);
        EXPECT_EQ(s->format->Bmask, 0x001Fu);
        // SDL marks a surface given run-length acceleration with RLEACCELOK and encodes it at
        // its first blit; none of these has been blitted yet.
        EXPECT_EQ(s->flags & (SDL_RLEACCEL | SDL_RLEACCELOK), 0u);
    }
    EXPECT_EQ(boardImage->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_EQ(menuImage->flags & SDL_SRCCOLORKEY, 0u);
    ASSERT_NE(spriteSheet->flags & SDL_SRCCOLORKEY, 0u);
    ASSERT_NE(resultSheet->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_EQ(spriteSheet->format->colorkey, 0xF01Fu) << "(247, 0, 255) in 16 bits";
    EXPECT_EQ(resultSheet->format->colorkey, 0x0000u);
    EXPECT_EQ(boardImage->w, 320);
    EXPECT_EQ(boardImage->h, 240);
    EXPECT_EQ(menuImage->w, 320);
    EXPECT_EQ(menuImage->h, 240);
    EXPECT_EQ(spriteSheet->w, 76);
    EXPECT_EQ(spriteSheet->h, 41);
    EXPECT_EQ(resultSheet->w, 243);
    EXPECT_EQ(resultSheet->h, 97);
}

TEST_F(AssetsTest, TheSheetsKeepPlainPixelsAfterTheirFirstKeyedBlit) {
    for (SDL_Surface *sheet : {spriteSheet, resultSheet}) {
        SCOPED_TRACE(sheet == spriteSheet ? "sprite sheet" : "result sheet");
        ASSERT_NE(sheet->flags & SDL_SRCCOLORKEY, 0u);
        const Uint16 corner = pixelAt(sheet, 0, 0);
        SDL_Rect at = {0, 0, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(sheet, nullptr, screen, &at), 0);
        // An encoded sheet would have to be locked to be read, and its pixels would be runs.
        EXPECT_EQ(sheet->flags & (SDL_RLEACCEL | SDL_RLEACCELOK), 0u);
        EXPECT_FALSE(SDL_MUSTLOCK(sheet));
        ASSERT_NE(sheet->pixels, nullptr);
        EXPECT_EQ(pixelAt(sheet, 0, 0), corner);
        EXPECT_TRUE(screenShows(
            sheet, {0, 0, static_cast<Uint16>(sheet->w), static_cast<Uint16>(sheet->h)}, 0, 0));
    }
}

typedef std::set<std::pair<int, int>> PixelSet;

PixelSet dotMask() {
    return {{0, 0}, {1, 0}, {5, 0}, {6, 0}, {0, 1}, {6, 1},
            {0, 5}, {6, 5}, {0, 6}, {1, 6}, {5, 6}, {6, 6}};
}

PixelSet hlineMask() {
    return {{0, 1}, {0, 2}, {0, 3}, {12, 1}, {12, 2}, {12, 3}};
}

PixelSet vlineMask() {
    return {{1, 0}, {2, 0}, {3, 0}, {1, 12}, {2, 12}, {3, 12}};
}

PixelSet cursorMask() {
    // The ring's opaque spans per row; everything else is transparent.
    const std::vector<std::vector<std::pair<int, int>>> ring = {
        {{6, 6}},          {{5, 7}},          {{4, 8}},          {{3, 9}},
        {{2, 4}, {8, 10}}, {{1, 3}, {9, 11}}, {{0, 3}, {9, 12}}, {{0, 3}, {9, 12}},
        {{1, 4}, {8, 11}}, {{3, 9}},          {{4, 8}},          {{5, 7}},
        {{6, 7}},
    };
    PixelSet mask;
    for (int y = 0; y < 13; y++) {
        for (int x = 0; x < 13; x++) {
            bool opaque = false;
            for (const auto &span : ring[y]) {
                opaque = opaque || (x >= span.first && x <= span.second);
            }
            if (!opaque) {
                mask.insert({x, y});
            }
        }
    }
    return mask;
}

PixelSet menuBarMask() {
    PixelSet mask;
    for (int y = 1; y <= 13; y++) {
        for (int x = 1; x <= 74; x++) {
            mask.insert({x, y});
        }
    }
    return mask;
}

PixelSet keyedPixels(SDL_Surface *sheet, const SDL_Rect &r) {
    PixelSet found;
    for (int y = 0; y < r.h; y++) {
        for (int x = 0; x < r.w; x++) {
            if (pixelAt(sheet, r.x + x, r.y + y) == sheet->format->colorkey) {
                found.insert({x, y});
            }
        }
    }
    return found;
}

struct RegionRow {
    const char *name;
    SDL_Rect region;
    PixelSet transparent;
};

std::vector<RegionRow> spriteRegions() {
    return {
        {"SPR_BOX_EMPTY", SPR_BOX_EMPTY, {}},
        {"SPR_BOX_HUMAN", SPR_BOX_HUMAN, {}},
        {"SPR_BOX_COMPUTER", SPR_BOX_COMPUTER, {}},
        {"SPR_DOT", SPR_DOT, dotMask()},
        {"SPR_DOT_MARKED", SPR_DOT_MARKED, dotMask()},
        {"SPR_HLINE_LAST", SPR_HLINE_LAST, hlineMask()},
        {"SPR_VLINE_COMPUTER", SPR_VLINE_COMPUTER, vlineMask()},
        {"SPR_HLINE_COMPUTER", SPR_HLINE_COMPUTER, hlineMask()},
        {"SPR_VLINE_HUMAN", SPR_VLINE_HUMAN, vlineMask()},
        {"SPR_CURSOR", SPR_CURSOR, cursorMask()},
        {"SPR_VLINE_LAST", SPR_VLINE_LAST, vlineMask()},
        {"SPR_HLINE_HUMAN", SPR_HLINE_HUMAN, hlineMask()},
        {"SPR_MENU_BAR", SPR_MENU_BAR, menuBarMask()},
    };
}

bool inside(const SDL_Rect &r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

TEST_F(AssetsTest, EverySpriteIsTransparentExactlyWhereItsMaskSays) {
    for (const RegionRow &row : spriteRegions()) {
        EXPECT_EQ(keyedPixels(spriteSheet, row.region), row.transparent) << row.name;
    }
}

TEST_F(AssetsTest, OutsideTheRegionsTheSheetIsKeyColourButForTheWhiteBlock) {
    const SDL_Rect whiteBlock = {5, 18, 13, 3};
    const auto regions = spriteRegions();
    int wrong = 0;
    for (int y = 0; y < spriteSheet->h; y++) {
        for (int x = 0; x < spriteSheet->w; x++) {
            bool inRegion = false;
            for (const RegionRow &row : regions) {
                inRegion = inRegion || inside(row.region, x, y);
            }
            if (inRegion) {
                continue;
            }
            const Uint16 expected = inside(whiteBlock, x, y) ? displayValue(255, 255, 255)
                                                             : spriteSheet->format->colorkey;
            if (pixelAt(spriteSheet, x, y) != expected) {
                ADD_FAILURE() << "sprite sheet pixel (" << x << ", " << y << ")";
                if (++wrong > 5) {
                    return;
                }
            }
        }
    }
}

TEST_F(AssetsTest, OnlyTheKeyPaletteEntryOfTheSpriteSheetIsTransparent) {
    const unsigned char *f = pictureFiles[2].bytes;
    int keyed = 0;
    for (int i = 0; i < 31; i++) {
        const unsigned char *entry = f + 54 + 4 * i;
        if (displayValue(entry[2], entry[1], entry[0]) == spriteSheet->format->colorkey) {
            keyed++;
            EXPECT_EQ(Rgb({entry[2], entry[1], entry[0]}), Rgb({247, 0, 255}));
        }
    }
    EXPECT_EQ(keyed, 1);
}

TEST_F(AssetsTest, TheResultSheetIsTransparentOnlyOnItsNearBlackBackground) {
    // Stored (2, 2, 2) and (2, 2, 6) become black, the key; nothing is stored as black itself,
    // and nothing else the sheet shows is dark enough to vanish.
    const SourcePicture source = sourceOf(3);
    int background = 0;
    for (int y = 0; y < source.height; y++) {
        for (int x = 0; x < source.width; x++) {
            const Rgb stored = source.at(x, y);
            const bool isBackground = stored == Rgb({2, 2, 2}) || stored == Rgb({2, 2, 6});
            background += isBackground;
            ASSERT_FALSE(stored == Rgb({0, 0, 0})) << "at (" << x << ", " << y << ")";
            ASSERT_EQ(pixelAt(resultSheet, x, y) == resultSheet->format->colorkey, isBackground)
                << "at (" << x << ", " << y << "), stored as " << stored;
        }
    }
    EXPECT_GT(background, 0);
    // Each digit cell has strokes and background.
    for (int d = 0; d < 10; d++) {
        const PixelSet keyed = keyedPixels(resultSheet, digitCell(d));
        EXPECT_GT(keyed.size(), 40u) << "digit " << d;
        EXPECT_LT(keyed.size(), 140u) << "digit " << d;
    }
}

// Drawing either sprite of a pair over the other leaves only the one drawn last.
TEST_F(AssetsTest, SpritesOfOnePairCoverTheSamePixels) {
    const std::vector<std::vector<SDL_Rect>> pairs = {
        {SPR_DOT, SPR_DOT_MARKED},
        {SPR_HLINE_HUMAN, SPR_HLINE_COMPUTER, SPR_HLINE_LAST},
        {SPR_VLINE_HUMAN, SPR_VLINE_COMPUTER, SPR_VLINE_LAST},
        {SPR_BOX_EMPTY, SPR_BOX_HUMAN, SPR_BOX_COMPUTER},
    };
    for (const auto &group : pairs) {
        for (const SDL_Rect &under : group) {
            for (const SDL_Rect &over : group) {
                SDL_BlitSurface(boardImage, nullptr, screen, nullptr);
                SDL_Rect a = under, b = over;
                SDL_Rect at = {100, 100, 0, 0}, at2 = at;
                SDL_BlitSurface(spriteSheet, &a, screen, &at);
                SDL_BlitSurface(spriteSheet, &b, screen, &at2);
                EXPECT_TRUE(screenShowsOver(spriteSheet, over, 100, 100, boardImage))
                    << "(" << over.x << ", " << over.y << ") over (" << under.x << ", " << under.y
                    << ")";
            }
        }
    }
}

bool nearBlack(const Rgb &c) {
    return c.r < 48 && c.g < 48 && c.b < 48;
}
int brightness(const Rgb &c) {
    return (c.r + c.g + c.b) / 3;
}

TEST_F(AssetsTest, TheBoardBackgroundHasItsGridWhereTheBoardIsDrawn) {
    for (int k = 0; k <= 12; k++) {
        const int lineX = 11 + LATTICE_PITCH * k;
        const int lineY = 12 + LATTICE_PITCH * k;
        for (int y = 12; y <= 228; y++) {
            ASSERT_TRUE(nearBlack(rgbAt(boardImage, lineX, y)))
                << "column " << lineX << " at y " << y << ": " << rgbAt(boardImage, lineX, y);
        }
        for (int x = 11; x <= 227; x++) {
            ASSERT_TRUE(nearBlack(rgbAt(boardImage, x, lineY)))
                << "row " << lineY << " at x " << x << ": " << rgbAt(boardImage, x, lineY);
        }
    }
    // Inside each printed square, away from its lines, there is no grid line.
    for (int i = 0; i < 12; i++) {
        for (int j = 0; j < 12; j++) {
            const int x = 11 + LATTICE_PITCH * i;
            const int y = 12 + LATTICE_PITCH * j;
            for (int d = 1; d <= 17; d++) {
                ASSERT_FALSE(nearBlack(rgbAt(boardImage, x + d, y + 9)))
                    << "square (" << i << ", " << j << ")";
                ASSERT_FALSE(nearBlack(rgbAt(boardImage, x + 9, y + d)))
                    << "square (" << i << ", " << j << ")";
            }
        }
    }
}

TEST_F(AssetsTest, TheMenuLabelsLieInsideTheirMarkersWithoutTouchingThem) {
    struct Row {
        const char *label;
        int left, right;
    };
    const Row rows[MENU_ENTRIES] = {
        {"SMALL", 53, 108}, {"NORMAL", 47, 114}, {"LARGE", 53, 108}, {"REBOOT", 47, 114}};
    for (int k = 0; k < MENU_ENTRIES; k++) {
        const int top = MENU_MARKER_Y + MENU_ENTRY_PITCH * k;
        // The lightest pixels inside the marker's outline, and their bounding box.
        int minX = 999, maxX = -1, minY = 999, maxY = -1;
        for (int y = top + 1; y < top + 14; y++) {
            for (int x = MENU_MARKER_X + 1; x < MENU_MARKER_X + 75; x++) {
                if (brightness(rgbAt(menuImage, x, y)) > 150) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        EXPECT_EQ(minX, rows[k].left) << rows[k].label;
        EXPECT_EQ(maxX, rows[k].right) << rows[k].label;
        EXPECT_EQ(minY, 148 + 14 * k) << rows[k].label;
        EXPECT_EQ(maxY, 157 + 14 * k) << rows[k].label << ": 10 pixels high";
    }
}

TEST_F(AssetsTest, APictureCutShortDoesNotLoad) {
    for (int i = 0; i < PICTURE_COUNT; i++) {
        for (int length : {0, 14, 54, pictureFiles[i].length - 1}) {
            SDL_Surface *s = loadEmbeddedBmp(pictureFiles[i].bytes, length);
            EXPECT_EQ(s, nullptr) << pictureFiles[i].name << " cut to " << length;
            SDL_FreeSurface(s);
        }
        SDL_Surface *whole = loadEmbeddedBmp(pictureFiles[i].bytes, pictureFiles[i].length);
        EXPECT_NE(whole, nullptr) << pictureFiles[i].name;
        SDL_FreeSurface(whole);
    }
}

} // namespace
