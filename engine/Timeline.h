// What the content says about a timeline: frames, scenes, labels, placed objects with their spans and tweens.
#pragma once

#include "Color.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sc {

enum class Ease { Linear, In, Out, InOut };

// Properties a placement or keyframe gives its object; unset ones are left alone.
struct PlacedProps {
    std::optional<double> x, y, scale_x, scale_y, rotation, alpha;
    std::optional<bool> visible;
    std::optional<uint32_t> tint;
};

struct Keyframe {
    int frame { 1 }; // frame of the owning timeline
    PlacedProps props;
    Ease ease { Ease::Linear }; // easing towards the next keyframe
};

struct Placement {
    std::string name;   // instance name, may be empty
    std::string symbol; // class to create
    int first { 1 };    // frames of the owning timeline (global frames for the root), inclusive
    int last { 1 };
    int depth { 0 };    // stacking order among placed objects; higher is drawn above
    PlacedProps props;
    std::vector<Keyframe> tween; // sorted by frame; empty: no motion
    std::optional<bool> mouse_enabled;
    std::optional<bool> button_mode;
    std::optional<bool> cache_as_bitmap;
    bool holds(int frame) const { return frame >= first && frame <= last; }
};

struct Scene {
    std::string name;
    int first_frame { 1 }; // global
    int frame_count { 1 };
    int last_frame() const { return first_frame + frame_count - 1; }
};

struct TimelineDef {
    int frame_count { 1 };
    std::vector<Scene> scenes;                 // the root's scenes; a clip has one unnamed scene
    std::map<int, std::string> labels;         // frame -> label
    std::set<int> action_frames;               // frames whose entry action code provides
    std::set<int> stop_frames;                 // frames that stop the timeline on entry
    std::set<int> remove_frames;               // frames on which the clip takes itself off its parent and stops
    std::vector<Placement> placements;
    // A text track: on entering a frame listed here, the named text child shows that text.
    std::string text_child;
    std::map<int, std::string> frame_texts;

    // Frame of a label within a scene (or anywhere when scene is null).
    std::optional<int> label_frame(std::string const& label, Scene const* scene = nullptr) const;
    Scene const* scene_of(int frame) const;
    Scene const* scene_named(std::string const& name) const;

    // Which placements begin and end on each frame, and which are tweened: a step to the next frame
    // touches only these. Made on first use (again if the placements or the frame count changed).
    struct PlacementIndex {
        size_t placements { 0 };
        int frame_count { 0 };
        std::vector<std::vector<uint32_t>> starting; // [frame]: placements whose first frame it is
        std::vector<std::vector<uint32_t>> ending;   // [frame]: placements whose last frame it is
        std::vector<uint32_t> tweened;
        bool spans_every_frame { true }; // every placement holds every frame
    };
    // Whether a step from any frame to any other keeps every placed object (each placement holds every frame), so
    // that going round the loop makes and removes nothing.
    bool keeps_its_objects_every_frame() const { return placement_index().spans_every_frame; }
    // Whether every frame also shows those objects alike: nothing is tweened and no text track changes a text. A loop
    // of such a timeline changes nothing but its frame number.
    bool shows_the_same_every_frame() const
    {
        auto const& index = placement_index();
        return index.spans_every_frame && index.tweened.empty() && frame_texts.empty();
    }

    PlacementIndex const& placement_index() const
    {
        if (m_index && m_index->placements == placements.size() && m_index->frame_count == frame_count)
            return *m_index;
        return make_placement_index();
    }

private:
    PlacementIndex const& make_placement_index() const;
    mutable std::shared_ptr<PlacementIndex> m_index;
};

using TimelineRef = std::shared_ptr<TimelineDef const>;

}
