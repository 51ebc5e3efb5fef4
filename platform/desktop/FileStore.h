// The local store on disk: one JSON object of text keys and values per store, in one directory, replaced
// atomically on every save (temporary file in the same directory, fsync, rename, fsync of the directory).
#pragma once

#include "platform/Store.h"

#include <filesystem>

namespace sc {

class FileStore final : public Store {
public:
    static constexpr uint64_t max_file_bytes = 1024 * 1024;

    // The directory is created on the first save if it does not exist.
    explicit FileStore(std::filesystem::path directory)
        : m_directory(std::move(directory))
    {
    }

    Result<StoreData> load(std::string const& store_name) override;
    ErrorOr save(std::string const& store_name, StoreData const& data) override;

    std::filesystem::path const& directory() const { return m_directory; }
    // The file of a store; only meaningful for a valid store name.
    std::filesystem::path file_of(std::string const& store_name) const { return m_directory / (store_name + ".json"); }

private:
    std::filesystem::path m_directory;
};

}
