// The services of the web page, chosen by the options' HostKind: the browser's own (Desktop: the page as a person
// uses it, its audio keeping the names of the sounds it started), or the headless driver's deterministic ones on
// the same page (Headless: a test drives it).
#pragma once

#include "app/App.h"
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

}
