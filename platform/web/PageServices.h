// The page's small services: links opened in a new browsing context, the debug log in the console, and the
// app's end (a page cannot close itself, so quitting stops the app and leaves the page to say goodbye).
#pragma once

#include "platform/AppControl.h"
#include "platform/Browser.h"
#include "platform/Log.h"

namespace sc {

class PageBrowser final : public Browser {
public:
    // Opens only addresses that pass is_web_address, with noopener so the new page cannot reach this one.
    ErrorOr open(std::string const& url) override;
};

class ConsoleLog final : public Log {
public:
    void debug(std::string line) override;
};

class PageAppControl final : public AppControl {
public:
    void quit() override;
    bool has_quit() const override { return m_quit; }
    // Not acted on: a browser lets a page go full screen only within the handler of a user's gesture, and the
    // wish comes later, from the app's tick.
    void set_fullscreen(Fullscreen) override { }

private:
    bool m_quit { false };
};

}
