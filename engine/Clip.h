// Clips: containers with their own timeline (frames, labels, playhead, entry actions, placed objects).
#pragma once

#include "Container.h"
#include "TickContext.h"
#include "Timeline.h"

#include <functional>

namespace sc {

class Library;
struct SymbolDef;

using FrameAction = std::function<void(Clip&)>;

enum class Playback { Stop, Play };

class Clip : public Container {
public:
    static std::shared_ptr<Clip> create(TimelineRef, Library*);
    ~Clip() override;
    ObjectKind kind() const override { return ObjectKind::Clip; }

    TimelineDef const& timeline() const { return *m_timeline; }
    Library* library() const { return m_library; }

    int current_frame() const { return m_current_frame; }
    int frame_count() const { return m_timeline->frame_count; }
    bool is_playing() const { return m_playing; }
    // Whether a tick's advance can do anything: playing, and with another frame to go to or an end to stop at
    // (a playing clip of one frame stands still for good).
    bool wants_ticks() const { return m_playing && (m_timeline->frame_count != 1 || !m_timeline->scenes.empty()); }
    // Whether going round its loop runs no code and changes nothing but the frames it shows: no entry actions, no
    // frame that stops it or takes it off, no scenes to end, and every frame holds the same placed objects. Such a
    // clip is back in the same state after every loop.
    bool loops_without_effects() const;
    // Whether its frames also all show the same picture (nothing tweened, no text track): playing on changes nothing
    // that can be seen, on view or not.
    bool loops_steadily() const { return loops_without_effects() && m_timeline->shows_the_same_every_frame(); }
    // The label on the current frame, or empty.
    std::string current_label() const;
    // For the root: the scene the playhead is in, and the frame within it.
    Scene const* current_scene() const;
    int current_local_frame() const;

    // Navigation. A jump to another frame brings the placed objects in line with it at once and runs its
    // entry action before returning; a jump to the frame already shown only sets playing or stopped.
    void go_to(int frame, Playback);
    void go_to_label(std::string const& label, Playback); // label of the current scene
    void go_to_scene(std::string const& scene, int local_frame, Playback);
    void next_frame(); // across scene borders; stops
    void prev_frame();
    void stop();
    void play();

    // Entry actions, by frame. Bound by app code (directly, or through the library for a symbol).
    void set_frame_action(int frame, FrameAction);
    bool has_frame_action(int frame) const { return m_actions.contains(frame); }
    bool has_frame_actions() const { return !m_actions.empty(); }

    // Enters frame 1 (creating its placed objects and running its action). Called once, when made.
    void enter_first_frame();
    // One tick of the clip's own playhead: the next frame, or frame 1 after the last.
    void advance();

    // The object created for a placement, if it is still alive.
    ObjectRef placed_instance(size_t placement_index) const;

protected:
    Clip(TimelineRef, Library*);

private:
    void enter(int frame);
    void reconcile(int old_frame, int new_frame);
    void apply_tweens(int frame);
    // A fresh object for a placement, not yet entered.
    ObjectRef create_placed(size_t placement_index);
    void apply_frame_text(int frame);
    // Sets playing or stopped, keeping the counts of ticking clips up the chain in step.
    void set_playing(bool);

    TimelineRef m_timeline;
    Library* m_library { nullptr };
    int m_current_frame { 0 };
    bool m_playing { true };
    std::map<int, FrameAction> m_actions;
    // What a placement made, held weakly: code may take it off and let it go. Its address is kept beside the
    // weak reference so the per-frame work reaches a live instance without locking.
    struct PlacedInstance {
        std::weak_ptr<DisplayObject> weak;
        DisplayObject* object { nullptr };
        DisplayObject* alive() const { return weak.expired() ? nullptr : object; }
    };
    std::vector<PlacedInstance> m_instances;        // per placement
    std::vector<SymbolDef const*> m_placed_symbols; // per placement: its symbol, once found in the library
    friend class WatchedClips;
    TickContextRef m_watched_in; // the context of the last tick that walked this clip, whose lists it leaves when it goes
};

void apply_props(DisplayObject&, PlacedProps const&);

// Clips gathered by address for a stretch of work of one stage that may destroy some of them (the clips a tick
// advances): a clip destroyed while the list lives is blanked in it, so every address still set is a live clip's.
class WatchedClips {
public:
    // `context` is the stage's own and outlives the list.
    WatchedClips(TickContextRef const& context, std::vector<Clip*> storage);
    ~WatchedClips();
    WatchedClips(WatchedClips const&) = delete;
    WatchedClips& operator=(WatchedClips const&) = delete;

    std::vector<Clip*>& clips() { return m_clips; }
    // Adds a clip of the list's stage (the one whose lists it leaves when it goes).
    void add(Clip& clip)
    {
        if (clip.m_watched_in != m_context)
            clip.m_watched_in = m_context;
        m_clips.push_back(&clip);
    }
    // Hands the storage back, emptied, for the next use.
    std::vector<Clip*> release();

private:
    friend class Clip;
    TickContextRef const& m_context;
    std::vector<Clip*> m_clips;
};

}
