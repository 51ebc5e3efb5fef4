// Reading the sound table: entries, durations, files, and the entries that must be refused.
#include "platform/SoundTable.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

// Checks that a JSON sound table is parsed into entries, from which sound_durations gives each
// name's length and sound_files its path under a content directory. parse_sound_table returns a
// result that must be tested for an error before its value is used. Bad input is refused as a
// whole.
TEST(SoundTableTest, ReadsFilesAndDurations)
{
    auto table = parse_sound_table(R"({"sounds": {"_1": {"file": "sounds/_1.ogg", "duration": 0.8},
        "OK": {"file": "sounds/OK.ogg", "duration": 0.5}}})");
    ASSERT_FALSE(table.is_error()) << table.error();
    EXPECT_EQ(sound_durations(table.value()), (std::map<std::string, double> { { "OK", 0.5 }, { "_1", 0.8 } }));
    EXPECT_EQ(sound_files(table.value(), "/assets").at("_1"), std::filesystem::path("/assets/sounds/_1.ogg"));
}

// The cases go from a wrong overall shape, through missing or mistyped fields, to paths.
// "sounds/../../x.ogg" begins inside the content but climbs one level above it.
TEST(SoundTableTest, RefusesMalformedEntriesAndFilesOutsideTheContent)
{
    for (char const* text : {
             "",
             "[]",
             R"({"noise": {}})",
             R"({"sounds": {"a": "sounds/a.ogg"}})",
             R"({"sounds": {"a": {"file": "sounds/a.ogg"}}})",
             R"({"sounds": {"a": {"duration": 1}}})",
             R"({"sounds": {"a": {"file": "sounds/a.ogg", "duration": -1}}})",
             R"({"sounds": {"a": {"file": "sounds/a.ogg", "duration": "1"}}})",
             R"({"sounds": {"a": {"file": "/etc/passwd", "duration": 1}}})",
             R"({"sounds": {"a": {"file": "../../secret.ogg", "duration": 1}}})",
             R"({"sounds": {"a": {"file": "sounds/../../x.ogg", "duration": 1}}})",
             R"({"sounds": {"a": {"file": "", "duration": 1}}})",
         })
        EXPECT_TRUE(parse_sound_table(text).is_error()) << text;
}

}
}
