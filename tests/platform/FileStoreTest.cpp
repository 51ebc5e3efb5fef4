// The file store: round trips, atomic replacement, missing, corrupt and wrongly named stores.
#include "platform/desktop/FileStore.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/MemoryStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST_F(FileStoreTest, TwoInstancesOnOneFolderKeepEachOthersChanges)
{
    FileStore first(directory), second(directory);
    ASSERT_FALSE(first.save("Rapor0", { { "ArEn", "Arabic" }, { "volume", "10" }, { "gone", "x" } }).is_error());
    // Both have loaded the store; then each changes a key of its own, the second from its stale copy.
    auto mine = first.load("Rapor0").value();
    auto theirs = second.load("Rapor0").value();
    mine["ArEn"] = "English";
    ASSERT_FALSE(first.save("Rapor0", mine).is_error());
    theirs["volume"] = "4";
    theirs.erase("gone");
    ASSERT_FALSE(second.save("Rapor0", theirs).is_error());
    EXPECT_EQ(FileStore(directory).load("Rapor0").value(), (StoreData { { "ArEn", "English" }, { "volume", "4" } }));
    // A key both changed ends as the later save left it; what the first did not change since stays.
    mine["ArEn"] = "Arabic";
    mine["extra"] = "1";
    ASSERT_FALSE(first.save("Rapor0", mine).is_error());
    EXPECT_EQ(FileStore(directory).load("Rapor0").value(), (StoreData { { "ArEn", "Arabic" }, { "volume", "4" }, { "extra", "1" } }));
}

TEST_F(FileStoreTest, InstancesSavingAtOnceLoseNoChange)
{
    // Two processes each count their own key up as fast as they can: with the file read and replaced under a
    // lock, neither save undoes the other's.
    ASSERT_FALSE(store.save("Rapor0", {}).is_error());
    constexpr int rounds = 200;
    std::vector<pid_t> children;
    for (char const* key : { "a", "b" }) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileStore own(directory);
            auto data = own.load("Rapor0").value();
            for (int i = 1; i <= rounds; ++i) {
                data[key] = std::to_string(i);
                if (own.save("Rapor0", data).is_error())
                    _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(store.load("Rapor0").value(), (StoreData { { "a", std::to_string(rounds) }, { "b", std::to_string(rounds) } }));
}

TEST_F(FileStoreTest, NothingIsWrittenThatCouldNotBeReadBack)
{
    // Values that fit the limit as compact text: the file loads back whole.
    std::string big((FileStore::max_file_bytes - 64) / 2, 'x');
    StoreData fits { { "ArEn", "Arabic" }, { "one", big }, { "two", big } };
    ASSERT_FALSE(store.save("Rapor0", fits).is_error());
    EXPECT_LE(std::filesystem::file_size(store.file_of("Rapor0")), FileStore::max_file_bytes);
    EXPECT_EQ(FileStore(directory).load("Rapor0").value(), fits);
    // One more value: the save fails, says why, and the store is as the last save left it.
    std::string written = TempDir::read(store.file_of("Rapor0"));
    auto refused = store.save("Rapor0", { { "ArEn", "Arabic" }, { "one", big }, { "two", big }, { "three", "just a little more" } });
    ASSERT_TRUE(refused.is_error());
    EXPECT_NE(refused.error().find("more than the"), std::string::npos) << refused.error();
    EXPECT_EQ(TempDir::read(store.file_of("Rapor0")), written);
    EXPECT_EQ(files_in_directory(), std::vector<std::string> { "Rapor0.json" });
    // Control characters are escaped six to one: the limit counts the text as written.
    auto escaped = store.save("Rapor0", { { "k", std::string(FileStore::max_file_bytes / 6 + 1, '\x01') } });
    EXPECT_TRUE(escaped.is_error());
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

TEST_F(FileStoreTest, UnreadableStoresAreErrorsAndAreKeptAsideBeforeTheNextSave)
{
    struct Case {
        char const* what;
        std::function<void(std::filesystem::path const&)> make;
        char const* message_part;
    };
    auto text = [](std::string content) { return [content](std::filesystem::path const& file) { TempDir::write(file, content); }; };
    std::vector<Case> const cases {
        { "cut off", text("{\"ArEn\": \"Arab"), "not valid JSON" },
        { "empty", text(""), "not valid JSON" },
        { "a list", text("[\"ArEn\", \"Arabic\"]"), "JSON object" },
        { "a number value", text("{\"ArEn\": 1, \"other\": \"kept\"}"), "not a text" },
        { "an object value", text("{\"ArEn\": {\"nested\": \"x\"}}"), "not a text" },
        { "invalid UTF-8", text("{\"ArEn\": \"\xff\xfe\"}"), "not valid JSON" },
        { "over the size limit", text("{\"k\": \"" + std::string(FileStore::max_file_bytes, 'x') + "\"}"), "too large" },
        { "a directory", [](auto const& file) { std::filesystem::create_directory(file); }, "a directory" },
        { "a FIFO", [](auto const& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "a pipe" },
        { "no read permission",
            [](auto const& file) {
                TempDir::write(file, "{\"ArEn\": \"English\"}");
                std::filesystem::permissions(file, std::filesystem::perms::none);
            },
            geteuid() == 0 ? "" : "Permission denied" },
    };
    for (auto const& c : cases) {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        auto file = store.file_of("Rapor0");
        c.make(file);
        if (geteuid() == 0 && std::string(c.what) == "no read permission")
            continue; // root reads it anyway
        auto loaded = store.load("Rapor0");
        ASSERT_TRUE(loaded.is_error()) << c.what;
        EXPECT_NE(loaded.error().find(c.message_part), std::string::npos) << c.what << ": " << loaded.error();
        // The damaged file is kept under a name the message gives, and the next save starts a new file.
        auto kept_at = loaded.error().find("; kept as ");
        ASSERT_NE(kept_at, std::string::npos) << c.what << ": " << loaded.error();
        std::filesystem::path kept = loaded.error().substr(kept_at + 10);
        EXPECT_EQ(kept.parent_path(), directory) << c.what;
        EXPECT_TRUE(kept.filename().string().starts_with("Rapor0.json.unreadable-")) << c.what;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept))) << c.what;
        ASSERT_FALSE(store.save("Rapor0", { { "ArEn", "Arabic" } }).is_error()) << c.what;
        EXPECT_EQ(store.load("Rapor0").value(), (StoreData { { "ArEn", "Arabic" } })) << c.what;
        EXPECT_EQ(files_in_directory().size(), 2u) << c.what;
    }
}

