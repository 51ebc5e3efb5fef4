// The local store on disk, written atomically.
#include "platform/desktop/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sc {

namespace {

std::string describe_errno(std::string const& what, std::filesystem::path const& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor const&) = delete;
    int fd() const { return m_fd; }
    // Closes now and reports whether the close succeeded (it can report a late write error).
    bool close()
    {
        int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool write_all(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}

Result<StoreData> FileStore::load(std::string const& store_name)
{
    if (!is_valid_store_name(store_name))
        return invalid_store_name(store_name);
    auto path = file_of(store_name);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0) {
        if (errno == ENOENT)
            return StoreData {};
        return Error { describe_errno("cannot open", path) };
    }
    struct stat info {};
    if (fstat(file.fd(), &info) != 0)
        return Error { describe_errno("cannot read", path) };
    if (!S_ISREG(info.st_mode))
        return Error { path.string() + " is not a regular file" };
    if (static_cast<uint64_t>(info.st_size) > max_file_bytes)
        return Error { path.string() + " is too large (" + std::to_string(info.st_size) + " bytes)" };

    std::string text;
    char buffer[8192];
    while (true) {
        ssize_t count = ::read(file.fd(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return Error { describe_errno("cannot read", path) };
        }
        if (count == 0)
            break;
        text.append(buffer, static_cast<size_t>(count));
        if (text.size() > max_file_bytes)
            return Error { path.string() + " is too large" };
    }

    return store_from_text(text, path.string());
}

ErrorOr FileStore::save(std::string const& store_name, StoreData const& data)
{
    if (!is_valid_store_name(store_name))
        return invalid_store_name(store_name);
    std::error_code error;
    std::filesystem::create_directories(m_directory, error);
    if (error)
        return Error { "cannot create " + m_directory.string() + ": " + error.message() };

    std::string text = store_to_text(data);

    auto path = file_of(store_name);
    std::string temporary = (m_directory / ("." + store_name + ".json.XXXXXX")).string();
    FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.fd() < 0)
        return Error { describe_errno("cannot create a file in", m_directory) };
    auto fail = [&](std::string message) -> ErrorOr {
        ::unlink(temporary.c_str());
        return Error { std::move(message) };
    };
    if (!write_all(file.fd(), text))
        return fail(describe_errno("cannot write", temporary));
    if (fsync(file.fd()) != 0)
        return fail(describe_errno("cannot flush", temporary));
    if (!file.close())
        return fail(describe_errno("cannot close", temporary));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(describe_errno("cannot replace", path));

    // The rename is durable only once the directory itself is on disk.
    FileDescriptor directory(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.fd() < 0 || fsync(directory.fd()) != 0)
        return Error { describe_errno("cannot flush", m_directory) };
    return Empty {};
}

}
