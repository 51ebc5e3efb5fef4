// The last words of a crash: when the process dies on a fatal signal (a fault, an abort), a line naming the signal
// and a short backtrace are appended to the log file and to standard error, and the signal then takes its course
// (a handler that was there before, such as a sanitizer's, still runs; otherwise the default action ends the
// process with that signal, as without this handler). Everything the handler does is async-signal-safe: the file is
// opened with open(2), the text is formatted by hand, and the frames are written by backtrace_symbols_fd.
#pragma once

#include <filesystem>

namespace sc {

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, with a stack of its own for the calling
// thread (so that a stack overflow is reported too). log_file empty: standard error only. Calling it again changes
// the file.
void install_crash_trace(std::filesystem::path const& log_file);

}
