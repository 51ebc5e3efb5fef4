// The debug log in a file of the data directory: lines appended with a UTC time stamp; once the file would grow
// beyond its cap it is moved to NAME.1 (replacing the previous one) and a new file is started. When NAME.1 cannot
// be replaced (a directory stands there), the file is emptied instead: the cap holds whatever is in the way.
#pragma once

#include "engine/Result.h"
#include "platform/Log.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace sc {

class FileLog final : public Log {
public:
    static constexpr uint64_t default_max_bytes = 1024 * 1024;

    // Creates the file's directory if needed. Fails when the file cannot be opened for appending.
    static Result<std::unique_ptr<FileLog>> open(std::filesystem::path file, uint64_t max_bytes = default_max_bytes);
    ~FileLog() override;

    void debug(std::string line) override;

    std::filesystem::path const& path() const { return m_path; }

private:
    FileLog(std::filesystem::path path, int fd, uint64_t size, uint64_t max_bytes);
    void rotate();

    std::filesystem::path m_path;
    int m_fd { -1 };
    uint64_t m_size { 0 };
    uint64_t m_max_bytes { 0 };
};

}
