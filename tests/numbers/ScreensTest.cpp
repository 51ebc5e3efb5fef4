// Reference screenshots of the activity's main screens, compared with a per-channel tolerance and a few outliers.
#include "NumbersFixture.h"

#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;

namespace fs = std::filesystem;

namespace {

// Takes screenshots of a running app and compares them pixel by pixel with stored PNG files. A
// screen passes when few enough pixels differ by more than the tolerance; otherwise the actual
// picture and a difference image are written beside the reference. An environment variable
// switches the comparison to writing the references instead. The tests bring the app to a settled
// state before each picture, since a moving object would change the result from run to run.
struct Png {
    explicit Png(std::string const& file)
        : surface(cairo_image_surface_create_from_png(file.c_str()))
    {
    }
    // Cairo returns an error surface rather than null when a file cannot be read, so destroying it
    // and asking its status both work after a failed load.
    ~Png() { cairo_surface_destroy(surface); }
    // A copy would destroy the same surface twice.
    Png(Png const&) = delete;
    Png& operator=(Png const&) = delete;
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Does not check its range, so callers keep x and y inside the image. The stride is in bytes
    // and may exceed four times the width, hence the row is found through the byte pointer before
    // the cast to pixels.
    uint32_t at(int x, int y) const
    {
        auto const* row = cairo_image_surface_get_data(surface) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<uint32_t const*>(row)[x];
    }
    cairo_surface_t* surface;
};

// Gives the largest difference over the four bytes, alpha included: 0xFF102030 against 0xFF10282E
// differs by 8 in one byte and 2 in another, so 8. The casts to int keep the subtraction from
// wrapping.
int channel_difference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

// Compares a screenshot with reference/<name>.png beside this test. On a mismatch writes <name>.actual.png and
// <name>.diff.png next to the reference and says why; STARCOUNT_UPDATE_REFERENCES=1 rewrites the reference.
std::string compare_with_reference(std::string const& actual_file, std::string const& name, int tolerance, int allowed_outliers)
{
    fs::path folder = fs::path(STARCOUNT_TEST_DATA) / "numbers" / "reference";
    fs::path reference_file = folder / (name + ".png");
    std::error_code ec;
    // Only the exact value 1 counts. In this mode nothing is compared, so a run passes whenever
    // the file can be written.
    if (char const* update = std::getenv("STARCOUNT_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        fs::create_directories(folder, ec);
        fs::copy_file(actual_file, reference_file, fs::copy_options::overwrite_existing, ec);
        return ec ? "could not write " + reference_file.string() : std::string();
    }
    Png actual(actual_file), reference(reference_file.string());
    if (!actual.ok())
        return "no screenshot at " + actual_file;
    if (!reference.ok())
        return "no reference image " + reference_file.string() + " (STARCOUNT_UPDATE_REFERENCES=1 makes one)";
    // Must come before the loop, which uses one size to index both images.
    if (actual.width() != reference.width() || actual.height() != reference.height())
        return "the screenshot is " + str(actual.width()) + "x" + str(actual.height()) + ", the reference " + str(reference.width()) + "x" + str(reference.height());

    auto* diff = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, actual.width(), actual.height());
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(diff);
    int outliers = 0;
    for (int y = 0; y < actual.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff) + static_cast<size_t>(y) * cairo_image_surface_get_stride(diff));
        for (int x = 0; x < actual.width(); ++x) {
            int d = channel_difference(actual.at(x, y), reference.at(x, y));
            // A difference equal to the tolerance still passes.
            bool off = d > tolerance;
            outliers += off;
            // Outliers are solid red. The rest is grey at four times the difference so that faint
            // ones can be seen: 10 becomes 40, or 0x282828.
            row[x] = off ? 0xFFFF0000u : 0xFF000000u | (uint32_t(std::min(255, d * 4)) * 0x010101u);
        }
    }
    cairo_surface_mark_dirty(diff);
    std::string message;
    if (outliers > allowed_outliers) {
        fs::copy_file(actual_file, folder / (name + ".actual.png"), fs::copy_options::overwrite_existing, ec);
        cairo_surface_write_to_png(diff, (folder / (name + ".diff.png")).c_str());
        message = name + ": " + str(outliers) + " pixels differ by more than " + str(tolerance) + " (at most " + str(allowed_outliers) + " may)";
    }
    cairo_surface_destroy(diff);
    return message;
}

class Screens : public NumbersScreen {
protected:
    // The process id keeps test processes that run side by side from overwriting each other's
    // screenshots.
    Screens()
        : m_folder(fs::temp_directory_path() / ("starcount-numbers-screens-" + str(::getpid())))
    {
        fs::create_directories(m_folder);
    }
    ~Screens() override
    {
        std::error_code ec;
        // The error code overload is used so that a failed removal does not throw out of the
        // destructor.
        fs::remove_all(m_folder, ec);
    }
    void expect_screen(std::string const& name)
    {
        auto file = (m_folder / (name + ".png")).string();
        run("screenshot " + file);
        // A channel may be off by 24, and up to 400 pixels may be off by more.
        auto message = compare_with_reference(file, name, 24, 400);
        EXPECT_EQ(message, "");
    }

    fs::path m_folder;
};

}

TEST_F(Screens, TheBoardInBothStyles)
{
    open_board();
    expect_screen("board_arabic");
    // Goes back to the menu, so that the board is entered anew after the style has changed.
    run("tap button_back");
    run("set En_OR_Ar false");
    open_board();
    expect_screen("board_western");
}

TEST_F(Screens, ALessonBeforeAndAfterCounting)
{
    open_board();
    open_lesson(3);
    expect_screen("lesson_3_armed");
    count_all(3);
    run("tick 100"); // the gift at rest, the star burst played out
    expect_screen("lesson_3_counted");
}

TEST_F(Screens, AColouringPageColouredIn)
{
    open_board();
    open_lesson(5);
    count_all(5);
    open_page(5);
    // The order matters: a palette entry is tapped before the regions meant to take its colour, as
    // palette_11 is for R1 and R3. R1 to R7 are tapped once each.
    for (auto const* step : { "palette_11", "Colo_Book/R1", "Colo_Book/R3", "palette_7", "Colo_Book/R2", "Colo_Book/R5",
             "palette_2", "Colo_Book/R6", "palette_5", "Colo_Book/R4", "Colo_Book/R7" })
        run(std::string("tap ") + step);
    run("tick 6");
    expect_screen("page_5_coloured");
}
