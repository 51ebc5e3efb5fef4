// A host's builder that leaves a service out: the app refuses to start and says which, instead of running on a null
// service until the first use of it.
#include "app/driver/Driver.h"

#include <gtest/gtest.h>

namespace sc::app {
namespace {

TEST(HostServices, ABuilderThatLeavesAServiceOutIsRefusedWithItsName)
{
    // The headless services alone: no store, no network.
    Driver d(DriverOptions {}, [](AppOptions& options, Content const& content, std::string const&) -> Result<HeadlessBuild> {
        return start_headless_build(options, content);
    });
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.launch_error(), "the host gave the app no store");
    auto line = d.run_line("frame");
    EXPECT_EQ(line.status, LineResult::Status::Error);
    EXPECT_EQ(line.message, "the app could not start: the host gave the app no store");
}

}
}
