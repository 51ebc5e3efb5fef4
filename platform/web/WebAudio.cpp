// WebAudio playback of stb_vorbis-decoded sounds, completions marshalled to poll().
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

// clang-format off
EM_JS(int, sc_audio_open, (), {
    if (!Module.scAudio) {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        // `gains`: the loudness each of the newest playbacks started at, oldest first, for the page's tests.
        Module.scAudio = { context: Context ? new Context() : null, buffers: [], sources: new Map(), gains: [] };
    }
    return Module.scAudio.context ? 1 : 0;
});
EM_JS(int, sc_audio_add_buffer, (int channels, int rate, short const* samples, int frames), {
    const audio = Module.scAudio;
    const buffer = audio.context.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i)
            out[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
    }
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
});
EM_JS(void, sc_audio_start, (int buffer_id, int playback_id, double gain), {
    const audio = Module.scAudio;
    const buffer = audio.buffers[buffer_id];
    audio.gains.push(Math.min(1, Math.max(0, gain)));
    if (audio.gains.length > 100)
        audio.gains.shift();
    if (audio.context.state !== "running") {
        // Not audible yet: the playback still takes its time, then ends.
        const timer = setTimeout(() => { audio.sources.delete(playback_id); Module._sc_web_audio_ended(playback_id); }, buffer.duration * 1000);
        audio.sources.set(playback_id, { stop: () => clearTimeout(timer) });
        return;
    }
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
    source.onended = () => { audio.sources.delete(playback_id); Module._sc_web_audio_ended(playback_id); };
    audio.sources.set(playback_id, { stop: () => { source.onended = null; source.stop(); } });
    source.start();
});
EM_JS(void, sc_audio_stop_all, (), {
    const audio = Module.scAudio;
    for (const source of audio.sources.values())
        source.stop();
    audio.sources.clear();
});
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

Result<std::unique_ptr<WebAudio>> WebAudio::create(std::map<std::string, std::string> const& files)
{
    if (g_instance)
        return Error { "the page's audio is already open" };
    if (!sc_audio_open())
        return Error { "this browser has no WebAudio" };
    std::unique_ptr<WebAudio> audio(new WebAudio());
    for (auto const& [name, path] : files) {
        int channels = 0, rate = 0;
        short* samples = nullptr;
        int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
        if (frames <= 0 || channels <= 0) {
            audio->m_load_errors.push_back("cannot decode sound " + name + " from " + path);
            std::free(samples);
            continue;
        }
        audio->m_buffers[name] = sc_audio_add_buffer(channels, rate, samples, frames);
        std::free(samples);
    }
    g_instance = audio.get();
    g_ended.clear();
    return audio;
}

WebAudio::~WebAudio()
{
    sc_audio_stop_all();
    g_ended.clear();
    g_instance = nullptr;
}

std::shared_ptr<SoundChannel> WebAudio::play(std::string const& name)
{
    auto it = m_buffers.find(name);
    if (it == m_buffers.end())
        return std::make_shared<SoundChannel>();
    auto channel = std::make_shared<SoundChannel>(name);
    int id = m_next_id++;
    m_started.push_back({ id, channel });
    sc_audio_start(it->second, id, m_start_gain);
    return channel;
}

void WebAudio::stop_all()
{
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
