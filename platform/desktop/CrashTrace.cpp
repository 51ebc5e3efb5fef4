// A fatal signal's line and backtrace in the log, written with async-signal-safe calls only.
#include "platform/desktop/CrashTrace.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sc {

namespace {

constexpr std::array fatal_signals { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };
constexpr int max_frames = 32;

char g_log_path[4096] = "";
struct sigaction g_previous[fatal_signals.size()];
bool g_installed = false;
alignas(16) char g_alternate_stack[64 * 1024];

char const* signal_name(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// A small text buffer filled without the C library's formatting (which may allocate or lock).
struct Line {
    char text[160];
    size_t length = 0;
    void add(char const* s)
    {
        while (*s && length < sizeof text)
            text[length++] = *s++;
    }
    void add_number(long long value, int width = 0)
    {
        char digits[24];
        int count = 0;
        bool negative = value < 0;
        unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            digits[count++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && count < 24);
        while (count < width && count < 24)
            digits[count++] = '0';
        if (negative)
            add("-");
        while (count > 0 && length < sizeof text)
            text[length++] = digits[--count];
    }
};

// The UTC time stamp the log's other lines carry, from the seconds since 1970 (days to a civil date by hand).
void add_time_stamp(Line& line)
{
    long long seconds = static_cast<long long>(time(nullptr));
    long long days = seconds / 86400, rest = seconds % 86400;
    days += 719468;
    long long era = days / 146097;
    long long day_of_era = days - era * 146097;
    long long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    long long month_index = (5 * day_of_year + 2) / 153;
    long long day = day_of_year - (153 * month_index + 2) / 5 + 1;
    long long month = month_index < 10 ? month_index + 3 : month_index - 9;
    long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    line.add_number(year, 4);
    line.add("-");
    line.add_number(month, 2);
    line.add("-");
    line.add_number(day, 2);
    line.add("T");
    line.add_number(rest / 3600, 2);
    line.add(":");
    line.add_number(rest / 60 % 60, 2);
    line.add(":");
    line.add_number(rest % 60, 2);
    line.add("Z ");
}

void write_all(int fd, char const* text, size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void write_trace(int fd, Line const& line, void* const* frames, int count)
{
    write_all(fd, line.text, line.length);
    backtrace_symbols_fd(frames, count, fd);
}

void on_fatal_signal(int signal, siginfo_t* info, void* context)
{
    int saved_errno = errno;
    Line line;
    add_time_stamp(line);
    line.add("crashed: ");
    line.add(signal_name(signal));
    line.add(" (signal ");
    line.add_number(signal);
    line.add(info && info->si_code <= 0 ? ", sent by process " : ")");
    if (info && info->si_code <= 0) {
        line.add_number(info->si_pid);
        line.add(")");
    }
    line.add("; backtrace:\n");
    void* frames[max_frames];
    int count = backtrace(frames, max_frames);
    if (g_log_path[0]) {
        // A log that is not a regular file (FileLog refuses those too) is left alone.
        int fd = open(g_log_path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            struct stat status;
            if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
                write_trace(fd, line, frames, count);
            close(fd);
        }
    }
    write_trace(STDERR_FILENO, line, frames, count);

    // Then what would have happened without us: the handler before ours, or the default action.
    size_t index = 0;
    while (index < fatal_signals.size() && fatal_signals[index] != signal)
        ++index;
    struct sigaction const* previous = index < fatal_signals.size() ? &g_previous[index] : nullptr;
    errno = saved_errno;
    if (previous && (previous->sa_flags & SA_SIGINFO) && previous->sa_sigaction) {
        previous->sa_sigaction(signal, info, context);
        return;
    }
    if (previous && !(previous->sa_flags & SA_SIGINFO) && previous->sa_handler != SIG_DFL && previous->sa_handler != SIG_IGN
        && previous->sa_handler != nullptr) {
        previous->sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // Blocked while this handler runs: delivered, with the default action, as it returns. A fault returns to the
    // faulting instruction and is taken again the same way.
    raise(signal);
}

}

void install_crash_trace(std::filesystem::path const& log_file)
{
    auto text = log_file.string();
    if (text.size() >= sizeof g_log_path)
        text.clear();
    std::memcpy(g_log_path, text.c_str(), text.size() + 1);
    if (g_installed)
        return;
    g_installed = true;
    // The first backtrace loads the unwinder; later ones, in the handler, must not.
    void* warm[1];
    backtrace(warm, 1);
    stack_t stack {};
    stack.ss_sp = g_alternate_stack;
    stack.ss_size = sizeof g_alternate_stack;
    sigaltstack(&stack, nullptr);
    for (size_t i = 0; i < fatal_signals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = on_fatal_signal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(fatal_signals[i], &action, &g_previous[i]);
    }
}

}
