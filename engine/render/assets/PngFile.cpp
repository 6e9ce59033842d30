/*
 * Writes a texture to disk as an 8-bit RGBA PNG through libpng. Each failure returns false with a
 * reason in error, after releasing what was acquired so far.
 */
#include "engine/render/assets/PngFile.h"

#include <png.h>
#include <cstdio>
#include <vector>

namespace Engine {

bool WritePng(const Texture& image, const std::string& path, std::string& error) {
    if (image.width() <= 0 || image.height() <= 0) {
        error = "empty image";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Both results are checked together, since destroying the write struct copes with a null info.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "out of memory";
        return false;
    }
    // Declared before setjmp, so a jump back from libpng does not skip its destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
    // libpng reports errors from the calls below by jumping here, where setjmp then returns
    // non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "libpng failed while writing " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows go top first; the texture keeps the bottom row first.
    auto* base = reinterpret_cast<png_bytep>(const_cast<Color32*>(image.data()));
    // The rows point into the texture without copying. With width 2 and height 3, row 0 starts at
    // byte 16.
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<size_t>(y)] = base + static_cast<size_t>(image.height() - 1 - y) * static_cast<size_t>(image.width()) * 4;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

}  // namespace Engine
