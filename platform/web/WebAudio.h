// Sound playback through WebAudio: each playback is a buffer source of the sound's AudioBuffer. The audio context
// and the sounds stay off the start path: the context is made when first needed (a tap, a sound, the decoding), and
// the sounds are decoded by the browser's decodeAudioData in the background once the page has shown its first frame
// (a few files a task), or, for a sound played before its decode is done (or in a browser without the codec), by
// stb_vorbis when it is first played.
// The source's `ended` event only queues the playback, and poll() turns the queue into completion reports, as the
// desktop mixer does. While the page's audio context is not running (browsers keep it suspended until the first
// tap; the page suspends it while hidden; it is suspended after a few seconds with nothing playing, so that a still
// page renders no silence, and the next sound resumes it), a playback is timed by the page's clock for its sound's
// length; if the context starts running meanwhile, the sound is heard from where it has got to.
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
    // The sounds of the table (name -> Ogg Vorbis file) with their lengths in seconds; the files that cannot be
    // read are listed in load_errors() and play as unknown names, as does a sound neither decoder can read once
    // it is played. Only one WebAudio exists at a time (the page has one context).
    static Result<std::unique_ptr<WebAudio>> create(std::map<std::string, std::string> const& files, std::map<std::string, double> const& durations);
    ~WebAudio() override;

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    // Each playback goes through a gain node of its own when quieter than recorded.
    void set_start_gain(double gain) override { m_start_gain = gain; }
    void set_language(std::string const& language) override { m_language = language; }
    void stop_all() override;
    void poll() override;
    Due poll_due() const override;
    std::vector<std::string> playing_names() const override;

    std::vector<std::string> const& load_errors() const { return m_load_errors; }
    // Hands the next `count` sounds not decoded yet to the browser's decoder; returns how many are left.
    size_t decode_next(size_t count);
    // For the page: a source's `ended` event.
    static void source_ended(int playback_id);

private:
    WebAudio() = default;
    // Whether the sound's buffer is there, decoding it now if the browser has not yet.
    bool ready(std::string const& name, int buffer_id);

    struct Sound {
        int buffer_id { 0 };
        std::string path;
        bool failed { false };
    };
    std::map<std::string, Sound> m_sounds;
    std::vector<std::string> m_to_decode; // in the order they go to the decoder; the first m_decoded have gone
    size_t m_decoded { 0 };
    std::string m_language;
    std::vector<std::string> m_load_errors;
    struct Started {
        int id;
        std::shared_ptr<SoundChannel> channel;
    };
    std::vector<Started> m_started; // oldest first
    // Since when nothing has played; a running context is suspended after rest_after_ms of it.
    static constexpr double rest_after_ms = 3000;
    double m_quiet_since { 0 };
    int m_next_id { 1 };
    double m_start_gain { 1 };
};

}
