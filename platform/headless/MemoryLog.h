// The debug log kept in memory: every line, and the lines written since they were last taken.
#pragma once

#include "platform/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace sc {

class MemoryLog final : public Log {
public:
    void debug(std::string line) override
    {
        m_all.push_back(line);
        m_new.push_back(std::move(line));
    }

    std::vector<std::string> take_lines() { return std::exchange(m_new, {}); }
    std::vector<std::string> const& all_lines() const { return m_all; }

private:
    std::vector<std::string> m_all;
    std::vector<std::string> m_new;
};

}
