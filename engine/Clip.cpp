// Clip timelines: entering frames, reconciling placed objects, tweens, navigation.
#include "Clip.h"
#include "Debug.h"
#include "Library.h"
#include "TextField.h"
#include "TickContext.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {
// Moves a playhead along a timeline and keeps the child objects matched to it. Jumps and ticks
// that change the frame end in enter(), which reconciles the placements, then applies tweens,
// frame text, stop and remove marks, and last the frame's action. m_instances runs parallel to the
// timeline's placements, so one index serves both. Child clips and actions may navigate again in
// the middle of an entry, so the order of steps in enter() matters. WatchedClips holds clips by
// bare address and relies on the clip's destructor to blank them.
class PlainClip final : public Clip {
public:
    PlainClip(TimelineRef t, Library* l)
        : Clip(std::move(t), l)
    {
    }
};

double eased(double t, Ease e)
{
    switch (e) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    case Ease::InOut: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    }
    return t;
}

}

std::shared_ptr<Clip> Clip::create(TimelineRef t, Library* l) { return std::make_shared<PlainClip>(std::move(t), l); }

Clip::Clip(TimelineRef t, Library* l)
    : m_timeline(std::move(t))
    , m_library(l)
{
    m_instances.resize(m_timeline->placements.size());
    // A new clip counts itself here, since set_playing later only adds or takes away one when the
    // answer of wants_ticks() changes.
    m_ticking_clips_within = wants_ticks() ? 1 : 0;
    if (l && l->tick_context())
        l->tick_context()->stamp(*this);
}

WatchedClips::WatchedClips(TickContextRef const& context, std::vector<Clip*> storage)
    : m_context(context)
    , m_clips(std::move(storage))
{
    // Only the capacity of the storage handed in is wanted; addresses left from an earlier use
    // must not survive.
    m_clips.clear();
    m_context->watched_lists().push_back(this);
}

WatchedClips::~WatchedClips() { std::erase(m_context->watched_lists(), this); }


std::vector<Clip*> WatchedClips::release()
{
    m_clips.clear();
    return std::move(m_clips);
}

Clip::~Clip()
{
    // Blanking keeps the list's length and positions, so a loop walking it is not upset when a
    // clip dies midway. A clip that was never added to a list has no context and skips the search.
    if (m_watched_in)
        for (auto* list : m_watched_in->watched_lists())
            std::replace(list->m_clips.begin(), list->m_clips.end(), this, static_cast<Clip*>(nullptr));
}

void Clip::set_playing(bool playing)
{
    // Compares wants_ticks(), not m_playing: stopping a one-frame clip without scenes changes no
    // count, because it was never counted.
    bool before = wants_ticks();
    m_playing = playing;
    bool after = wants_ticks();
    if (before == after)
        return;
    // The count covers the clip itself and its whole parent chain, so a clip two levels down
    // changes three counts by one.
    for (DisplayObject* o = this; o; o = o->parent())
        o->m_ticking_clips_within = after ? o->m_ticking_clips_within + 1 : o->m_ticking_clips_within - 1;
}

namespace {
// The props between two keyframes, a fraction t of the way: what is set in the first moves towards the second
// where that sets it too; the rest is the first's.
void apply_between(DisplayObject& o, PlacedProps const& a, PlacedProps const& b, double t)
{
    // From 10 to 30 at t = 0.25 gives 15. `from` is dereferenced unchecked, so each caller tests
    // it first.
    auto mix = [t](std::optional<double> const& from, std::optional<double> const& to) { return to ? *from + (*to - *from) * t : *from; };
    if (a.x)
        o.set_x(mix(a.x, b.x));
    if (a.y)
        o.set_y(mix(a.y, b.y));
    if (a.scale_x)
        o.set_scale_x(mix(a.scale_x, b.scale_x));
    if (a.scale_y)
        o.set_scale_y(mix(a.scale_y, b.scale_y));
    if (a.rotation)
        o.set_rotation(mix(a.rotation, b.rotation));
    if (a.alpha)
        o.set_alpha(mix(a.alpha, b.alpha));
    if (a.visible)
        o.set_visible(*a.visible);
    if (a.tint)
        o.set_color_transform(ColorTransform::tint(*a.tint));
}
}

void apply_props(DisplayObject& o, PlacedProps const& p)
{
    static PlacedProps const none;
    // With nothing set in the second keyframe, mix returns the first's value whatever t is. Props
    // that p leaves unset stay as they are on the object.
    apply_between(o, p, none, 0);
}

bool Clip::loops_without_effects() const
{
    auto const& def = *m_timeline;
    return m_actions.empty() && def.scenes.empty() && def.stop_frames.empty() && def.remove_frames.empty()
        && def.keeps_its_objects_every_frame();
}

