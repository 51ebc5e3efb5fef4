// The local store on disk, written atomically.
#include "platform/desktop/FileStore.h"

#include "engine/Files.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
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

Result<StoreData> FileStore::parse(std::string const& text, std::string const& where)
{
    return store_from_text(text, where);
}

Result<StoreData> FileStore::read(std::filesystem::path const& path)
{
    auto text = read_regular_file(path, max_file_bytes);
    if (text.is_error())
        return Error { "cannot read " + text.error() };
    if (!text.value())
        return StoreData {};
    return parse(*text.value(), path.string());
}

std::string FileStore::move_aside(std::filesystem::path const& path)
{
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    if (gmtime_r(&now, &utc))
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    auto base = path.string() + ".unreadable-" + stamp;
    auto aside = base;
    struct stat info {};
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return "; it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
    return "; kept as " + aside;
}

Result<StoreData> FileStore::load(std::string const& store_name)
{
    if (!is_valid_store_name(store_name))
        return invalid_store_name(store_name);
    auto path = file_of(store_name);
    auto data = read(path);
    // What cannot be read is kept under another name, so that the next save cannot overwrite it.
    if (data.is_error()) {
        m_known.erase(store_name);
        return Error { data.error() + move_aside(path) };
    }
    m_known[store_name] = data.value();
    return data;
}

void FileStore::remove_stale_temporaries() const
{
    std::error_code error;
    auto now = std::filesystem::file_time_type::clock::now();
    for (auto const& entry : std::filesystem::directory_iterator(m_directory, error)) {
        auto name = entry.path().filename().string();
        // ".NAME.json.XXXXXX", as mkostemp made it for a save.
        constexpr std::string_view suffix = ".json.";
        if (name.size() < 2 + suffix.size() + 6 || name[0] != '.')
            continue;
        auto stem = name.substr(1, name.size() - 1 - suffix.size() - 6);
        if (!is_valid_store_name(stem) || name.compare(1 + stem.size(), suffix.size(), suffix) != 0)
            continue;
        std::error_code ignored;
        if (!entry.is_regular_file(ignored))
            continue;
        // A save of another instance running at this moment is younger than this.
        auto written = entry.last_write_time(ignored);
        if (ignored || now - written < std::chrono::seconds(stale_temporary_seconds))
            continue;
        std::filesystem::remove(entry.path(), ignored);
    }
}

ErrorOr FileStore::save(std::string const& store_name, StoreData const& data)
{
    if (!is_valid_store_name(store_name))
        return invalid_store_name(store_name);
    std::error_code error;
    std::filesystem::create_directories(m_directory, error);
    if (error)
        return Error { "cannot create " + m_directory.string() + ": " + error.message() };

    // Other instances save into the same directory: from reading the file as it is to the rename, this save is
    // the only one. A file system without locks (some network ones) still gets the save, unguarded.
    FileDescriptor lock(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.fd() < 0)
        return Error { describe_errno("cannot open", m_directory) };
    while (::flock(lock.fd(), LOCK_EX) != 0 && errno == EINTR) { }

    auto path = file_of(store_name);
    StoreData current;
    // A store that became unreadable since it was loaded (or was never loaded) is kept, not replaced.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (auto read_now = read(path); read_now.is_error()) {
            auto where = move_aside(path);
            if (m_log)
                m_log->debug("store: before saving, " + read_now.error() + where);
        } else {
            current = read_now.release_value();
        }
    }
    auto known = m_known.find(store_name);
    auto merged = merge_store_changes(known == m_known.end() ? StoreData {} : known->second, data, std::move(current));
    auto text = store_to_text(merged, path.string());
    if (text.is_error())
        return Error { text.error() };

    std::string temporary = (m_directory / ("." + store_name + ".json.XXXXXX")).string();
    FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.fd() < 0)
        return Error { describe_errno("cannot create a file in", m_directory) };
    auto fail = [&](std::string message) -> ErrorOr {
        ::unlink(temporary.c_str());
        return Error { std::move(message) };
    };
    if (!write_all(file.fd(), text.value()))
        return fail(describe_errno("cannot write", temporary));
    if (fsync(file.fd()) != 0)
        return fail(describe_errno("cannot flush", temporary));
    if (!file.close())
        return fail(describe_errno("cannot close", temporary));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(describe_errno("cannot replace", path));

    // The rename is durable only once the directory itself is on disk.
    m_known[store_name] = data;
    if (fsync(lock.fd()) != 0)
        return Error { describe_errno("cannot flush", m_directory) };
    return Empty {};
}

}
