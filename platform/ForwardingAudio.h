// The base of an Audio that wraps another: every call goes on to the wrapped audio, so a wrapper overrides only
// what it adds to and can never drop a call it does not know about.
#pragma once

#include "platform/Audio.h"

#include <memory>

namespace sc {

class ForwardingAudio : public Audio {
public:
    explicit ForwardingAudio(std::unique_ptr<Audio> audio)
        : m_audio(std::move(audio))
    {
    }

    std::shared_ptr<SoundChannel> play(std::string const& name) override { return m_audio->play(name); }
    void set_start_gain(double gain) override { m_audio->set_start_gain(gain); }
    void set_language(std::string const& language) override { m_audio->set_language(language); }
    void stop_all() override { m_audio->stop_all(); }
    void poll() override { m_audio->poll(); }
    Due poll_due() const override { return m_audio->poll_due(); }
    std::vector<std::string> playing_names() const override { return m_audio->playing_names(); }

private:
    std::unique_ptr<Audio> m_audio;
};

}
