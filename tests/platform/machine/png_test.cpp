/*
 * Writes pages to PNG files and reads them back with libpng, comparing them with shownframergb and
 * with single palette entries. The fixture owns one file path for each test and removes the file
 * in TearDown, and palette gives the 256 entries varied colours so that a wrong index or a swapped
 * channel shows up.
 */
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "machinetest.h"

using namespace machine;

class machinepng : public machinetest {
protected:
    // The process id keeps test processes running at the same time from sharing a file.
    std::string path = ::testing::TempDir() + "kelvorin_png_" + std::to_string(getpid()) + ".png";
    // The result of remove is ignored because a test may not have created the file. The base
    // TearDown must still run to reset the machine.
    void TearDown() override {
        std::remove(path.c_str());
        machinetest::TearDown();
    }
};

namespace {

// One index write is enough, since the index advances after each three components. Entry 70, for
// example, gets red 6, green 17 and blue 57.
void palette() {
    outport(0x3C8, 0);
    for (int i = 0; i < 256; ++i) {
        outport(0x3C9, uint8_t(i & 63));
        outport(0x3C9, uint8_t((i >> 2) & 63));
        outport(0x3C9, uint8_t(63 - (i & 63)));
    }
}

bool readpng(const std::string& path, std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.width != 640 || image.height != 480) {
        // Leaving after a successful begin needs this free; on the normal path
        // png_image_finish_read releases the image itself.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

TEST_F(machinepng, holdstheshownframepixelforpixel) {
    ASSERT_TRUE(vbesetmode(0x101));
    palette();
    // The row number is added because 640 * 7 is 4480, or 128 modulo 256: without it, every second
    // row would be the same.
    for (size_t i = 0; i < 640 * 480; ++i) vram()[i] = uint8_t(i * 7 + i / 640);
    // The other page differs: the file must show the page on display.
    for (size_t i = 0; i < 640 * 480; ++i) vram()[327680 + i] = 3;
    // Clearing bit 7 makes the file depend on the pixel mask as well as on the palette.
    outport(0x3C6, 0x7F);
    ASSERT_TRUE(writeshownpng(path));
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(readpng(path, rgb));
    std::vector<uint32_t> frame(640 * 480);
    shownframergb(frame.data());
    size_t wrong = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        uint32_t got = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
        if (got != frame[i]) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    // A spot check against the DAC itself: pixel 1 is 7, masked 7.
    rgb6 e = dacentry(7 & 0x7F);
    EXPECT_EQ(rgb[3], uint8_t(e.r << 2 | e.r >> 4));
    EXPECT_EQ(rgb[5], uint8_t(e.b << 2 | e.b >> 4));
}

TEST_F(machinepng, anypagecanbewritten) {
    ASSERT_TRUE(vbesetmode(0x101));
    palette();
    vram()[327680 + 5] = 9;
    ASSERT_TRUE(writepagepng(327680, path));
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(readpng(path, rgb));
    rgb6 e = dacentry(9);
    // Pixel 5 starts at byte 15, with three bytes to a pixel; 17 is its blue.
    EXPECT_EQ(rgb[15], uint8_t(e.r << 2 | e.r >> 4));
    EXPECT_EQ(rgb[17], uint8_t(e.b << 2 | e.b >> 4));
}

TEST_F(machinepng, unwritablepathfails) {
    EXPECT_FALSE(writeshownpng(::testing::TempDir() + "no_such_folder_kelvorin/x.png"));
}
