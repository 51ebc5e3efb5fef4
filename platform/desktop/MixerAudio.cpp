// Sound playback through SDL2_mixer, completions marshalled to poll().
#include "platform/desktop/MixerAudio.h"

#include "engine/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

namespace sc {

constexpr uint64_t max_sound_file_bytes = 32 * 1024 * 1024;

namespace {

// Filled by the channel-finished callback on the audio thread, or synchronously inside Mix_HaltChannel.
// The callback must do nothing else: freeing or playing chunks there re-enters the mixer.
std::mutex g_finished_mutex;
std::vector<int> g_finished_channels;
bool g_instance_exists = false;

void on_channel_finished(int channel)
{
    std::lock_guard lock(g_finished_mutex);
    g_finished_channels.push_back(channel);
}

std::vector<int> take_finished_channels()
{
    std::lock_guard lock(g_finished_mutex);
    return std::exchange(g_finished_channels, {});
}

}

Result<std::unique_ptr<MixerAudio>> MixerAudio::create(std::map<std::string, std::filesystem::path> const& files)
{
    if (g_instance_exists)
        return Error { "the mixer is already open" };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Error { std::string("no audio: ") + SDL_GetError() };
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, buffer_frames) != 0) {
        std::string message = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error { message };
    }
    // OGG support is loaded on demand by the mixer; asking for it here makes its absence visible in load_errors.
    Mix_Init(MIX_INIT_OGG);
    g_instance_exists = true;
    take_finished_channels();

    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->m_channel_count = Mix_AllocateChannels(initial_channels);
    audio->m_started.resize(static_cast<size_t>(audio->m_channel_count));
    Mix_ChannelFinished(on_channel_finished);
    for (auto const& [name, path] : files) {
        // Read through the checked reader, so that a FIFO or a huge file among the sounds cannot stall the start.
        auto bytes = read_existing_file(path, max_sound_file_bytes);
        if (bytes.is_error()) {
            audio->m_load_errors.push_back("cannot load sound " + name + " from " + bytes.error());
            continue;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.value().data(), static_cast<int>(bytes.value().size())), 1);
        if (!chunk) {
            audio->m_load_errors.push_back("cannot load sound " + name + " from " + path.string() + ": " + Mix_GetError());
            continue;
        }
        audio->m_chunks[name] = chunk;
    }
    return audio;
}

MixerAudio::~MixerAudio()
{
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    take_finished_channels();
    g_instance_exists = false;
}

void MixerAudio::grow_channels()
{
    // Growing keeps the playing channels; only shrinking would halt (and report) any.
    m_channel_count = Mix_AllocateChannels(m_channel_count * 2);
    m_started.resize(static_cast<size_t>(m_channel_count));
}

std::shared_ptr<SoundChannel> MixerAudio::play(std::string const& name)
{
    auto it = m_chunks.find(name);
    if (it == m_chunks.end())
        return std::make_shared<SoundChannel>();
    int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel < 0) {
        grow_channels();
        channel = Mix_PlayChannel(-1, it->second, 0);
    }
    if (channel < 0 || channel >= m_channel_count)
        return std::make_shared<SoundChannel>();
    auto playback = std::make_shared<SoundChannel>(name);
    m_started[static_cast<size_t>(channel)].push_back({ playback, m_next_order++ });
    return playback;
}

void MixerAudio::stop_all()
{
    // Halting runs the callback for every playing channel before it returns, so afterwards every start has been
    // matched by a queued callback: dropping both sides together keeps them in step.
    Mix_HaltChannel(-1);
    take_finished_channels();
    for (auto& started : m_started) {
        for (auto& entry : started)
            entry.channel->mark_stopped();
        started.clear();
    }
    for (auto& channel : m_ending)
        channel->mark_stopped();
}

void MixerAudio::poll()
{
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (int channel : take_finished_channels()) {
        if (channel < 0 || channel >= m_channel_count)
            continue;
        auto& started = m_started[static_cast<size_t>(channel)];
        if (started.empty())
            continue;
        ended.push_back(std::move(started.front().channel));
        started.pop_front();
    }
    // A completion handler may stop all sounds: the ones that ended with it but are not reported yet stay silent.
    m_ending = std::move(ended);
    for (size_t i = 0; i < m_ending.size(); ++i) {
        auto channel = m_ending[i];
        channel->report_completion();
    }
    m_ending.clear();
}

std::vector<std::string> MixerAudio::playing_names() const
{
    std::vector<Started> playing;
    for (auto const& started : m_started) {
        for (auto const& entry : started) {
            if (entry.channel->is_playing())
                playing.push_back(entry);
        }
    }
    std::sort(playing.begin(), playing.end(), [](Started const& a, Started const& b) { return a.order < b.order; });
    std::vector<std::string> names;
    for (auto const& entry : playing)
        names.push_back(entry.channel->name());
    return names;
}

}
