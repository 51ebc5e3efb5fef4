// WebAudio playback, sounds decoded by the browser in the background once the first frame shows (stb_vorbis when
// needed sooner), completions
// marshalled to poll().
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

// clang-format off
EM_JS(int, sc_audio_open, (), {
    if (!Module.scAudio) {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        const audio = { context: null, available: !!Context, buffers: [], durations: [], sources: new Map(), waiting: new Map(), gains: [] };
        // `gains`: the loudness each of the newest playbacks started at, oldest first, for the page's tests.
        // The context is made when first needed (a tap, a sound, the decoding after the first frame), not on the
        // start path: making one takes milliseconds, and the browser's first one starts its audio service (about a
        // tenth of a second here). `onStateChange`: the page's, told of each change of the context's state.
        audio.ensure = () => {
            if (!audio.context && Context) {
                audio.context = new Context();
                audio.context.addEventListener("statechange", () => {
                    replay();
                    if (audio.onStateChange)
                        audio.onStateChange();
                });
            }
            return audio.context;
        };
        // A buffer source from `offset` seconds on; its end is queued for the app's poll.
        audio.sound = (buffer, playbackId, gain, offset) => {
            const source = audio.context.createBufferSource();
            source.buffer = buffer;
            if (gain < 1) {
                const level = audio.context.createGain();
                level.gain.value = Math.max(0, gain);
                source.connect(level);
                level.connect(audio.context.destination);
            } else {
                source.connect(audio.context.destination);
            }
            source.onended = () => { audio.sources.delete(playbackId); Module._sc_web_audio_ended(playbackId); };
            audio.sources.set(playbackId, { stop: () => { source.onended = null; source.stop(); } });
            source.start(0, offset);
        };
        // Once the context runs (the first tap's resume has gone through), the playbacks timed while it could not
        // are heard from where they have got to; one that waited no longer than a resume takes on a busy device is
        // heard whole, so the first tap's click is not cut to its tail.
        const replay = () => {
            if (audio.context.state !== "running")
                return;
            // (No destructuring here: the build's minifier does not know it.)
            for (const playbackId of Array.from(audio.waiting.keys())) {
                const waiting = audio.waiting.get(playbackId);
                const late = (performance.now() - waiting.started) / 1000;
                const offset = late <= 0.25 ? 0 : late;
                const buffer = audio.buffers[waiting.bufferId];
                if (!buffer || offset >= buffer.duration - 0.02)
                    continue;
                clearTimeout(waiting.timer);
                audio.waiting.delete(playbackId);
                audio.sound(buffer, playbackId, waiting.gain, offset);
            }
        };
        Module.scAudio = audio;
    }
    return Module.scAudio.available ? 1 : 0;
});
EM_JS(int, sc_audio_add_sound, (double duration), {
    const audio = Module.scAudio;
    audio.buffers.push(null);
    audio.durations.push(duration);
    return audio.buffers.length - 1;
});
// The browser decodes the file's bytes on a thread of its own; a failure leaves the sound to stb_vorbis.
EM_JS(void, sc_audio_decode, (int buffer_id, unsigned char const* bytes, int size), {
    const audio = Module.scAudio;
    const copy = HEAPU8.slice(bytes, bytes + size).buffer;
    // The table of the audio that asked: one that closed meanwhile (sc_audio_release) does not get it.
    const buffers = audio.buffers;
    try {
        audio.ensure().decodeAudioData(copy).then((buffer) => { if (!buffers[buffer_id]) buffers[buffer_id] = buffer; }, () => { });
    } catch (e) {
    }
});
// The sounds are decoded once the page has shown its first frame: the next animation frame comes after it, and a
// few files at a time go to the browser's decoder from there, each batch a task of its own so that a tap meanwhile
// is not kept waiting. `decode_next` hands over the next batch and says how many are left.
EM_JS(void, sc_audio_decode_later, (), {
    const audio = Module.scAudio;
    const generation = audio.generation = (audio.generation || 0) + 1;
    const next = () => {
        if (audio.generation === generation && audio.ensure() && Module._sc_web_audio_decode_next(8) > 0)
            setTimeout(next, 0);
    };
    requestAnimationFrame(() => setTimeout(next, 0));
});
EM_JS(int, sc_audio_has_buffer, (int buffer_id), {
    return Module.scAudio.buffers[buffer_id] ? 1 : 0;
});
EM_JS(void, sc_audio_set_samples, (int buffer_id, int channels, int rate, short const* samples, int frames), {
    const audio = Module.scAudio;
    const buffer = audio.ensure().createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i)
            out[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
    }
    audio.buffers[buffer_id] = buffer;
});
// A running context renders silence on a thread of its own: after a while with nothing playing it is suspended,
// and the next sound resumes it (the page has been tapped by then, so no gesture is needed).
EM_JS(int, sc_audio_running, (), {
    const context = Module.scAudio.context;
    return context && context.state === "running" ? 1 : 0;
});
EM_JS(void, sc_audio_rest, (), {
    const audio = Module.scAudio;
    if (!audio.context || audio.context.state !== "running")
        return;
    audio.resting = true;
    audio.context.suspend();
});
EM_JS(void, sc_audio_start, (int buffer_id, int playback_id, double gain), {
    const audio = Module.scAudio;
    const buffer = audio.buffers[buffer_id];
    audio.ensure();
    audio.gains.push(Math.min(1, Math.max(0, gain)));
    if (audio.gains.length > 100)
        audio.gains.shift();
    if (audio.resting && !document.hidden) {
        audio.resting = false;
        audio.context.resume();
    }
    if (audio.context.state !== "running" || !buffer) {
        // Not audible yet: the playback still takes its time, then ends (unless the context runs before).
        const length = buffer ? buffer.duration : audio.durations[buffer_id];
        const ended = () => { audio.waiting.delete(playback_id); audio.sources.delete(playback_id); Module._sc_web_audio_ended(playback_id); };
        const waiting = { bufferId: buffer_id, gain, started: performance.now(), timer: setTimeout(ended, length * 1000) };
        audio.waiting.set(playback_id, waiting);
        audio.sources.set(playback_id, { stop: () => { clearTimeout(waiting.timer); audio.waiting.delete(playback_id); } });
        return;
    }
    audio.sound(buffer, playback_id, gain, 0);
});
EM_JS(void, sc_audio_stop_all, (), {
    const audio = Module.scAudio;
    for (const source of audio.sources.values())
        source.stop();
    audio.sources.clear();
    audio.waiting.clear();
});
// The decoded sounds of an audio that closes (the page's app starting afresh decodes its own); the context stays.
EM_JS(void, sc_audio_release, (), { if (Module.scAudio) { Module.scAudio.buffers = []; Module.scAudio.durations = []; } });
// clang-format on