std::string Clip::current_label() const
{
    auto it = m_timeline->labels.find(m_current_frame);
    return it == m_timeline->labels.end() ? std::string() : it->second;
}

Scene const* Clip::current_scene() const { return m_timeline->scene_of(m_current_frame); }

int Clip::current_local_frame() const
{
    // In a scene that starts at frame 21, frame 25 is local frame 5.
    if (auto const* s = current_scene())
        return m_current_frame - s->first_frame + 1;
    return m_current_frame;
}

void Clip::set_frame_action(int frame, FrameAction a) { m_actions[frame] = std::move(a); }

void Clip::enter_first_frame()
{
    // Frame 0 means not yet entered. If a jump has already moved the clip, this call must not pull
    // it back to frame 1.
    if (m_current_frame != 0)
        return;
    enter(1);
}

void Clip::go_to(int frame, Playback playback)
{
    // The inner max keeps the clamp's bounds in order even for a timeline of no frames.
    frame = std::clamp(frame, 1, std::max(1, frame_count()));
    // Set before entering, so that a stop frame or an action on the new frame has the last word.
    set_playing(playback == Playback::Play);
    if (frame != m_current_frame)
        enter(frame);
}

void Clip::go_to_label(std::string const& label, Playback playback)
{
    auto frame = m_timeline->label_frame(label, current_scene());
    if (!frame) {
        auto const* s = current_scene();
        content_defect(*this, "missing label '" + label + "' in " + (s ? "scene " + s->name : "clip " + class_name()));
        return;
    }
    go_to(*frame, playback);
}

void Clip::go_to_scene(std::string const& scene, int local_frame, Playback playback)
{
    auto const* s = m_timeline->scene_named(scene);
    if (!s) {
        content_defect(*this, "missing scene '" + scene + "'");
        return;
    }
    // For a scene of 10 frames starting at 21, local frame 15 is clamped to 10 and lands on 30.
    go_to(s->first_frame + std::clamp(local_frame, 1, s->frame_count) - 1, playback);
}

void Clip::next_frame()
{
    set_playing(false);
    if (m_current_frame < frame_count())
        enter(m_current_frame + 1);
}

void Clip::prev_frame()
{
    set_playing(false);
    if (m_current_frame > 1)
        enter(m_current_frame - 1);
}

void Clip::stop() { set_playing(false); }
void Clip::play() { set_playing(true); }

void Clip::advance()
{
    if (!m_playing || m_current_frame == 0)
        return;
    int next = m_current_frame + 1;
    if (next > frame_count()) {
        // The root stops at its end; clips loop, as a clip without a stop frame does.
        if (!m_timeline->scenes.empty()) {
            set_playing(false);
            return;
        }
        // Going round to the same single frame would run its entry action again on every tick.
        if (frame_count() == 1)
            return;
        next = 1;
    }
    enter(next);
}

ObjectRef Clip::placed_instance(size_t i) const
{
    if (i >= m_instances.size())
        return nullptr;
    return m_instances[i].weak.lock();
}

void Clip::enter(int frame)
{
    // Removal from the parent or the action may drop the last outside reference while this
    // function still uses the members.
    auto keep_alive = shared_from_this();
    int old = m_current_frame;
    // Moved before reconciling, so that navigation started by a child sees the new frame, and the
    // check below can detect it.
    m_current_frame = frame;
    reconcile(old, frame);
    if (m_current_frame != frame)
        return; // a child made at this frame jumped us elsewhere; that entry has run
    apply_tweens(frame);
    apply_frame_text(frame);
    auto const& def = *m_timeline;
    if (def.stop_frames.contains(frame))
        set_playing(false);
    if (def.remove_frames.contains(frame)) {
        set_playing(false);
        remove_from_parent();
    }
    auto it = m_actions.find(frame);
    if (it != m_actions.end()) {
        // Runs a copy, because the action may replace itself through set_frame_action while it is
        // running.
        FrameAction action = it->second;
        action(*this);
    }
}

