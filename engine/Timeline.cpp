// Lookups on timeline definitions.
#include "Timeline.h"

#include <algorithm>

namespace sc {

// Answers lookups by scanning the definition, labels in ascending frame order and the rest in list
// order, so the first match wins and nothing found gives an empty or null result. The placement
// index is made in one pass over the placements and cached; placement_index() has it made again
// when the number of placements or frames no longer matches.
std::optional<int> TimelineDef::label_frame(std::string const& label, Scene const* scene) const
{
    for (auto const& [frame, name] : labels) {
        if (name != label)
            continue;
        if (scene && (frame < scene->first_frame || frame > scene->last_frame()))
            continue;
        return frame;
    }
    return std::nullopt;
}

Scene const* TimelineDef::scene_of(int frame) const
{
    for (auto const& s : scenes)
        if (frame >= s.first_frame && frame <= s.last_frame())
            return &s;
    return nullptr;
}

Scene const* TimelineDef::scene_named(std::string const& name) const
{
    for (auto const& s : scenes)
        if (s.name == name)
            return &s;
    return nullptr;
}

TimelineDef::PlacementIndex const& TimelineDef::make_placement_index() const
{
    auto index = std::make_shared<PlacementIndex>();
    index->placements = placements.size();
    index->frame_count = frame_count;
    // Frame numbers index the lists directly: 10 frames give 12 slots, and slot 0 stays empty. A
    // negative count is taken as 0 before the cast.
    size_t frames = static_cast<size_t>(std::max(frame_count, 0)) + 2;
    index->starting.resize(frames);
    index->ending.resize(frames);
    for (size_t i = 0; i < placements.size(); ++i) {
        auto const& p = placements[i];
        if (p.first >= 1 && static_cast<size_t>(p.first) < frames)
            index->starting[static_cast<size_t>(p.first)].push_back(static_cast<uint32_t>(i));
        if (p.last >= 1 && static_cast<size_t>(p.last) < frames)
            index->ending[static_cast<size_t>(p.last)].push_back(static_cast<uint32_t>(i));
        if (!p.tween.empty())
            index->tweened.push_back(static_cast<uint32_t>(i));
        // With 10 frames, a span of 1 to 10 keeps the flag and 2 to 10 clears it.
        if (p.first > 1 || p.last < frame_count)
            index->spans_every_frame = false;
    }
    m_index = std::move(index);
    return *m_index;
}

}
