// A PNG file appears whole at its path: written beside it and renamed, nothing left behind, also when several
// writers write the same path at once.
#include "platform/cairo/CairoHandles.h"
#include "platform/cairo/PngFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

sc::CairoSurface picture(uint32_t colour)
{
    sc::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48));
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()));
    std::fill(pixels, pixels + 64 * 48, colour);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The picture at the path, as its colours; empty when it is not a whole PNG.
std::vector<uint32_t> read_back(fs::path const& path)
{
    sc::CairoSurface read(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(read.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(read.get()));
    return std::vector<uint32_t>(pixels, pixels + 64 * 48);
}

}

TEST(PngFile, WritersOfOnePathLeaveOneWholePictureAndNothingElse)
{
    fs::path folder = fs::temp_directory_path() / ("png_file_test." + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path path = folder / "shot.png";
    uint32_t const colours[] = { 0xff2060a0, 0xffa06020, 0xff20a060, 0xff602080 };
    std::atomic<int> writing { 4 };
    std::vector<std::thread> writers;
    for (uint32_t colour : colours)
        writers.emplace_back([&, colour] {
            auto surface = picture(colour);
            for (int i = 0; i < 20; ++i)
                EXPECT_FALSE(sc::write_png_file(surface.get(), path.string()).is_error());
            --writing;
        });
    // Meanwhile the file is read whenever it is there: it is always one writer's whole picture.
    int reads = 0;
    while (writing > 0) {
        if (!fs::exists(path))
            continue;
        auto seen = read_back(path);
        ASSERT_FALSE(seen.empty()) << "a reader saw part of a picture";
        EXPECT_TRUE(std::find(std::begin(colours), std::end(colours), seen[0]) != std::end(colours));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), seen[0]), 64 * 48) << "pixels of two pictures in one file";
        ++reads;
    }
    for (auto& writer : writers)
        writer.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "a partial file was left";
    EXPECT_FALSE(read_back(path).empty());

    auto error = sc::write_png_file(picture(colours[0]).get(), (folder / "no such folder" / "shot.png").string());
    ASSERT_TRUE(error.is_error());
    EXPECT_NE(error.error().find("cannot write"), std::string::npos) << error.error();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}
