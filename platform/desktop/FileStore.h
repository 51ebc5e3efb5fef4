// The local store on disk: one JSON object of text keys and values per store, in one directory, replaced
// atomically on every save (temporary file in the same directory, fsync, rename, fsync of the directory).
// A store file that cannot be read is moved aside, never overwritten. Several instances may share the directory:
// a save holds a lock on it while it reads the file as it is and writes this instance's changes onto it.
#pragma once

#include "platform/Log.h"
#include "platform/Store.h"

#include <filesystem>

namespace sc {

class FileStore final : public Store {
public:
    static constexpr uint64_t max_file_bytes = max_store_text_bytes;

    // Temporary files of a save older than this were left by a save that never finished.
    static constexpr int stale_temporary_seconds = 60;

    // The directory is created on the first save if it does not exist. Opening the store removes the temporary
    // files of saves that were cut off (by a crash or a kill). A save that finds an unreadable store file and
    // moves it aside says so in `log`, when there is one (a load reports it in its error).
    explicit FileStore(std::filesystem::path directory, Log* log = nullptr)
        : m_directory(std::move(directory))
        , m_log(log)
    {
        remove_stale_temporaries();
    }

    Result<StoreData> load(std::string const& store_name) override;
    ErrorOr save(std::string const& store_name, StoreData const& data) override;

    std::filesystem::path const& directory() const { return m_directory; }
    // The file of a store; only meaningful for a valid store name.
    std::filesystem::path file_of(std::string const& store_name) const { return m_directory / (store_name + ".json"); }

    // The data of a store file's text; an error naming `where` for anything but an object of texts.
    static Result<StoreData> parse(std::string const& text, std::string const& where);

private:
    static Result<StoreData> read(std::filesystem::path const& path);
    // Renames an unreadable store file to NAME.json.unreadable-TIME and says where it went.
    static std::string move_aside(std::filesystem::path const& path);
    void remove_stale_temporaries() const;

    std::filesystem::path m_directory;
    Log* m_log;
    // What this instance last loaded or saved of each store: a save writes what differs from it.
    std::map<std::string, StoreData> m_known;
};

}
