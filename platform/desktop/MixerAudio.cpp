// Sound playback through SDL2_mixer, completions marshalled to poll(), the device's whole life handled.
//
// SDL_mixer frees its channels when it closes, yet keeps their count: after Mix_CloseAudio every call that names a
// channel (Mix_Playing, Mix_HaltChannel, Mix_RegisterEffect, ...) reads freed memory. So nothing here calls the
// mixer's channel functions unless m_mixer_open says it is open.
#include "platform/desktop/MixerAudio.h"

#include "engine/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace sc {

constexpr uint64_t max_sound_file_bytes = 32 * 1024 * 1024;

namespace {

// SDL_mixer has one device per process and its channel-finished callback carries no pointer of ours: the one
// instance open is found here, and it owns the queue of finished channels.
std::atomic<MixerAudio*> g_open_instance { nullptr };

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

Result<MixChunk> decode(std::string const& name, std::filesystem::path const& path)
{
    // Read through the checked reader, so that a FIFO or a huge file among the sounds cannot stall the mixer.
    auto bytes = read_existing_file(path, max_sound_file_bytes);
    if (bytes.is_error())
        return Error { "cannot load sound " + name + " from " + bytes.error() };
    MixChunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.value().data(), static_cast<int>(bytes.value().size())), 1));
    if (!chunk)
        return Error { "cannot load sound " + name + " from " + path.string() + ": " + Mix_GetError() };
    return chunk;
}

// The channel effect: the voice's start gain times the shared gain, which follows its target down at once (the
// voice that lowered it starts in the same buffer) and up by rise_per_sample, so that no step is heard. The mixer
// is always opened for 16-bit samples (SDL converts for the device).
void apply_gain(int, void* stream, int length, void* data)
{
    auto& slot = *static_cast<MixerAudio::Slot*>(data);
    float target = slot.shared->load(std::memory_order_relaxed);
    float voice = slot.voice.load(std::memory_order_relaxed);
    float current = std::min(slot.current, target);
    auto* samples = static_cast<Sint16*>(stream);
    int count = length / 2;
    if (current >= target && voice * current >= 1) {
        slot.current = current;
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (current < target)
            current = std::min(target, current + slot.rise_per_sample);
        samples[i] = static_cast<Sint16>(samples[i] * (voice * current));
    }
    slot.current = current;
}

}

MixerAudio::MixerAudio(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
{
}

void MixerAudio::on_channel_finished(int channel)
{
    if (auto* audio = g_open_instance.load()) {
        std::lock_guard lock(audio->m_finished_mutex);
        audio->m_finished_channels.push_back(channel);
    }
}

std::vector<int> MixerAudio::take_finished_channels()
{
    std::lock_guard lock(m_finished_mutex);
    return std::exchange(m_finished_channels, {});
}

Result<std::unique_ptr<MixerAudio>> MixerAudio::create(Setup setup)
{
    if (g_open_instance.load())
        return Error { "the mixer is already open" };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Error { std::string("no audio: ") + SDL_GetError() };
    // OGG support is loaded on demand by the mixer; asking for it here makes its absence visible in load_errors.
    Mix_Init(MIX_INIT_OGG);

    std::unique_ptr<MixerAudio> audio(new MixerAudio(std::move(setup.clock)));
    g_open_instance = audio.get();
    audio->m_durations = std::move(setup.durations);
    audio->m_started.resize(static_cast<size_t>(audio->m_channel_count));
    audio->m_last_playing = audio->now();
    for (auto const& [name, path] : setup.files) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            audio->m_load_errors.push_back("cannot load sound " + name + " from " + path.string() + ": not a file");
            continue;
        }
        audio->m_sounds[name].path = path;
    }
    // Without a device now, the app starts silent and a sound tries again later.
    if (!audio->open_device())
        audio->m_retry_at = audio->now() + retry_open_after;
    return audio;
}

