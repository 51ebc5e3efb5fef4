// Lookups on timeline definitions.
#include "Timeline.h"

namespace sc {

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

}
