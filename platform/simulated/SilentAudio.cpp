// Audio that plays nothing, on a virtual clock of polls.
#include "platform/simulated/SilentAudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sc {

SilentAudio::SilentAudio(std::map<std::string, double> durations_in_seconds)
{
    for (auto const& [name, seconds] : durations_in_seconds) {
        // The small allowance keeps 0.8 s at 24 ticks despite 0.8 * 30 not being exact in binary.
        double ticks = std::ceil(std::max(0.0, seconds) * ticks_per_second - 1e-9);
        m_ticks[name] = std::max(1, static_cast<int>(ticks));
    }
}

int SilentAudio::ticks_of(std::string const& name) const
{
    auto it = m_ticks.find(name);
    return it == m_ticks.end() ? 0 : it->second;
}

std::shared_ptr<SoundChannel> SilentAudio::play(std::string const& name)
{
    int ticks = ticks_of(name);
    if (ticks == 0)
        return std::make_shared<SoundChannel>();
    auto channel = std::make_shared<SoundChannel>(name);
    m_playing.push_back({ channel, ticks, m_start_gain });
    return channel;
}

void SilentAudio::stop_all()
{
    auto playing = std::move(m_playing);
    m_playing.clear();
    for (auto& playback : playing)
        playback.channel->mark_stopped();
    for (auto& channel : m_ending)
        channel->mark_stopped();
}

void SilentAudio::poll()
{
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (auto& playback : m_playing) {
        if (--playback.remaining_ticks <= 0)
            ended.push_back(playback.channel);
    }
    std::erase_if(m_playing, [](Playback const& playback) { return playback.remaining_ticks <= 0; });
    // A completion handler may stop all sounds; the channels that ended in the same poll but were not yet
    // reported are stopped with them and stay silent.
    m_ending = std::move(ended);
    for (size_t i = 0; i < m_ending.size(); ++i) {
        auto channel = m_ending[i];
        channel->report_completion();
    }
    m_ending.clear();
}

std::vector<std::string> SilentAudio::playing_names() const
{
    std::vector<std::string> names;
    for (auto const& playback : m_playing)
        names.push_back(playback.channel->name());
    return names;
}

std::vector<std::pair<std::string, double>> SilentAudio::playing_gains() const
{
    std::vector<std::pair<std::string, double>> gains;
    for (auto const& playback : m_playing)
        gains.emplace_back(playback.channel->name(), playback.gain);
    return gains;
}

}
