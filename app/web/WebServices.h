// The services of the web page: the browser's own (the page as a person uses it, its audio keeping the names of the
// sounds it started), or the headless mode's on the same page (a test drives it).
#pragma once

#include "app/App.h"
#include "app/driver/HeadlessServices.h"
#include "platform/ForwardingAudio.h"

#include <deque>

namespace sc::app {

// The page's audio as it plays, keeping the names of the sounds it started (the newest `kept`), for the page's
// read-only view of its state.
class StartedSounds final : public ForwardingAudio {
public:
    static constexpr size_t kept = 100;

    using ForwardingAudio::ForwardingAudio;

    std::shared_ptr<SoundChannel> play(std::string const& name) override;

    // Oldest first; sounds the audio does not know are left out.
    std::deque<std::string> const& started() const { return m_started; }

private:
    std::deque<std::string> m_started;
};

Result<Services> web_services(AppOptions&, Content const&, std::string const& folder);
Result<HeadlessBuild> web_headless_services(AppOptions&, Content const&, std::string const& folder);

}
