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
    // Handed to the page (Module.onFullscreenWish): a browser lets a page go full screen only within the handler
    // of a person's gesture, so the page acts on it at once inside one (a switch's tap) or at the next tap.
    void set_fullscreen(Fullscreen) override;
    // Whether the page's browser has full screen for it (none on a phone that keeps pages in their tab).
    bool can_fullscreen() const override;

private:
    bool m_quit { false };
};

}
