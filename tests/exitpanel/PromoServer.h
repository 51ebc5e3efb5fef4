// Starts tests/exitpanel/promo_server.py on loopback for one test, and reads back which paths it served.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs a Python script as a child process for the lifetime of one object. The constructor makes a
// temporary folder, spawns the script with its stdout on a pipe and waits up to about ten seconds
// for a port number. Callers check ok() before using base(), since a failed start leaves the port
// at 0. The destructor ends the child and deletes the folder with its log.
extern char** environ;

namespace sc::test {

class PromoServer {
public:
    PromoServer()
    {
        char pattern[] = "/tmp/starcount-promo-XXXXXX";
        if (char* dir = mkdtemp(pattern))
            m_dir = dir;
        m_log = m_dir + "/requests.log";
        int out[2];
        if (m_dir.empty() || pipe2(out, O_CLOEXEC) != 0)
            return;
        std::string script = std::string(STARCOUNT_TEST_DATA) + "/exitpanel/promo_server.py";
        std::vector<std::string> args { "python3", script, "--log", m_log };
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // The pointers refer into the strings of args, which must not change before the spawn.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate on stdout loses the close-on-exec flag, so the child keeps only that end
        // of the pipe.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a child that exits early gives end of file here
        // instead of a wait until the deadline.
        close(out[1]);
        // The server prints its port once it listens.
        std::string line;
        pollfd p { out[0], POLLIN, 0 };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_pid && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            if (poll(&p, 1, 100) <= 0)
                continue;
            char buffer[64];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            line.append(buffer, static_cast<size_t>(n));
        }
        close(out[0]);
        // "40123\n" gives 40123; an empty line gives 0, which ok() reports as failure.
        m_port = std::atoi(line.c_str());
    }

    ~PromoServer()
    {
        // A pid of 0 would make kill signal the test's own process group.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }

    PromoServer(PromoServer const&) = delete;
    PromoServer& operator=(PromoServer const&) = delete;

    bool ok() const { return m_port > 0; }
    // The promotion base for one scenario for all slots ("good") or one per slot ("good,404,stall").
    std::string base(std::string const& scenarios) const { return "http://127.0.0.1:" + std::to_string(m_port) + "/" + scenarios; }

    // Every path requested so far, in order.
    std::vector<std::string> requests() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::string m_dir;
    std::string m_log;
    pid_t m_pid { 0 };
    int m_port { 0 };
};

}
