// A browser that opens nothing and records the addresses it was asked to open.
#pragma once

#include "platform/Address.h"
#include "platform/Browser.h"

#include <string>
#include <utility>
#include <vector>

namespace sc {

class RecordingBrowser final : public Browser {
public:
    // Refuses what the system browser would refuse, so the app meets the same errors.
    ErrorOr open(std::string const& url) override
    {
        if (!is_web_address(url))
            return Error { "not a web address: " + url };
        m_opened.push_back(url);
        return Empty {};
    }

    std::vector<std::string> take_opened() { return std::exchange(m_opened, {}); }

private:
    std::vector<std::string> m_opened;
};

}
