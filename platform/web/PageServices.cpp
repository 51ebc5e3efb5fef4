// Links, console log and quitting in the page.
#include "platform/web/PageServices.h"
#include "platform/Address.h"

#include <emscripten.h>

// clang-format off
// With noopener, open() returns null whether or not the page opened: only an exception says it was refused.
EM_JS(int, sc_page_open, (char const* url), {
    try {
        globalThis.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, sc_page_log, (char const* line), { console.debug(UTF8ToString(line)); });
EM_JS(void, sc_page_quit, (), { if (Module.onQuit) Module.onQuit(); });
EM_JS(void, sc_page_fullscreen, (int on), { if (Module.onFullscreenWish) Module.onFullscreenWish(!!on); });
EM_JS(int, sc_page_can_fullscreen, (), {
    if (Module.canFullscreen)
        return Module.canFullscreen() ? 1 : 0;
    return globalThis.document && document.fullscreenEnabled ? 1 : 0;
});
// clang-format on

namespace sc {

ErrorOr PageBrowser::open(std::string const& url)
{
    if (!is_web_address(url))
        return Error { "not a web address: " + url };
    if (!sc_page_open(url.c_str()))
        return Error { "the browser refused to open " + url };
    return Empty {};
}

void ConsoleLog::debug(std::string line)
{
    sc_page_log(line.c_str());
}

void PageAppControl::quit()
{
    if (m_quit)
        return;
    m_quit = true;
    sc_page_quit();
}

void PageAppControl::set_fullscreen(Fullscreen wish)
{
    sc_page_fullscreen(wish == Fullscreen::On ? 1 : 0);
}

bool PageAppControl::can_fullscreen() const
{
    return sc_page_can_fullscreen() != 0;
}

}
