// Reading a 640 x 480 shot of a headless run back as 0xRRGGBB pixels, for
// the end-to-end checks.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace shots {

// Every image that readpng accepts has exactly this size, 307200 pixels, so at() can use width as
// its row stride.
constexpr int width = 640, height = 480;

struct image {
    std::vector<uint32_t> px;  // 0xRRGGBB
    // The caller keeps x below 640 and y below 480; x = 640 would land on the first pixel of the
    // next row.
    uint32_t at(int x, int y) const { return px[size_t(y) * width + size_t(x)]; }
};

inline bool readpng(const char* name, image& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, name)) {
        std::fprintf(stderr, "%s: %s\n", name, img.message);
        return false;
    }
    if (img.width != width || img.height != height) {
        std::fprintf(stderr, "%s: %ux%u, not %dx%d\n", name, img.width, img.height, width, height);
        png_image_free(&img);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: libpng then converts to three bytes a pixel.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", name, img.message);
        return false;
    }
    out.px.resize(size_t(width) * height);
    for (size_t i = 0; i < out.px.size(); ++i)
        out.px[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return true;
}

}  // namespace shots
