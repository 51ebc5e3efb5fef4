// The file store: round trips, atomic replacement, missing, corrupt and wrongly named stores.
#include "platform/desktop/FileStore.h"
#include "platform/fake/MemoryStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/resource.h>

namespace sc {
namespace {

class FileStoreTest : public testing::Test {
protected:
    TempDir temp;
    std::filesystem::path directory = temp.path() / "data" / "starcount";
    FileStore store { directory };

    std::vector<std::string> files_in_directory() const
    {
        std::vector<std::string> names;
        for (auto const& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(FileStoreTest, SavedDataLoadsBackAndTheDirectoryIsCreated)
{
    StoreData data { { "ArEn", "English" }, { "quote\"and\\slash", "line\nbreak \xd9\xa3" } };
    ASSERT_FALSE(store.save("Rapor0", data).is_error());
    auto loaded = store.load("Rapor0");
    ASSERT_FALSE(loaded.is_error()) << loaded.error();
    EXPECT_EQ(loaded.value(), data);
    // A second store of the same directory is independent, and a fresh FileStore sees what the first wrote.
    ASSERT_FALSE(store.save("Other", { { "k", "v" } }).is_error());
    FileStore again(directory);
    EXPECT_EQ(again.load("Rapor0").value(), data);
    EXPECT_EQ(again.load("Other").value(), (StoreData { { "k", "v" } }));
}

TEST_F(FileStoreTest, FileIsAPlainJsonObject)
{
    ASSERT_FALSE(store.save("Rapor0", { { "ArEn", "Arabic" } }).is_error());
    auto json = nlohmann::json::parse(TempDir::read(store.file_of("Rapor0")), nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json, nlohmann::json({ { "ArEn", "Arabic" } }));
}

TEST_F(FileStoreTest, MissingStoreOrDirectoryLoadsEmpty)
{
    auto loaded = store.load("Rapor0");
    ASSERT_FALSE(loaded.is_error());
    EXPECT_TRUE(loaded.value().empty());
    EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST_F(FileStoreTest, SaveReplacesTheWholeStoreAndLeavesNoTemporaryFile)
{
    ASSERT_FALSE(store.save("Rapor0", { { "ArEn", "Arabic" }, { "old", "x" } }).is_error());
    ASSERT_FALSE(store.save("Rapor0", { { "ArEn", "English" } }).is_error());
    EXPECT_EQ(store.load("Rapor0").value(), (StoreData { { "ArEn", "English" } }));
    EXPECT_EQ(files_in_directory(), std::vector<std::string> { "Rapor0.json" });
}

TEST_F(FileStoreTest, FailedWriteKeepsThePreviousContent)
{
    ASSERT_FALSE(store.save("Rapor0", { { "ArEn", "Arabic" } }).is_error());
    std::string before = TempDir::read(store.file_of("Rapor0"));

    // Cap the size of files this process may write, so the write of the new content fails halfway.
    struct rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    auto saved = store.save("Rapor0", { { "ArEn", std::string(1000, 'E') } });
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    ASSERT_TRUE(saved.is_error());
    EXPECT_NE(saved.error().find("cannot write"), std::string::npos) << saved.error();
    EXPECT_EQ(TempDir::read(store.file_of("Rapor0")), before);
    EXPECT_EQ(files_in_directory(), std::vector<std::string> { "Rapor0.json" });
}

TEST_F(FileStoreTest, CorruptOrUnreadableStoresAreErrors)
{
    std::filesystem::create_directories(directory);
    struct Case {
        char const* content;
        char const* message_part;
    };
    Case const cases[] = {
        { "{\"ArEn\": \"Arab", "not valid JSON" },
        { "", "not valid JSON" },
        { "[\"ArEn\", \"Arabic\"]", "JSON object" },
        { "{\"ArEn\": 1}", "not a text" },
        { "{\"ArEn\": {\"nested\": \"x\"}}", "not a text" },
        { "{\"ArEn\": \"\xff\xfe\"}", "not valid JSON" },
    };
    for (auto const& test_case : cases) {
        TempDir::write(store.file_of("Rapor0"), test_case.content);
        auto loaded = store.load("Rapor0");
        ASSERT_TRUE(loaded.is_error()) << test_case.content;
        EXPECT_NE(loaded.error().find(test_case.message_part), std::string::npos) << loaded.error();
    }

    std::filesystem::remove(store.file_of("Rapor0"));
    std::filesystem::create_directory(store.file_of("Rapor0"));
    EXPECT_TRUE(store.load("Rapor0").is_error());

    std::filesystem::remove(store.file_of("Rapor0"));
    TempDir::write(store.file_of("Rapor0"), "{\"k\": \"" + std::string(FileStore::max_file_bytes, 'x') + "\"}");
    EXPECT_TRUE(store.load("Rapor0").is_error());
}

TEST_F(FileStoreTest, NamesThatCouldBecomePathsAreRefused)
{
    for (std::string name : std::vector<std::string> { "", "../escape", "a/b", "/etc/passwd", "a.b", "..", "x y", "name\n", std::string(65, 'a') }) {
        EXPECT_TRUE(store.save(name, { { "k", "v" } }).is_error()) << name;
        EXPECT_TRUE(store.load(name).is_error()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "data" / "escape.json"));
    EXPECT_FALSE(store.save("Good_name-2", {}).is_error());
}

TEST(MemoryStoreTest, RoundTripsAndReportsSwitchedOnFailures)
{
    MemoryStore store;
    EXPECT_TRUE(store.load("Rapor0").value().empty());
    ASSERT_FALSE(store.save("Rapor0", { { "ArEn", "English" } }).is_error());
    EXPECT_EQ(store.load("Rapor0").value().at("ArEn"), "English");
    store.set_load_error("disk on fire");
    EXPECT_EQ(store.load("Rapor0").error(), "disk on fire");
    store.set_save_error("full");
    EXPECT_TRUE(store.save("Rapor0", {}).is_error());
    store.set_load_error(std::nullopt);
    EXPECT_EQ(store.load("Rapor0").value().at("ArEn"), "English");
    EXPECT_TRUE(store.load("../x").is_error());
}

}
}
