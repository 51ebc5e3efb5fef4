// The services of the web page, chosen by the options' HostKind: the browser's own (Desktop: the page as a person
// uses it, its audio keeping the names of the sounds it started), or the headless driver's deterministic ones on
// the same page (Headless: a test drives it).
#pragma once

#include "app/App.h"

#include <deque>

namespace sc::app {

// The page's audio as it plays, keeping the names of the sounds it started (the newest `kept`), for the page's
// read-only view of its state.
class StartedSounds final : public Audio {
public:
    static constexpr size_t kept = 100;

    explicit StartedSounds(std::unique_ptr<Audio> audio)
        : m_audio(std::move(audio))
    {
    }

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    void set_start_gain(double gain) override { m_audio->set_start_gain(gain); }
    void set_language(std::string const& language) override { m_audio->set_language(language); }
    void stop_all() override { m_audio->stop_all(); }
    void poll() override { m_audio->poll(); }
    Due poll_due() const override { return m_audio->poll_due(); }
    std::vector<std::string> playing_names() const override { return m_audio->playing_names(); }

    // Oldest first; sounds the audio does not know are left out.
    std::deque<std::string> const& started() const { return m_started; }

private:
    std::unique_ptr<Audio> m_audio;
    std::deque<std::string> m_started;
};

Result<Services> web_services(AppOptions&, Content const&, std::string const& folder);

}
