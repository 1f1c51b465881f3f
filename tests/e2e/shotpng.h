// Reads a 640 x 480 shot of the headless machine as RGB bytes.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// The checks find the pixel (x, y) at byte (y * 640 + x) * 3, so a shot of another size must be
// refused.
constexpr int shotwidth = 640, shotheight = 480;

inline bool readshot(const char* name, std::vector<uint8_t>& rgb) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, name)) {
        std::fprintf(stderr, "%s: %s\n", name, img.message);
        return false;
    }
    if (img.width != shotwidth || img.height != shotheight) {
        std::fprintf(stderr, "%s: %ux%u, not %dx%d\n", name, img.width, img.height, shotwidth, shotheight);
        // Needed only when the reading is given up here; png_image_finish_read frees the image
        // itself.
        png_image_free(&img);
        return false;
    }
    // Set before the size is worked out, which depends on it: three bytes a pixel, 921600 in all.
    img.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", name, img.message);
        return false;
    }
    return true;
}