namespace sc {

namespace {

WebAudio* g_instance = nullptr;
std::vector<int> g_ended;

}

void WebAudio::source_ended(int playback_id)
{
    g_ended.push_back(playback_id);
}

Result<std::unique_ptr<WebAudio>> WebAudio::create(std::map<std::string, std::string> const& files, std::map<std::string, double> const& durations)
{
    if (g_instance)
        return Error { "the page's audio is already open" };
    if (!sc_audio_open())
        return Error { "this browser has no WebAudio" };
    std::unique_ptr<WebAudio> audio(new WebAudio());
    for (auto const& [name, path] : files) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            audio->m_load_errors.push_back("cannot read sound " + name + " from " + path);
            continue;
        }
        auto length = durations.find(name);
        int id = sc_audio_add_sound(length == durations.end() ? 0 : length->second);
        audio->m_sounds[name] = { id, path };
        audio->m_to_decode.push_back(name);
    }
    g_instance = audio.get();
    g_ended.clear();
    audio->m_quiet_since = emscripten_get_now();
    sc_audio_decode_later();
    return audio;
}

size_t WebAudio::decode_next(size_t count)
{
    for (; count > 0 && m_decoded < m_to_decode.size(); --count) {
        auto& sound = m_sounds[m_to_decode[m_decoded++]];
        // Played meanwhile (decoded by stb_vorbis then), or not readable now: the play says so.
        if (sound.failed || sc_audio_has_buffer(sound.buffer_id))
            continue;
        std::ifstream in(sound.path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            continue;
        sc_audio_decode(sound.buffer_id, reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    return m_to_decode.size() - m_decoded;
}

bool WebAudio::ready(std::string const& name, int buffer_id)
{
    auto& sound = m_sounds[name];
    if (sound.failed)
        return false;
    if (sc_audio_has_buffer(buffer_id))
        return true;
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_filename(sound.path.c_str(), &channels, &rate, &samples);
    if (frames <= 0 || channels <= 0) {
        sound.failed = true;
        m_load_errors.push_back("cannot decode sound " + name + " from " + sound.path);
        std::free(samples);
        return false;
    }
    sc_audio_set_samples(buffer_id, channels, rate, samples, frames);
    std::free(samples);
    return true;
}

WebAudio::~WebAudio()
{
    sc_audio_stop_all();
    sc_audio_release();
    g_ended.clear();
    g_instance = nullptr;
}

std::shared_ptr<SoundChannel> WebAudio::play(std::string const& name)
{
    // The recording in the language in use where there is one; the channel carries the sound's own name.
    auto it = m_language.empty() ? m_sounds.end() : m_sounds.find(language_recording(name, m_language));
    if (it == m_sounds.end())
        it = m_sounds.find(name);
    if (it == m_sounds.end() || !ready(it->first, it->second.buffer_id))
        return std::make_shared<SoundChannel>();
    auto channel = std::make_shared<SoundChannel>(name);
    int id = m_next_id++;
    m_started.push_back({ id, channel });
    m_quiet_since = emscripten_get_now();
    sc_audio_start(it->second.buffer_id, id, m_start_gain);
    return channel;
}

void WebAudio::stop_all()
{
    m_quiet_since = emscripten_get_now();
    sc_audio_stop_all();
    g_ended.clear();
    for (auto& started : m_started)
        started.channel->mark_stopped();
    m_started.clear();
}

void WebAudio::poll()
{
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (int id : std::exchange(g_ended, {})) {
        auto it = std::find_if(m_started.begin(), m_started.end(), [id](Started const& s) { return s.id == id; });
        if (it == m_started.end())
            continue;
        ended.push_back(std::move(it->channel));
        m_started.erase(it);
    }
    // A completion handler may stop all sounds: a channel stopped that way is no longer playing and stays silent.
    for (auto& channel : ended)
        channel->report_completion();
    if (!m_started.empty() || !ended.empty()) {
        m_quiet_since = emscripten_get_now();
        return;
    }
    if (emscripten_get_now() - m_quiet_since >= rest_after_ms && sc_audio_running())
        sc_audio_rest();
}

std::vector<std::string> WebAudio::playing_names() const
{
    std::vector<std::string> names;
    for (auto const& started : m_started)
        if (started.channel->is_playing())
            names.push_back(started.channel->name());
    return names;
}

}

extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_audio_ended(int playback_id)
{
    sc::WebAudio::source_ended(playback_id);
}

// The next `count` sounds to the browser's decoder; how many are left (0 once the page's audio has closed).
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_audio_decode_next(int count)
{
    return sc::g_instance ? static_cast<int>(sc::g_instance->decode_next(static_cast<size_t>(std::max(0, count)))) : 0;
}

namespace sc {

Due WebAudio::poll_due() const
{
    if (!m_started.empty() || !g_ended.empty())
        return Due::every_poll();
    if (!sc_audio_running())
        return Due::never();
    auto const left = rest_after_ms - (emscripten_get_now() - m_quiet_since);
    return Due::after(std::chrono::milliseconds(static_cast<long>(std::ceil(left))));
}

}
