// artgen's file formats: reading the 24-bit frames that the game's tests save with SDL, and the
// PNG files it writes for the desktop icons and the README's pictures.
#include "bmp.h"
#include "icons.h"
#include "png.h"

#include "SDL.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

using namespace artgen;

namespace {

// A colour of its own for every pixel of a small picture, with every channel in use.
Rgb patternAt(int x, int y) {
    return Rgb(40 * x + 7, 50 * y + 3, 255 - 30 * x - 20 * y);
}

// The PNG file's pixels as 8-bit RGBA, read back with libpng's simple reader.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Decoded decodePng(const std::vector<std::uint8_t> &bytes) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(image.message);
    image.format = PNG_FORMAT_RGBA;
    Decoded d;
    d.width = int(image.width);
    d.height = int(image.height);
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return d;
}

// The chunk types of a PNG file in order.
std::vector<std::string> chunkTypes(const std::vector<std::uint8_t> &bytes) {
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        std::size_t length = (std::size_t(bytes[at]) << 24) | (std::size_t(bytes[at + 1]) << 16) |
                             (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
        types.emplace_back(bytes.begin() + long(at) + 4, bytes.begin() + long(at) + 8);
        at += 12 + length;
    }
    return types;
}

// Frames saved by SDL the way the tests save the game's screen: a 16-bit surface written with
// SDL_SaveBMP, widths that need row padding and widths that do not.
class SavedFrameTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SavedFrameTest, ReadsBackEveryPixelAsSdlWroteIt) {
    const int w = GetParam().first, h = GetParam().second;
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = patternAt(x, y);
            auto *row = static_cast<Uint16 *>(s->pixels) + y * s->pitch / 2;
            row[x] = Uint16(SDL_MapRGB(s->format, c.r, c.g, c.b));
        }
    // A name of its own: the cases run at the same time, each in a process of its own.
    const std::string path = ::testing::TempDir() + "artgen-frame-" + std::to_string(w) + "x" +
                             std::to_string(h) + "-" + std::to_string(getpid()) + ".bmp";
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    Canvas c = decodeBmp24(readFile(path));
    std::remove(path.c_str());
    ASSERT_EQ(c.width(), w);
    ASSERT_EQ(c.height(), h);
    // SDL widens each 16-bit colour by a plain shift; the top bits are the screen's colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto *row = static_cast<Uint16 *>(s->pixels) + y * s->pitch / 2;
            EXPECT_EQ(toRgb565(c.at(x, y)), row[x]) << "at " << x << ", " << y;
        }
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SavedFrameTest,
                         ::testing::Values(std::make_pair(1, 1), std::make_pair(3, 2),
                                           std::make_pair(4, 3), std::make_pair(5, 4),
                                           std::make_pair(320, 240)));

// A file whose rows run top first (a negative height) reads the same way up.
TEST(SavedFrame, RowsStoredTopFirst) {
    Canvas picture(3, 2, Rgb());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.set(x, y, patternAt(x, y));
    std::vector<std::uint8_t> bytes = encodeBmp24(picture);
    // Same rows, the other way round, and the height negated.
    const std::size_t data = 54, row = 12;
    std::vector<std::uint8_t> flipped(bytes.begin(), bytes.begin() + long(data));
    for (int r = 1; r >= 0; --r)
        flipped.insert(flipped.end(), bytes.begin() + long(data + r * row),
                       bytes.begin() + long(data + (r + 1) * row));
    const std::uint32_t minusTwo = 0xFFFFFFFEu;
    for (int i = 0; i < 4; ++i)
        flipped[22 + i] = std::uint8_t(minusTwo >> (8 * i));
    Canvas c = decodeBmp24(flipped);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(c.at(x, y), patternAt(x, y)) << "at " << x << ", " << y;
}

