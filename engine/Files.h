// Reading and appending to files whose paths come from outside: only regular files under a size limit, opened
// without blocking (a FIFO or a device at the path is refused instead of hanging the app).
#pragma once

#include "Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sc {

// The whole text of a regular file of at most max_bytes; nothing when no file is at the path; an error naming
// the path and the reason for anything else (a directory, a FIFO, a device, too large, no permission).
Result<std::optional<std::string>> read_regular_file(std::filesystem::path const& path, uint64_t max_bytes);

// The same, with a missing file an error too.
Result<std::string> read_existing_file(std::filesystem::path const& path, uint64_t max_bytes);

struct AppendFile {
    int fd { -1 };
    uint64_t size { 0 };
};

// Opens (creating it when missing) a regular file for appending; refuses anything else at the path.
// The caller owns the descriptor.
Result<AppendFile> open_regular_for_append(std::filesystem::path const& path, int create_mode = 0600);

}
