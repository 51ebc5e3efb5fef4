// Every reader of a file from outside, given a directory, a FIFO or an oversized file at its path: each refuses
// at once (nothing blocks on the FIFO) with a message naming the path, and carries on.
#include "engine/Content.h"
#include "engine/Files.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/FileStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace sc {
namespace {

// Runs the same three bad paths past five readers from one table and checks the text of the error
// each gives back. A row says where its reader looks inside a folder and what size limit applies;
// make() puts the directory, FIFO or oversized file there, and the row's function then reads it
// and returns the error as a string. Each pairing gets its own temporary folder, so nothing left
// by one reaches the next. A second test checks the checked reader alone on plain, missing and
// device files.
enum class Hostile { Directory, Fifo, Oversized };

// Puts the hostile thing at the path; an oversized file is sparse, so it costs no disk.
void make(Hostile kind, std::filesystem::path const& path, uint64_t limit)
{
    std::filesystem::create_directories(path.parent_path());
    switch (kind) {
    case Hostile::Directory:
        std::filesystem::create_directory(path);
        break;
    case Hostile::Fifo:
        // A failed ASSERT here returns from make() only, so the calling test carries on with
        // nothing at the path, the failure already recorded.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Hostile::Oversized:
        TempDir::write(path, "{");
        // One byte over is the smallest size that must be refused: a limit of 1000 gives a file of
        // 1001 bytes, the "{" followed by zeros.
        std::filesystem::resize_file(path, limit + 1);
        break;
    }
}

char const* name_of(Hostile kind) { return kind == Hostile::Directory ? "directory" : kind == Hostile::Fifo ? "FIFO" : "oversized file"; }

struct Reader {
    char const* what;
    // The read function spells this name out again, so the two must agree, or the hostile thing
    // lies where the reader never looks.
    std::string relative_path;
    // Used only to size the oversized file; the reader applies its own limit, so a change to one
    // needs the other.
    uint64_t limit;
    // Reads what is at the path; returns the error it reports (empty when it reported none).
    std::function<std::string(std::filesystem::path const& folder)> read;
    bool size_matters { true };
};

TEST(HostileFiles, EveryReaderRefusesADirectoryAFifoAndAnOversizedFileNamingThePath)
{
    std::vector<Reader> const readers {
        { "the checked reader", "file.txt", 1000, [](auto const& folder) {
             auto read = read_regular_file(folder / "file.txt", 1000);
             return read.is_error() ? read.error() : std::string();
         } },
        { "the content manifest", "manifest.json", 32 * 1024 * 1024, [](auto const& folder) {
             auto loaded = load_content(folder.string());
             return loaded.is_error() ? loaded.error() : std::string();
         } },
        { "a file the manifest includes", "more.json", 32 * 1024 * 1024, [](auto const& folder) {
             // Written after make() has already filled more.json; this manifest has to load
             // cleanly itself so that the error comes from the include.
             TempDir::write(folder / "manifest.json", R"({"scenes": [{"name": "Main", "frames": 1}], "include": ["more.json"]})");
             auto loaded = load_content(folder.string());
             return loaded.is_error() ? loaded.error() : std::string();
         } },
        { "the store file", "Rapor0.json", FileStore::max_file_bytes, [](auto const& folder) {
             FileStore store(folder);
             // The store is asked by bare name, while the row's path and the expected error carry
             // the .json ending.
             auto loaded = store.load("Rapor0");
             return loaded.is_error() ? loaded.error() : std::string();
         } },
        { "the debug log", "debug.log", 0, [](auto const& folder) {
             auto log = FileLog::open(folder / "debug.log");
             return log.is_error() ? log.error() : std::string();
         },
            false },
    };
    for (auto const& reader : readers) {
        for (auto kind : { Hostile::Directory, Hostile::Fifo, Hostile::Oversized }) {
            if (kind == Hostile::Oversized && !reader.size_matters)
                continue;
            TempDir temp;
            auto path = temp.path() / reader.relative_path;
            make(kind, path, reader.limit);
            std::string error = reader.read(temp.path());
            std::string label = std::string(reader.what) + ", " + name_of(kind);
            // A reader that reported no error gives an empty string, in which the path cannot be
            // found, so silence fails here too.
            EXPECT_NE(error.find(path.string()), std::string::npos) << label << ": " << error;
            // "irectory" matches with either a capital or a small d.
            bool says_why = kind == Hostile::Directory ? error.find("irectory") != std::string::npos
                : kind == Hostile::Fifo                ? error.find("pipe") != std::string::npos || error.find("not a regular file") != std::string::npos
                                                       : error.find("too large") != std::string::npos;
            EXPECT_TRUE(says_why) << label << ": " << error;
        }
    }
}

TEST(HostileFiles, TheCheckedReaderReadsRegularFilesAndTellsAMissingOneApart)
{
    TempDir temp;
    TempDir::write(temp.path() / "a.txt", "hello");
    // The limit is inclusive: the 5 bytes of "hello" pass at 5 and are refused at 4 below.
    EXPECT_EQ(read_regular_file(temp.path() / "a.txt", 5).value(), std::optional<std::string>("hello"));
    // A missing file is a success holding no value here, while read_existing_file turns the same
    // case into an error.
    EXPECT_EQ(read_regular_file(temp.path() / "missing", 5).value(), std::nullopt);
    EXPECT_EQ(read_existing_file(temp.path() / "missing", 5).error(), (temp.path() / "missing").string() + ": no such file");
    EXPECT_EQ(read_regular_file(temp.path() / "a.txt", 4).error(), (temp.path() / "a.txt").string() + ": too large (5 bytes, at most 4 are read)");
    EXPECT_EQ(read_regular_file("/dev/null", 4).error(), "/dev/null: not a regular file");
}

}
}
