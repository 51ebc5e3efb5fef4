// Sound playback through SDL2_mixer, completions marshalled to poll().
#include "platform/desktop/MixerAudio.h"

#include "engine/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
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

namespace {

// The mixer's device: SDL_mixer does not name it, but it is the one audio device this process has open.
uint32_t mixer_device()
{
    for (uint32_t id = 1; id < 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return id;
    }
    return 0;
}

// The largest sample of a chunk in the mixer's format (16-bit, as opened), as a share of full scale.
double peak_of(Mix_Chunk const* chunk)
{
    auto const* samples = reinterpret_cast<int16_t const*>(chunk->abuf);
    int largest = 0;
    for (size_t i = 0; i < chunk->alen / sizeof(int16_t); ++i)
        largest = std::max(largest, std::abs(int(samples[i])));
    return largest / 32768.0;
}

Result<Mix_Chunk*> decode(std::string const& name, std::filesystem::path const& path)
{
    // Read through the checked reader, so that a FIFO or a huge file among the sounds cannot stall the mixer.
    auto bytes = read_existing_file(path, max_sound_file_bytes);
    if (bytes.is_error())
        return Error { "cannot load sound " + name + " from " + bytes.error() };
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.value().data(), static_cast<int>(bytes.value().size())), 1);
    if (!chunk)
        return Error { "cannot load sound " + name + " from " + path.string() + ": " + Mix_GetError() };
    return chunk;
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
    audio->m_device = mixer_device();
    audio->m_open = true;
    Mix_QuerySpec(&audio->m_spec_frequency, &audio->m_spec_format, &audio->m_spec_channels);
    audio->m_last_playing = std::chrono::steady_clock::now();
    audio->m_channel_count = Mix_AllocateChannels(initial_channels);
    audio->m_started.resize(static_cast<size_t>(audio->m_channel_count));
    audio->m_channel_peak.resize(static_cast<size_t>(audio->m_channel_count));
    Mix_ChannelFinished(on_channel_finished);
    for (auto const& [name, path] : files) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            audio->m_load_errors.push_back("cannot load sound " + name + " from " + path.string() + ": not a file");
            continue;
        }
        audio->m_sounds[name].path = path;
    }
    return audio;
}

MixerAudio::~MixerAudio()
{
    m_stop_loading = true;
    if (m_loader.joinable())
        m_loader.join();
    Mix_ChannelFinished(nullptr);
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    for (auto& [name, sound] : m_sounds) {
        if (sound.chunk)
            Mix_FreeChunk(sound.chunk);
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    take_finished_channels();
    g_instance_exists = false;
}

void MixerAudio::load_rest_in_background()
{
    // Samples are decoded for the open device's format.
    if (!m_loader.joinable() && resume())
        m_loader = std::thread([this] { run_loader(); });
}

void MixerAudio::run_loader()
{
    std::vector<std::string> names;
    {
        std::lock_guard lock(m_sounds_mutex);
        for (auto const& [name, sound] : m_sounds)
            names.push_back(name);
    }
    for (auto const& name : names) {
        if (m_stop_loading)
            break;
        chunk_for(name);
    }
    std::lock_guard lock(m_sounds_mutex);
    m_loader_done = true;
    m_sound_decoded.notify_all();
}

bool MixerAudio::loader_done() const
{
    std::lock_guard lock(m_sounds_mutex);
    return m_loader_done;
}

void MixerAudio::wait_until_loaded()
{
    load_rest_in_background();
    std::unique_lock lock(m_sounds_mutex);
    m_sound_decoded.wait(lock, [&] { return m_loader_done; });
}

Mix_Chunk* MixerAudio::chunk_for(std::string const& name)
{
    std::unique_lock lock(m_sounds_mutex);
    auto it = m_sounds.find(name);
    if (it == m_sounds.end())
        return nullptr;
    Sound& sound = it->second;
    // The other thread is decoding it: that ends sooner than starting again.
    m_sound_decoded.wait(lock, [&] { return sound.state != Sound::State::Decoding; });
    if (sound.state != Sound::State::Waiting)
        return sound.chunk;
    sound.state = Sound::State::Decoding;
    auto path = sound.path;
    lock.unlock();
    auto decoded = decode(name, path);
    lock.lock();
    if (decoded.is_error()) {
        sound.state = Sound::State::Failed;
        m_load_errors.push_back(decoded.error());
    } else {
        sound.chunk = decoded.value();
        sound.peak = peak_of(sound.chunk);
        sound.state = Sound::State::Decoded;
    }
    m_sound_decoded.notify_all();
    return sound.chunk;
}

std::vector<std::string> MixerAudio::load_errors() const
{
    std::lock_guard lock(m_sounds_mutex);
    return m_load_errors;
}

size_t MixerAudio::decoded_count() const
{
    std::lock_guard lock(m_sounds_mutex);
    size_t count = 0;
    for (auto const& [name, sound] : m_sounds)
        count += sound.state == Sound::State::Decoded ? 1 : 0;
    return count;
}

void MixerAudio::grow_channels()
{
    // Growing keeps the playing channels; only shrinking would halt (and report) any.
    m_channel_count = Mix_AllocateChannels(m_channel_count * 2);
    m_started.resize(static_cast<size_t>(m_channel_count));
    m_channel_peak.resize(static_cast<size_t>(m_channel_count));
}

bool MixerAudio::resume()
{
    if (!m_open) {
        if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, buffer_frames) != 0)
            return false;
        m_open = true;
        m_paused = false;
        m_device = mixer_device();
        Mix_AllocateChannels(m_channel_count);
        Mix_ChannelFinished(on_channel_finished);
        int spec_frequency = 0, spec_channels = 0;
        uint16_t spec_format = 0;
        Mix_QuerySpec(&spec_frequency, &spec_format, &spec_channels);
        if (spec_frequency != m_spec_frequency || spec_format != m_spec_format || spec_channels != m_spec_channels) {
            // The device came back in another format: what was decoded for the old one is decoded again.
            std::lock_guard lock(m_sounds_mutex);
            for (auto& [name, sound] : m_sounds) {
                if (sound.state == Sound::State::Decoded) {
                    Mix_FreeChunk(sound.chunk);
                    sound.chunk = nullptr;
                    sound.state = Sound::State::Waiting;
                }
            }
            m_spec_frequency = spec_frequency;
            m_spec_format = spec_format;
            m_spec_channels = spec_channels;
        }
        return true;
    }
    if (m_paused && m_device)
        SDL_PauseAudioDevice(m_device, 0);
    m_paused = false;
    return true;
}

