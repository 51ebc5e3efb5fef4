// Adverts only where a service exists: the desktop has no advertising service, so by default nothing of an advert
// is drawn; the simulated placeholders come only when a setting asks for them.
#include "app/desktop/AdOverlay.h"
#include "app/desktop/DesktopSettings.h"
#include "app/driver/Driver.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdlib>

namespace {

using namespace sc;
using namespace sc::app;

std::string ads_setting(std::vector<char const*> args)
{
    args.insert(args.begin(), "starcount");
    args.push_back("--settings");
    args.push_back("/nonexistent/settings.json");
    int exit_code = 0;
    ::unsetenv("STARCOUNT_ADS");
    auto settings = read_desktop_settings(static_cast<int>(args.size()), const_cast<char**>(args.data()), exit_code);
    return settings.is_error() ? "error" : settings.value().ads;
}

// How many pixels the overlay paints over a white stage.
int painted_pixels(SimulatedAds& ads, StageSize stage)
{
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(stage.width), int(stage.height));
    auto* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    AdOverlay(ads, stage).draw(cr);
    cairo_surface_flush(surface);
    int painted = 0;
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < int(stage.height); ++y)
        for (int x = 0; x < int(stage.width); ++x)
            painted += (reinterpret_cast<uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != 0xFFFFFF;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return painted;
}

}

TEST(AdvertsOnlyWithAService, TheDesktopHasNoneUnlessTheSimulatedOneIsAskedFor)
{
    EXPECT_EQ(ads_setting({}), "none");
    EXPECT_EQ(ads_setting({ "--ads", "sim" }), "sim");
    EXPECT_EQ(ads_setting({ "--ads", "none" }), "none");
    EXPECT_EQ(ads_setting({ "--ads", "admob" }), "none") << "an unknown service is no service";
}

TEST(AdvertsOnlyWithAService, WithoutAServiceNothingOfAnAdvertIsDrawnAndEveryCallIsALine)
{
    DriverOptions none;
    none.ads = false;
    Driver d(none);
    ASSERT_TRUE(d.ok());
    d.run("tick 5");
    d.run("tap button_2"); // menu 2 shows the banner where there is one
    d.run("tick 5");
    EXPECT_EQ(d.run("banner"), "none");
    EXPECT_EQ(painted_pixels(d.ads(), d.stage().size()), 0);
    EXPECT_NE(d.run("log").find(" no ad present to change visibility of!"), std::string::npos);

    Driver simulated;
    simulated.run("tick 5");
    simulated.run("tap button_2");
    simulated.run("tick 5");
    EXPECT_EQ(simulated.run("banner"), "shown");
    EXPECT_GT(painted_pixels(simulated.ads(), simulated.stage().size()), 1000) << "the simulated banner is drawn";
}
