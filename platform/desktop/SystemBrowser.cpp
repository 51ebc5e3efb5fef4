// Opening addresses with xdg-open through posix_spawnp.
#include "platform/desktop/SystemBrowser.h"

#include "platform/Address.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the opener program as a child process for each accepted address and keeps its pid until
// the child is collected. Every open collects the exited children first, so they don't pile up as
// zombies from one call to the next. The destructor makes the same single pass without waiting, so
// a child still running then is left to run.
extern char** environ;

namespace sc {

SystemBrowser::~SystemBrowser()
{
    reap_finished();
}

void SystemBrowser::reap_finished()
{
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 for a child still running, so its pid stays listed for a
        // later pass.
        pid_t result = waitpid(pid, &status, WNOHANG);
        // Gone (or not ours any more, e.g. reaped elsewhere): forget it.
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

ErrorOr SystemBrowser::open(std::string const& url)
{
    reap_finished();
    if (!is_web_address(url))
        return Error { "refusing to open \"" + url + "\": not a plain http or https address" };

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // No input for the opener; the child starts with default signal handling and nothing blocked.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t nothing_blocked;
    sigemptyset(&nothing_blocked);
    posix_spawnattr_setsigmask(&attributes, &nothing_blocked);
    // Without these flags the spawn would ignore both signal sets filled above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // argv takes writable char pointers, hence the local copies.
    std::string program = m_opener;
    std::string argument = url;
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t pid = 0;
    // The error number is the return value, so the message below is made from result, not errno.
    int result = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        return Error { "cannot start " + m_opener + ": " + std::strerror(result) };
    m_children.push_back(pid);
    return Empty {};
}

}