MixerAudio::~MixerAudio()
{
    m_stop_loading = true;
    if (m_loader.joinable())
        m_loader.join();
    if (m_mixer_open) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    for (auto& [name, sound] : m_sounds)
        sound.chunk.reset();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open_instance = nullptr;
}

bool MixerAudio::open_device()
{
    std::lock_guard device_lock(m_device_mutex);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, buffer_frames) != 0) {
        m_device_error = std::string("cannot open the audio device: ") + Mix_GetError();
        m_state = Device::Absent;
        return false;
    }
    m_mixer_open = true;
    m_state = Device::Open;
    m_device = mixer_device();
    take_finished_channels();
    m_channel_count = Mix_AllocateChannels(m_channel_count);
    m_started.resize(static_cast<size_t>(m_channel_count));
    Mix_ChannelFinished(on_channel_finished);
    m_shared_gain = 1;
    int spec_frequency = 0, spec_channels = 0;
    uint16_t spec_format = 0;
    Mix_QuerySpec(&spec_frequency, &spec_format, &spec_channels);
    if (spec_frequency != m_spec_frequency || spec_format != m_spec_format || spec_channels != m_spec_channels) {
        // The device came back in another format: what was decoded for the old one is decoded again.
        std::lock_guard lock(m_sounds_mutex);
        for (auto& [name, sound] : m_sounds) {
            if (sound.state == Sound::State::Decoded) {
                sound.chunk.reset();
                sound.state = Sound::State::Waiting;
            }
        }
        m_spec_frequency = spec_frequency;
        m_spec_format = spec_format;
        m_spec_channels = spec_channels;
    }
    return true;
}

// Closing the device ends its thread, which otherwise wakes for every buffer even while paused.
void MixerAudio::close_device()
{
    std::lock_guard device_lock(m_device_mutex);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    m_mixer_open = false;
    m_device = 0;
    // What the close halted was accounted for by the caller.
    take_finished_channels();
}

void MixerAudio::lose_device()
{
    // No callback from here on; the ends already queued are real ones, and poll reports them.
    Mix_ChannelFinished(nullptr);
    auto at = now();
    for (auto& started : m_started) {
        for (auto& entry : started)
            m_timed.push_back({ std::move(entry.channel), entry.order, std::max(at, entry.start + entry.length) });
        started.clear();
    }
    close_device();
    m_state = Device::Lost;
    m_device_error = "the audio device was lost";
    m_retry_at = at;
}

bool MixerAudio::resume()
{
    if (m_state == Device::Open)
        return true;
    if (m_state == Device::Paused) {
        if (m_device)
            SDL_PauseAudioDevice(m_device, 0);
        m_state = Device::Open;
        return true;
    }
    if (now() < m_retry_at)
        return false;
    if (open_device())
        return true;
    m_retry_at = now() + retry_open_after;
    return false;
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
    if (!m_loader.joinable())
        return;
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
        return sound.chunk.get();
    sound.state = Sound::State::Decoding;
    auto path = sound.path;
    lock.unlock();
    std::optional<Result<MixChunk>> decoded;
    {
        std::lock_guard device_lock(m_device_mutex);
        if (m_mixer_open)
            decoded = decode(name, path);
    }
    lock.lock();
    if (!decoded) {
        sound.state = Sound::State::Waiting; // for a device to come
    } else if (decoded->is_error()) {
        sound.state = Sound::State::Failed;
        m_load_errors.push_back(decoded->error());
    } else {
        sound.chunk = decoded->release_value();
        sound.peak = peak_of(sound.chunk.get());
        sound.state = Sound::State::Decoded;
    }
    m_sound_decoded.notify_all();
    return sound.chunk.get();
}

