// Checked reading of outside files: open without blocking, fstat, then read no more than the limit.
#include "Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sc {

namespace {

Error failure(std::filesystem::path const& path, std::string const& why) { return Error { path.string() + ": " + why }; }

Error errno_failure(std::filesystem::path const& path) { return failure(path, std::strerror(errno)); }

// Why a file described by info may not be used, or nothing when it may.
std::optional<std::string> refusal(struct stat const& info, uint64_t max_bytes)
{
    if (S_ISDIR(info.st_mode))
        return "a directory, not a file";
    if (S_ISFIFO(info.st_mode))
        return "a pipe, not a regular file";
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    if (static_cast<uint64_t>(info.st_size) > max_bytes)
        return "too large (" + std::to_string(info.st_size) + " bytes, at most " + std::to_string(max_bytes) + " are read)";
    return std::nullopt;
}

}

Result<std::optional<std::string>> read_regular_file(std::filesystem::path const& path, uint64_t max_bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::optional<std::string> {};
        return errno_failure(path);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return errno_failure(path);
    if (auto why = refusal(info, max_bytes))
        return failure(path, *why);

    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno_failure(path);
        }
        if (count == 0)
            break;
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(count) > max_bytes)
            return failure(path, "too large (more than " + std::to_string(max_bytes) + " bytes)");
        text.append(buffer, static_cast<size_t>(count));
    }
    return std::optional<std::string> { std::move(text) };
}

Result<std::string> read_existing_file(std::filesystem::path const& path, uint64_t max_bytes)
{
    auto read = read_regular_file(path, max_bytes);
    if (read.is_error())
        return Error { read.error() };
    if (!read.value())
        return failure(path, "no such file");
    return std::move(*read.value());
}

Result<AppendFile> open_regular_for_append(std::filesystem::path const& path, int create_mode)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, create_mode);
    if (fd < 0) {
        // What a FIFO without a reader answers to a non-blocking open for writing.
        if (errno == ENXIO)
            return failure(path, "not a regular file");
        return errno_failure(path);
    }
    struct stat info {};
    std::optional<std::string> why;
    if (fstat(fd, &info) != 0)
        why = std::strerror(errno);
    else
        why = refusal(info, UINT64_MAX);
    if (why) {
        ::close(fd);
        return failure(path, *why);
    }
    // Writes to a regular file never block; the flag only guarded the open.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return AppendFile { fd, static_cast<uint64_t>(info.st_size) };
}

}
