// Sound playback through WebAudio: every sound is decoded once (stb_vorbis, so no browser codec is needed) into
// an AudioBuffer; each playback is a buffer source. The source's `ended` event only queues the playback, and
// poll() turns the queue into completion reports, as the desktop mixer does. While the page's audio context is
// suspended (browsers keep it so until the first tap), a playback ends silently after its sound's duration.
#pragma once

#include "engine/Result.h"
#include "platform/Audio.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class WebAudio final : public Audio {
public:
    // Decodes the sounds of the table (name -> Ogg Vorbis file); the ones that cannot be read are listed in
    // load_errors() and play as unknown names. Only one WebAudio exists at a time (the page has one context).
    static Result<std::unique_ptr<WebAudio>> create(std::map<std::string, std::string> const& files);
    ~WebAudio() override;

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    // Each playback goes through a gain node of its own when quieter than recorded.
    void set_start_gain(double gain) override { m_start_gain = gain; }
    void stop_all() override;
    void poll() override;
    Due poll_due() const override;
    std::vector<std::string> playing_names() const override;

    std::vector<std::string> const& load_errors() const { return m_load_errors; }
    // For the page: a source's `ended` event.
    static void source_ended(int playback_id);

private:
    WebAudio() = default;

    std::map<std::string, int> m_buffers; // name -> buffer id in the page
    std::vector<std::string> m_load_errors;
    struct Started {
        int id;
        std::shared_ptr<SoundChannel> channel;
    };
    std::vector<Started> m_started; // oldest first
    int m_next_id { 1 };
    double m_start_gain { 1 };
};

}