std::chrono::steady_clock::duration MixerAudio::length_of(std::string const& name) const
{
    std::lock_guard lock(m_sounds_mutex);
    auto it = m_sounds.find(name);
    if (it != m_sounds.end() && it->second.chunk && m_spec_frequency > 0 && m_spec_channels > 0) {
        double frames = double(it->second.chunk->alen) / (m_spec_channels * (SDL_AUDIO_BITSIZE(m_spec_format) / 8));
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frames / m_spec_frequency));
    }
    auto duration = m_durations.find(name);
    double seconds = duration == m_durations.end() ? 0 : std::max(0.0, duration->second);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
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
}

// The shared gain keeps the sum of the playing voices' peaks (each at its start gain) under the headroom. Called
// with the device locked when a voice starts, so that no buffer mixes the new voice at the old gain.
void MixerAudio::set_shared_gain(int new_channel)
{
    double total = 0;
    for (int channel = 0; channel < m_channel_count; ++channel) {
        auto const& started = m_started[static_cast<size_t>(channel)];
        if (!started.empty() && (channel == new_channel || Mix_Playing(channel)))
            total += started.back().peak;
    }
    m_shared_gain = static_cast<float>(total > headroom ? headroom / total : 1.0);
}

std::shared_ptr<SoundChannel> MixerAudio::play_silently(std::string const& name)
{
    auto playback = std::make_shared<SoundChannel>(name);
    m_timed.push_back({ playback, m_next_order++, now() + length_of(name) });
    return playback;
}

std::shared_ptr<SoundChannel> MixerAudio::play(std::string const& name)
{
    // The recording in the language in use where there is one; the channel carries the sound's own name.
    std::string recording = name;
    {
        std::lock_guard lock(m_sounds_mutex);
        if (!m_language.empty() && m_sounds.count(language_recording(name, m_language)))
            recording = language_recording(name, m_language);
        auto it = m_sounds.find(recording);
        if (it == m_sounds.end() || it->second.state == Sound::State::Failed)
            return std::make_shared<SoundChannel>();
    }
    // Open before decoding: samples are converted to the open device's format.
    if (!resume())
        return play_silently(name);
    Mix_Chunk* chunk = chunk_for(recording);
    if (!chunk) {
        std::lock_guard lock(m_sounds_mutex);
        if (m_sounds[recording].state == Sound::State::Failed)
            return std::make_shared<SoundChannel>();
        return play_silently(name);
    }
    double gain = std::clamp(m_start_gain, 0.0, 1.0);
    double peak;
    {
        std::lock_guard lock(m_sounds_mutex);
        peak = m_sounds[recording].peak * gain;
    }
    if (m_device)
        SDL_LockAudioDevice(m_device);
    // The device is locked: no buffer mixes the new voice before its gains are set.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        grow_channels();
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    bool started = channel >= 0 && channel < m_channel_count;
    if (started) {
        while (static_cast<int>(m_slots.size()) <= channel)
            m_slots.push_back(std::make_unique<Slot>());
        auto& slot = *m_slots[static_cast<size_t>(channel)];
        m_started[static_cast<size_t>(channel)].push_back({ nullptr, m_next_order, now(), length_of(name), peak });
        set_shared_gain(channel);
        slot.voice = static_cast<float>(gain);
        slot.shared = &m_shared_gain;
        slot.current = m_shared_gain;
        slot.rise_per_sample = static_cast<float>(1.0 / (gain_rise_seconds * m_spec_frequency * std::max(1, m_spec_channels)));
        // The mixer drops a channel's effects when its voice ends; one effect per voice, never two.
        Mix_UnregisterAllEffects(channel);
        Mix_RegisterEffect(channel, apply_gain, nullptr, &slot);
    }
    if (m_device)
        SDL_UnlockAudioDevice(m_device);
    if (!started)
        return play_silently(name);
    m_last_playing = now();
    auto playback = std::make_shared<SoundChannel>(name);
    m_started[static_cast<size_t>(channel)].back().channel = playback;
    ++m_next_order;
    return playback;
}