TEST_F(FileStoreTest, ASaveOverAStoreDamagedSinceItWasLoadedKeepsTheDamagedFileAndSaysWhere)
{
    MemoryLog log;
    FileStore logged { directory, &log };
    std::filesystem::create_directories(directory);
    TempDir::write(logged.file_of("Rapor0"), "{\"ArEn\": 7}");
    ASSERT_FALSE(logged.save("Rapor0", { { "ArEn", "English" } }).is_error());
    auto names = files_in_directory();
    ASSERT_EQ(names.size(), 2u);
    auto kept = names[0] == "Rapor0.json" ? names[1] : names[0];
    EXPECT_EQ(TempDir::read(directory / kept), "{\"ArEn\": 7}");
    // One line, with the reason and the kept file's whole path.
    auto lines = log.take_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a text"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("; kept as " + (directory / kept).string())) << lines[0];
    // A readable store is replaced without a word.
    ASSERT_FALSE(logged.save("Rapor0", { { "ArEn", "Arabic" } }).is_error());
    EXPECT_TRUE(log.take_lines().empty());
}

TEST_F(FileStoreTest, KeysTheAppDoesNotKnowSurviveALoadAndSave)
{
    std::filesystem::create_directories(directory);
    TempDir::write(store.file_of("Rapor0"), R"({"ArEn": "Arabic", "from_a_later_version": "x", "zz": ""})");
    auto data = store.load("Rapor0").value();
    data["ArEn"] = "English";
    ASSERT_FALSE(store.save("Rapor0", data).is_error());
    EXPECT_EQ(store.load("Rapor0").value(), (StoreData { { "ArEn", "English" }, { "from_a_later_version", "x" }, { "zz", "" } }));
}

TEST_F(FileStoreTest, OpeningTheStoreRemovesTemporaryFilesOfSavesThatWereCutOff)
{
    std::filesystem::create_directories(directory);
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (char const* name : { ".Rapor0.json.a1B2c3", ".Other.json.XXXXXX", ".Rapor0.json.fresh1", ".hidden", ".Rapor0.json.toolong7", "Rapor0.json" }) {
        TempDir::write(directory / name, "{}");
        if (std::string(name) != ".Rapor0.json.fresh1")
            std::filesystem::last_write_time(directory / name, old);
    }
    FileStore opened(directory);
    auto names = files_in_directory();
    std::sort(names.begin(), names.end());
    // A young one may belong to a save of another instance running now.
    EXPECT_EQ(names, (std::vector<std::string> { ".Rapor0.json.fresh1", ".Rapor0.json.toolong7", ".hidden", "Rapor0.json" }));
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
