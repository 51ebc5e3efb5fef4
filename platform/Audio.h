// Sound playback by name: a handle per playback that reports, from poll(), when its sound played to its end.
#pragma once

#include "engine/Due.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

// One playback of one sound. A channel reports completion at most once, only when its sound played to its
// end, and only from its Audio's poll(); a stopped channel never reports. A default-constructed channel is the
// empty handle: not playing, never completing.
class SoundChannel {
public:
    SoundChannel() = default;
    explicit SoundChannel(std::string name)
        : m_name(std::move(name))
        , m_state(State::Playing)
    {
    }

    std::string const& name() const { return m_name; }
    bool is_playing() const { return m_state == State::Playing; }
    bool has_completed() const { return m_state == State::Completed; }
    void set_on_complete(std::function<void()> on_complete) { m_on_complete = std::move(on_complete); }

    // For backends: the sound played to its end. Marks the channel finished, then runs the callback once.
    void report_completion()
    {
        if (m_state != State::Playing)
            return;
        m_state = State::Completed;
        auto on_complete = std::move(m_on_complete);
        m_on_complete = nullptr;
        if (on_complete)
            on_complete();
    }
    // For backends: the sound was stopped before its end; nothing will be reported.
    void mark_stopped()
    {
        if (m_state == State::Playing)
            m_state = State::Stopped;
        m_on_complete = nullptr;
    }

private:
    enum class State {
        Idle,
        Playing,
        Completed,
        Stopped,
    };

    std::string m_name;
    State m_state { State::Idle };
    std::function<void()> m_on_complete;
};

// The key of a sound's recording in another language in a backend's table of files, e.g. "_3@en".
inline std::string language_recording(std::string const& name, std::string const& language) { return name + "@" + language; }

class Audio {
public:
    virtual ~Audio() = default;

    // Starts the named sound once from its beginning, mixed with whatever plays. An unknown name gives a
    // channel that is not playing and never completes; the caller can tell by is_playing().
    virtual std::shared_ptr<SoundChannel> play(std::string const& name) = 0;
    // The loudness of the sounds started from now on, from 0 (silent, yet playing its whole length) to 1 (as
    // recorded); sounds already playing keep theirs. Every backend honours it; a wrapper passes it on (see
    // ForwardingAudio).
    virtual void set_start_gain(double gain) = 0;
    // The language of the recordings started from now on: a sound the content has in that language plays that
    // recording under its own name (same length); the others play as before. A backend without such recordings
    // plays every sound as before.
    virtual void set_language(std::string const& language) = 0;
    // Stops every playing sound; none of them reports completion afterwards.
    virtual void stop_all() = 0;
    // Delivers completion reports. Called once at the start of every tick.
    virtual void poll() = 0;
    // When poll() next has something to report or do, if no sound is started meanwhile (every poll while a sound
    // plays; a backend that does not say is polled every tick).
    virtual Due poll_due() const = 0;
    // The names of the sounds playing now, oldest first.
    virtual std::vector<std::string> playing_names() const = 0;
};

}
