// Writing PNG files through libpng's plain write API, into memory first.
#include "png.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace artgen {
namespace {

// libpng reports errors by longjmp; the message is kept here and thrown once back in C++.
struct PngError {
    std::string message;
};

void onError(png_structp png, png_const_charp message) {
    auto *error = static_cast<PngError *>(png_get_error_ptr(png));
    error->message = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto *out = static_cast<std::vector<std::uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Rows of `channels` bytes a pixel, top first, written as one 8-bit PNG of colourType.
std::vector<std::uint8_t> encodeRows(int width, int height, int colourType,
                                     std::vector<std::vector<png_byte>> &rows) {
    std::vector<std::uint8_t> out;
    PngError error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png)
        throw std::runtime_error("PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rowPointers;
    for (std::vector<png_byte> &row : rows)
        rowPointers.push_back(row.data());
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG: " + (info ? error.message : std::string("out of memory")));
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    // Fixed settings, so that the bytes depend on the picture alone.
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

std::vector<std::uint8_t> encodePngRgba(const RgbaImage &img) {
    std::vector<std::vector<png_byte>> rows(std::size_t(img.height()));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgb p = img.colour.at(x, y);
            std::uint8_t a = img.alphaAt(x, y);
            // Clear pixels all get the same colour: none shows, and they compress better.
            if (a == 0)
                p = Rgb();
            rows[std::size_t(y)].insert(rows[std::size_t(y)].end(), {p.r, p.g, p.b, a});
        }
    return encodeRows(img.width(), img.height(), PNG_COLOR_TYPE_RGBA, rows);
}

std::vector<std::uint8_t> encodePngRgb(const Canvas &c) {
    std::vector<std::vector<png_byte>> rows(std::size_t(c.height()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgb p = c.at(x, y);
            rows[std::size_t(y)].insert(rows[std::size_t(y)].end(), {p.r, p.g, p.b});
        }
    return encodeRows(c.width(), c.height(), PNG_COLOR_TYPE_RGB, rows);
}

} // namespace artgen