void Clip::reconcile(int old_frame, int new_frame)
{
    auto const& placements = m_timeline->placements;
    // A step to the next frame changes only the placements that end on the old one or begin on the new one.
    bool step = old_frame > 0 && new_frame == old_frame + 1 && new_frame <= m_timeline->frame_count;
    auto const* index = step ? &m_timeline->placement_index() : nullptr;
    auto each = [&](std::vector<uint32_t> const* only, auto&& fn) {
        if (only) {
            for (uint32_t i : *only)
                fn(static_cast<size_t>(i));
        } else {
            for (size_t i = 0; i < placements.size(); ++i)
                fn(i);
        }
    };
    // Take off what the new frame does not place.
    each(index ? &index->ending[static_cast<size_t>(old_frame)] : nullptr, [&](size_t i) {
        auto const& p = placements[i];
        bool in_old = old_frame > 0 && p.holds(old_frame);
        if (!in_old || p.holds(new_frame))
            return;
        // An object that code has moved to another parent is left there; only the slot forgets it.
        if (auto* inst = m_instances[i].alive(); inst && inst->parent() == this)
            vacate_placed_child(*inst);
        m_instances[i] = {};
    });
    // Create fresh what only the new frame places; clips enter their frame 1 once all are in place.
    std::vector<std::shared_ptr<Clip>> to_enter;
    each(index ? &index->starting[static_cast<size_t>(new_frame)] : nullptr, [&](size_t i) {
        auto const& p = placements[i];
        // A placement that holds both frames keeps its object, along with whatever code has
        // changed on it.
        bool in_old = old_frame > 0 && p.holds(old_frame);
        if (in_old || !p.holds(new_frame))
            return;
        ObjectRef obj = m_library ? create_placed(i) : nullptr;
        if (!obj) {
            // Without a library or a created object, a plain container takes the place, so the
            // name, props and depth still apply.
            obj = Container::create();
            obj->set_class_name(p.symbol);
        }
        obj->set_name(p.name);
        apply_props(*obj, p.props);
        if (p.mouse_enabled)
            obj->set_mouse_enabled(*p.mouse_enabled);
        if (p.button_mode)
            obj->set_button_mode(*p.button_mode);
        if (p.cache_as_bitmap)
            obj->set_cache_as_bitmap(*p.cache_as_bitmap);
        insert_placed_child(obj, p.depth);
        m_instances[i] = { obj, obj.get() };
        if (obj->kind() == ObjectKind::Clip)
            to_enter.push_back(std::static_pointer_cast<Clip>(obj));
    });
    close_gaps();
    // A clip's frame 1 may jump this timeline elsewhere; the fresh clips the jump kept still start.
    for (auto& c : to_enter) {
        // The vector's references keep these clips alive even if an earlier one's first frame took
        // them off; those are skipped.
        if (c->parent() == this)
            c->enter_first_frame();
    }
}

ObjectRef Clip::create_placed(size_t i)
{
    // The library's symbols stay where they are once added, so each placement looks its symbol up once.
    if (m_placed_symbols.size() != m_timeline->placements.size())
        m_placed_symbols.assign(m_timeline->placements.size(), nullptr);
    // A reference to the cache slot, so the assignment below fills it. A symbol that was not found
    // stays null and is looked up again next time.
    auto const*& def = m_placed_symbols[i];
    if (!def)
        def = m_library->symbol(m_timeline->placements[i].symbol);
    if (!def)
        return m_library->create(m_timeline->placements[i].symbol, Library::Enter::Later); // tells of the defect
    return m_library->create(*def, Library::Enter::Later);
}


void Clip::apply_tweens(int frame)
{
    auto const& placements = m_timeline->placements;
    for (uint32_t i : m_timeline->placement_index().tweened) {
        auto const& p = placements[i];
        if (!p.holds(frame))
            continue;
        auto* inst = m_instances[i].alive();
        if (!inst)
            continue;
        auto const& kf = p.tween;
        // Before the first keyframe and after the last the props hold still. These two exits also
        // ensure that the search below finds a keyframe on either side, with a nonzero distance
        // between them.
        if (frame <= kf.front().frame) {
            apply_props(*inst, kf.front().props);
            continue;
        }
        if (frame >= kf.back().frame) {
            apply_props(*inst, kf.back().props);
            continue;
        }
        // The last keyframe at or before the frame begins the stretch it lies in.
        auto next = std::upper_bound(kf.begin(), kf.end(), frame, [](int f, Keyframe const& k) { return f < k.frame; });
        auto const& from = *(next - 1);
        // Between keyframes at 10 and 20, frame 15 is halfway: 0.5 when linear, 0.25 with
        // Ease::In.
        double t = eased(double(frame - from.frame) / double(next->frame - from.frame), from.ease);
        apply_between(*inst, from.props, next->props, t);
    }
}

void Clip::apply_frame_text(int frame)
{
    auto const& def = *m_timeline;
    if (def.frame_texts.empty())
        return;
    auto* child = child_by_name(def.text_child);
    // The kind test is what makes the static_cast below valid; the name alone could belong to
    // another sort of object.
    if (!child || child->kind() != ObjectKind::Text)
        return;
    auto it = def.frame_texts.find(frame);
    // A frame without an entry clears the field, so text does not carry over from the frame
    // before.
    static_cast<TextField*>(child)->set_text(it == def.frame_texts.end() ? std::string() : it->second);
}

}
