// Opens web addresses in the desktop's browser through xdg-open, started directly (no shell), never waited for.
#pragma once

#include "platform/Browser.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace sc {

class SystemBrowser final : public Browser {
public:
    // The program that opens an address given as its one argument, looked up in PATH.
    explicit SystemBrowser(std::string opener = "xdg-open")
        : m_opener(std::move(opener))
    {
    }
    ~SystemBrowser() override;

    // Refuses anything that is not a well-formed http or https address.
    ErrorOr open(std::string const& url) override;

    // Children started and not reaped yet.
    size_t running_count() const { return m_children.size(); }
    // Collects the children that have exited, without waiting.
    void reap_finished();

private:
    std::string m_opener;
    std::vector<pid_t> m_children;
};

}