// Files that are not what a saved frame looks like are refused, not read past their end.
TEST(SavedFrame, RefusesBrokenFiles) {
    Canvas picture(5, 4, Rgb(1, 2, 3));
    const std::vector<std::uint8_t> good = encodeBmp24(picture);
    auto with = [&good](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    const struct {
        const char *what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no signature", with(0, 'X')},
        {"headers cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"pixels cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"8 bits a pixel", with(28, 8)},
        {"compressed", with(30, 1)},
        {"a huge width", with(21, 0x40)},
        {"pixels said to start past the end", with(13, 0x7f)},
    };
    for (const auto &c : cases)
        EXPECT_THROW(decodeBmp24(c.bytes), std::runtime_error) << c.what;
}

// Each icon, the desktop's and the web app's plain ones, is the size its folder says, with
// clear corners and a solid middle, and carries no chunk that would make its bytes change from
// one run to the next.
TEST(IconFiles, EverySizeIsSquareWithClearCornersAndOnlyItsPicture) {
    std::vector<int> sizes = iconSizes();
    sizes.insert(sizes.end(), appIconSizes().begin(), appIconSizes().end());
    for (int size : sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<std::uint8_t> bytes = encodePngRgba(makeIcon(size));
        EXPECT_EQ(bytes, encodePngRgba(makeIcon(size)));
        EXPECT_EQ(chunkTypes(bytes), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        Decoded d = decodePng(bytes);
        ASSERT_EQ(d.width, size);
        ASSERT_EQ(d.height, size);
        auto alphaAt = [&d](int x, int y) {
            return d.rgba[std::size_t(4 * (y * d.width + x) + 3)];
        };
        for (int corner : {0, size - 1}) {
            EXPECT_EQ(alphaAt(0, corner), 0);
            EXPECT_EQ(alphaAt(size - 1, corner), 0);
        }
        EXPECT_EQ(alphaAt(size / 2, size / 2), 255);
    }
}

// A maskable icon is cut to any shape that keeps the middle circle of 80 % of its width: it is
// opaque to its edges, all of it outside that circle is the one background colour, and the
// picture inside is more than that colour.
TEST(IconFiles, MaskableIconsKeepTheirPictureInTheSafeCircle) {
    for (int size : appIconSizes()) {
        SCOPED_TRACE("size " + std::to_string(size));
        const RgbaImage icon = makeMaskableIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        const Rgb background = icon.colour.at(0, 0);
        const double centre = size / 2.0, safe = 0.4 * size;
        int outside = 0, picture = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(icon.alphaAt(x, y), 255) << "at " << x << ", " << y;
                // The pixel's corner farthest from the centre.
                double dx = std::max(std::abs(x - centre), std::abs(x + 1 - centre));
                double dy = std::max(std::abs(y - centre), std::abs(y + 1 - centre));
                bool in = dx * dx + dy * dy <= safe * safe;
                if (!in) {
                    ++outside;
                    ASSERT_EQ(icon.colour.at(x, y), background) << "at " << x << ", " << y;
                } else if (icon.colour.at(x, y) != background) {
                    ++picture;
                }
            }
        EXPECT_GT(outside, size * size / 3);
        EXPECT_GT(picture, size * size / 8);
    }
    EXPECT_THROW(makeMaskableIcon(256), std::runtime_error);
}

// What the PNG writer is given is what comes back, colour and opacity alike.
TEST(IconFiles, PngKeepsEveryPixel) {
    RgbaImage img(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            img.set(x, y, patternAt(x, y), std::uint8_t(1 + 40 * x));
    Decoded d = decodePng(encodePngRgba(img));
    ASSERT_EQ(d.width, 7);
    ASSERT_EQ(d.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            const std::uint8_t *p = &d.rgba[std::size_t(4 * (y * 7 + x))];
            EXPECT_EQ(Rgb(p[0], p[1], p[2]), patternAt(x, y)) << "at " << x << ", " << y;
            EXPECT_EQ(p[3], 1 + 40 * x) << "at " << x << ", " << y;
        }

    Canvas frame(5, 2, Rgb());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            frame.set(x, y, patternAt(x, y));
    Decoded f = decodePng(encodePngRgb(frame));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t *p = &f.rgba[std::size_t(4 * (y * 5 + x))];
            EXPECT_EQ(Rgb(p[0], p[1], p[2]), patternAt(x, y)) << "at " << x << ", " << y;
            EXPECT_EQ(p[3], 255);
        }
}

} // namespace
