// The file log: appending across runs, one line per entry, rotation at the size cap.
#include "platform/desktop/FileLog.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

size_t count_lines(std::string const& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(FileLogTest, AppendsLinesAcrossOpeningsAndKeepsEachEntryOnOneLine)
{
    TempDir temp;
    auto file = temp.path() / "logs" / "starcount.log";
    {
        auto log = FileLog::open(file);
        ASSERT_FALSE(log.is_error()) << log.error();
        log.value()->debug("loadInterstitial");
        log.value()->debug("two\nlines");
    }
    {
        auto log = FileLog::open(file);
        ASSERT_FALSE(log.is_error());
        log.value()->debug(" no ad present to change visibility of!");
    }
    std::string text = TempDir::read(file);
    EXPECT_EQ(count_lines(text), 3u);
    EXPECT_NE(text.find("Z loadInterstitial\n"), std::string::npos);
    EXPECT_NE(text.find("two lines\n"), std::string::npos);
    EXPECT_NE(text.find("Z  no ad present to change visibility of!\n"), std::string::npos);
}

TEST(FileLogTest, RotatesOnceWhenTheCapWouldBeExceeded)
{
    TempDir temp;
    auto file = temp.path() / "starcount.log";
    auto log = FileLog::open(file, 1000).release_value();
    std::string line(80, 'a');
    for (int i = 0; i < 30; ++i)
        log->debug(line);
    auto old = file;
    old += ".1";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(old), 1000u);
    EXPECT_GT(std::filesystem::file_size(old), 800u);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "starcount.log.2"));
}

TEST(FileLogTest, KeepsItsCapWhenTheOldLogCannotBeReplaced)
{
    // What stands where the old log goes: a directory with a file in it, an empty directory.
    for (bool empty : { false, true }) {
        TempDir temp;
        auto file = temp.path() / "debug.log";
        auto old = file;
        old += ".1";
        std::filesystem::create_directory(old);
        if (!empty)
            TempDir::write(old / "keep", "kept");
        auto log = FileLog::open(file, 1000).release_value();
        for (int i = 0; i < 200; ++i)
            log->debug("line " + std::to_string(i) + " " + std::string(60, 'a'));
        EXPECT_LE(std::filesystem::file_size(file), 1000u);
        EXPECT_NE(TempDir::read(file).find("line 199 "), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_directory(old));
        if (!empty) {
            EXPECT_EQ(TempDir::read(old / "keep"), "kept");
        }
    }
}

TEST(FileLogTest, UnopenableFileIsAnError)
{
    TempDir temp;
    std::filesystem::create_directory(temp.path() / "a-directory");
    EXPECT_TRUE(FileLog::open(temp.path() / "a-directory").is_error());
}

}
}
