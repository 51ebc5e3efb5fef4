// The checked reader keeps its limit when a file holds more than its size said when it was opened (a file that
// grows while it is read): /proc/self/comm is a regular file whose size reads as 0 yet which holds the name.
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace sc {
namespace {

TEST(GrowingFile, MoreBytesThanTheLimitAreRefusedEvenWithinOneChunk)
{
    char const* path = "/proc/self/comm";
    struct stat info {};
    ASSERT_EQ(stat(path, &info), 0);
    ASSERT_EQ(info.st_size, 0) << "its size no longer understates what it holds";
    std::ifstream in(path, std::ios::binary);
    std::string const name { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    ASSERT_GE(name.size(), 2u);

    auto whole = read_regular_file(path, name.size());
    ASSERT_FALSE(whole.is_error()) << whole.error();
    EXPECT_EQ(whole.value(), std::optional<std::string>(name));
    for (uint64_t limit : { uint64_t(0), uint64_t(1), uint64_t(name.size() - 1) }) {
        auto read = read_regular_file(path, limit);
        ASSERT_TRUE(read.is_error()) << "limit " << limit << ": read " << read.value().value_or("nothing");
        EXPECT_EQ(read.error(), std::string(path) + ": too large (more than " + std::to_string(limit) + " bytes)");
    }
}

}
}