void MixerAudio::stop_all()
{
    // Halting runs the callback for every playing channel before it returns, so afterwards every start has been
    // matched by a queued callback: dropping both sides together keeps them in step.
    if (m_mixer_open)
        Mix_HaltChannel(-1);
    take_finished_channels();
    for (auto& started : m_started) {
        for (auto& entry : started)
            entry.channel->mark_stopped();
        started.clear();
    }
    for (auto& timed : m_timed)
        timed.channel->mark_stopped();
    m_timed.clear();
    for (auto& channel : m_ending)
        channel->mark_stopped();
}

void MixerAudio::poll()
{
    std::vector<std::pair<uint64_t, std::shared_ptr<SoundChannel>>> ended;
    for (int channel : take_finished_channels()) {
        if (channel < 0 || channel >= m_channel_count)
            continue;
        auto& started = m_started[static_cast<size_t>(channel)];
        if (started.empty())
            continue;
        ended.emplace_back(started.front().order, std::move(started.front().channel));
        started.pop_front();
    }
    // SDL keeps a lost device "open" and tells only by its status (and an event for whoever reads them).
    if (m_mixer_open && m_device && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED)
        lose_device();
    auto at = now();
    for (auto& timed : m_timed) {
        if (timed.end <= at)
            ended.emplace_back(timed.order, std::move(timed.channel));
    }
    std::erase_if(m_timed, [](Timed const& timed) { return !timed.channel; });
    std::sort(ended.begin(), ended.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    // A completion handler may stop all sounds: the ones that ended with it but are not reported yet stay silent.
    m_ending.clear();
    for (auto& [order, channel] : ended)
        m_ending.push_back(std::move(channel));
    for (size_t i = 0; i < m_ending.size(); ++i) {
        auto channel = m_ending[i];
        channel->report_completion();
    }
    m_ending.clear();
    if (!m_mixer_open)
        return;
    if (Mix_Playing(-1) > 0) {
        m_last_playing = at;
        // Voices ended: the others may be louder again (the effects ramp to it).
        set_shared_gain(-1);
        return;
    }
    m_shared_gain = 1;
    if (m_state == Device::Open && m_device && at - m_last_playing >= idle_before_pause) {
        SDL_PauseAudioDevice(m_device, 1);
        m_state = Device::Paused;
    }
    bool reported = std::all_of(m_started.begin(), m_started.end(), [](auto const& started) { return started.empty(); });
    bool loading = m_loader.joinable() && !loader_done();
    if (reported && !loading && at - m_last_playing >= idle_before_close) {
        close_device();
        m_state = Device::Closed;
    }
}

std::vector<std::string> MixerAudio::playing_names() const
{
    std::vector<std::pair<uint64_t, std::string>> playing;
    for (auto const& started : m_started) {
        for (auto const& entry : started) {
            if (entry.channel && entry.channel->is_playing())
                playing.emplace_back(entry.order, entry.channel->name());
        }
    }
    for (auto const& timed : m_timed) {
        if (timed.channel && timed.channel->is_playing())
            playing.emplace_back(timed.order, timed.channel->name());
    }
    std::sort(playing.begin(), playing.end());
    std::vector<std::string> names;
    for (auto& entry : playing)
        names.push_back(std::move(entry.second));
    return names;
}

}

namespace sc {

Due MixerAudio::poll_due() const
{
    bool reported = std::all_of(m_started.begin(), m_started.end(), [](auto const& started) { return started.empty(); });
    if (!reported || (m_loader.joinable() && !loader_done()))
        return Due::every_poll();
    auto const at = now();
    auto until = [&](std::chrono::steady_clock::time_point when) {
        return Due::after(std::chrono::ceil<std::chrono::milliseconds>(when - at));
    };
    // Sounds played without a device end at their length.
    Due due = Due::never();
    for (auto const& timed : m_timed)
        due = due.earliest(until(timed.end));
    if (!m_mixer_open)
        return due;
    // The device pauses, then closes, after a while of silence.
    auto const next = m_state == Device::Open && m_device ? idle_before_pause : idle_before_close;
    return due.earliest(until(m_last_playing + next));
}

}