// Closing the device ends its thread, which otherwise wakes for every buffer even while paused. Every start has
// been reported by now (nothing plays and the finished queue was just taken), so no callback is lost.
void MixerAudio::close_device()
{
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    m_open = false;
    m_paused = true;
    m_device = 0;
}

// Scales every playing voice, the one just started included, by the same gain so that the sum of their peaks
// (the loudest the mix can get) stays under the headroom. Called with the device locked, so the new voice is
// never mixed at its old volume.
void MixerAudio::scale_voices(int new_channel, double new_peak)
{
    m_channel_peak[static_cast<size_t>(new_channel)] = new_peak;
    double total = 0;
    std::vector<int> playing;
    for (int channel = 0; channel < m_channel_count; ++channel) {
        if (channel == new_channel || Mix_Playing(channel)) {
            total += m_channel_peak[static_cast<size_t>(channel)];
            playing.push_back(channel);
        }
    }
    double gain = total > headroom ? headroom / total : 1.0;
    int volume = static_cast<int>(MIX_MAX_VOLUME * gain); // rounded down: never above the bound
    for (int channel : playing)
        Mix_Volume(channel, volume);
}

std::shared_ptr<SoundChannel> MixerAudio::play(std::string const& name)
{
    {
        std::lock_guard lock(m_sounds_mutex);
        if (!m_sounds.count(name))
            return std::make_shared<SoundChannel>();
    }
    // Open before decoding: samples are converted to the open device's format.
    if (!resume())
        return std::make_shared<SoundChannel>();
    Mix_Chunk* chunk = chunk_for(name);
    if (!chunk)
        return std::make_shared<SoundChannel>();
    double peak;
    {
        std::lock_guard lock(m_sounds_mutex);
        peak = m_sounds[name].peak;
    }
    if (m_device)
        SDL_LockAudioDevice(m_device);
    // The device is locked: no buffer mixes the new voice before its volume is set.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        grow_channels();
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel >= 0 && channel < m_channel_count)
        scale_voices(channel, peak);
    if (m_device)
        SDL_UnlockAudioDevice(m_device);
    if (channel < 0 || channel >= m_channel_count)
        return std::make_shared<SoundChannel>();
    m_last_playing = std::chrono::steady_clock::now();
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
    if (!m_open)
        return;
    auto now = std::chrono::steady_clock::now();
    if (Mix_Playing(-1) > 0) {
        m_last_playing = now;
        return;
    }
    if (!m_paused && m_device && now - m_last_playing >= idle_before_pause) {
        SDL_PauseAudioDevice(m_device, 1);
        m_paused = true;
    }
    bool reported = std::all_of(m_started.begin(), m_started.end(), [](auto const& started) { return started.empty(); });
    bool loading = m_loader.joinable() && !loader_done();
    if (reported && !loading && now - m_last_playing >= idle_before_close)
        close_device();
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

namespace sc {

Due MixerAudio::poll_due() const
{
    bool reported = std::all_of(m_started.begin(), m_started.end(), [](auto const& started) { return started.empty(); });
    if (!reported || (m_loader.joinable() && !loader_done()))
        return Due::every_poll();
    if (!m_open)
        return Due::never();
    // The device pauses, then closes, after a while of silence.
    auto const quiet = std::chrono::steady_clock::now() - m_last_playing;
    auto const next = (m_paused || !m_device) ? idle_before_close : idle_before_pause;
    return Due::after(std::chrono::ceil<std::chrono::milliseconds>(next - quiet));
}

}
