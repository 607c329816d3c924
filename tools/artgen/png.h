// Writing PNG files with libpng, for the desktop icons and the pictures in the docs. The
// files carry only the picture (no time or text chunks), so the same picture always gives
// the same bytes.
#pragma once

#include "image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// A true-colour picture with an opacity for every pixel, 0 clear to 255 solid.
struct RgbaImage {
    Canvas colour;
    std::vector<std::uint8_t> alpha;

    RgbaImage(int width, int height)
        : colour(width, height, Rgb()), alpha(std::size_t(width * height), 0) {}
    int width() const { return colour.width(); }
    int height() const { return colour.height(); }
    std::uint8_t alphaAt(int x, int y) const { return alpha[std::size_t(y * width() + x)]; }
    // Clipped to the picture, like the canvas.
    void set(int x, int y, Rgb c, std::uint8_t a = 255) {
        if (!colour.inside(x, y))
            return;
        colour.set(x, y, c);
        alpha[std::size_t(y * width() + x)] = a;
    }
};

// 8 bits a channel, RGBA; and RGB for pictures without transparency.
std::vector<std::uint8_t> encodePngRgba(const RgbaImage &img);
std::vector<std::uint8_t> encodePngRgb(const Canvas &c);

} // namespace artgen
