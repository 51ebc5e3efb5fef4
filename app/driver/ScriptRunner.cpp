// Running driver lines: one at a time (each an entry of the command tables), a whole script, or one line for a C++
// test.
#include "app/driver/Commands.h"
#include "app/driver/Driver.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace sc::app {

// Turns one line of text into a LineResult, and builds the script and test entry points on that. A
// line is parsed, then tried as an action from the command table and, when no action matches, as a
// query. After a success the log is collected: a defect not yet reported turns Ok into Failed, and
// an app that has quit turns a remaining Ok into Quit. run_script maps the statuses to output and
// exit codes 0, 1 and 2, while run throws on Failed and Error.
LineResult Driver::run_line(std::string const& raw)
{
    LineResult result;
    Line line = parse_line(raw);
    if (line.words.empty())
        return result;
    if (!m_app) {
        result.status = LineResult::Status::Error;
        result.message = "the app could not start: " + m_launch_error;
        return result;
    }
    std::string why;
    bool done = true;
    size_t used = 0;
    if (auto const* action = find_command(actions(), line.words, used)) {
        // With used at 2 and action->words at 1, a two-word line is refused and a three-word one
        // runs; extra words pass this test.
        if (line.words.size() < used + action->words) {
            why = line.words[0] + " needs " + std::to_string(action->words) + " word(s)";
            done = false;
        } else {
            done = action->run(*this, line, result, why);
        }
        if (done && result.status == LineResult::Status::Quit)
            return result;
    } else if (auto answer = run_query(*this, line, why)) {
        result.output = *answer;
        result.is_query = true;
    } else {
        done = false;
    }
    if (!done) {
        result.status = LineResult::Status::Error;
        result.message = why;
        return result;
    }
    collect_log();
    // m_defects_reported counts the defects already dealt with. With 2 reported and 5 held, the
    // message is m_defects[2] and the count jumps to 5, so the other two do not fail the next
    // line.
    if (result.status == LineResult::Status::Ok && m_defects.size() > m_defects_reported) {
        result.status = LineResult::Status::Failed;
        result.message = m_defects[m_defects_reported];
        m_defects_reported = m_defects.size();
    }
    if (result.status == LineResult::Status::Ok && m_headless->app_control.has_quit())
        result.status = LineResult::Status::Quit;
    return result;
}

int Driver::run_script(std::istream& in, std::ostream& out)
{
    std::string line;
    int number = 0;
    // Checked before reading, so even an empty script returns 2; run_line would let blank lines
    // pass as Ok.
    if (!m_app) {
        out << "ERROR line 0: the app could not start: " << m_launch_error << std::endl;
        return 2;
    }
    while (std::getline(in, line)) {
        ++number;
        auto r = run_line(line);
        switch (r.status) {
        case LineResult::Status::Ok:
            // A query prints one line, empty or not; actions print nothing.
            if (r.is_query)
                out << r.output << std::endl;
            break;
        case LineResult::Status::Quit:
            return 0;
        case LineResult::Status::Failed:
            out << "FAIL line " << number << ": " << r.message << std::endl;
            return 1;
        case LineResult::Status::Error:
            out << "ERROR line " << number << ": " << r.message << std::endl;
            return 2;
        }
    }
    return 0;
}

std::string Driver::run(std::string const& line)
{
    auto r = run_line(line);
    if (r.status == LineResult::Status::Failed || r.status == LineResult::Status::Error)
        throw std::runtime_error(line + ": " + r.message);
    return r.output;
}

}
