// The debug log in a size-capped file.
#include "platform/desktop/FileLog.h"
#include "engine/Files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sc {

Result<std::unique_ptr<FileLog>> FileLog::open(std::filesystem::path file, uint64_t max_bytes)
{
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Error { "cannot create " + file.parent_path().string() + ": " + error.message() };
    // A FIFO or a device at the path is refused at once instead of blocking the open or the writes.
    auto opened = open_regular_for_append(file);
    if (opened.is_error())
        return Error { "cannot open " + opened.error() };
    return std::unique_ptr<FileLog>(new FileLog(std::move(file), opened.value().fd, opened.value().size, max_bytes));
}

FileLog::FileLog(std::filesystem::path path, int fd, uint64_t size, uint64_t max_bytes)
    : m_path(std::move(path))
    , m_fd(fd)
    , m_size(size)
    , m_max_bytes(max_bytes)
{
}

FileLog::~FileLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileLog::rotate()
{
    auto old = m_path;
    old += ".1";
    if (::rename(m_path.c_str(), old.c_str()) != 0) {
        // Something in the way of the old log that a file cannot replace (a directory, a name we may not
        // write): this file's lines are dropped instead, so that the log stays within its cap.
        if (::ftruncate(m_fd, 0) == 0) {
            m_size = 0;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    if (auto opened = open_regular_for_append(m_path); !opened.is_error()) {
        m_fd = opened.value().fd;
        m_size = opened.value().size;
    }
}

void FileLog::debug(std::string line)
{
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    if (gmtime_r(&now, &utc))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
    std::string entry = stamp + line + "\n";

    if (m_size > 0 && m_size + entry.size() > m_max_bytes)
        rotate();
    if (m_fd < 0)
        return;
    // A log line that cannot be written is dropped; the log must never stop the app.
    ssize_t written = ::write(m_fd, entry.data(), entry.size());
    if (written > 0)
        m_size += static_cast<uint64_t>(written);
}

}
