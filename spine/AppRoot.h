// The app's root timeline: every screen is one of its frames. It holds the shared state, the cues, the field
// registry and the modules, and reaches its host (stage, platform services, settings) through its context.
#pragma once

#include "engine/Clip.h"
#include "engine/Content.h"
#include "engine/Stage.h"
#include "platform/Platform.h"
#include "spine/Access.h"
#include "spine/AppState.h"
#include "spine/Cues.h"
#include "spine/Fields.h"
#include "spine/Module.h"
#include "spine/Settings.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sc::app {

// What the app reaches of the host it runs in. Nothing in the app reaches these through a global, so two
// apps can run side by side in one process.
struct Context {
    Stage& stage; // ticks, screen-wide listeners, the pointer
    Platform& platform;
    Settings settings;
};

class AppRoot final : public Clip, public AppState {
public:
    AppRoot(Content const&, Context);
    ~AppRoot() override;

    Context& context() { return m_context; }
    Platform& platform() { return m_context.platform; }
    Settings const& settings() const { return m_context.settings; }
    Library& lib() { return *Clip::library(); }
    Cues& cues() { return m_cues; }
    Fields& fields() { return m_fields; }
    // A table the content gives code; a missing one is a content defect and reads as empty.
    DataTable const& table(std::string const& name) const;

    // Navigation within the current scene (the other jumps are the timeline's own go_to_scene, go_to_label,
    // next_frame, prev_frame, stop and play).
    void go_to_local(int local_frame, Playback);
    // Binds the entry action of a root frame.
    void bind_action(std::string const& scene, int local_frame, std::function<void()>);

    // First values that a module gives its fields on every home entry, run in the order registered.
    void on_home_entry(std::function<void()>);
    void give_first_values();

    // Objects that code adds on top of the screen; a class the content lacks gives an empty stand-in clip.
    ObjectRef create(std::string const& symbol);
    void add_on_top(ObjectRef, Point at);

    // The calm mode and the switch scan, as the grown-ups' settings last gave them; listeners hear every change.
    Access const& access() const { return m_access; }
    void set_access(Access);
    void on_access_change(std::function<void()>);

    double random() { return platform().random.next(); }
    void debug(std::string const& line) { platform().log.debug(line); }

    // The modules that make up the app; the root owns them, so they live exactly as long as it.
    template<typename T>
    T& adopt(std::unique_ptr<T> module)
    {
        auto& ref = *module;
        m_modules.push_back(std::move(module));
        return ref;
    }
    // Installs every adopted module, in order.
    void install_modules();
    template<typename T>
    T* module()
    {
        for (auto& m : m_modules)
            if (auto* t = dynamic_cast<T*>(m.get()))
                return t;
        return nullptr;
    }

    // Root frames whose entry action the content declares but no code bound, and the other way round.
    std::vector<std::string> action_mismatches() const;

private:
    Context m_context;
    Cues m_cues;
    Fields m_fields;
    std::map<std::string, DataTable> const& m_tables; // the content outlives the root
    std::vector<std::function<void()>> m_first_values;
    Access m_access;
    std::vector<std::function<void()>> m_access_listeners;
    std::vector<std::unique_ptr<Module>> m_modules;
    std::set<int> m_bound_frames;
};

// Takes an object off the screen if code had added it and it is still there.
void remove_if_shown(DisplayObject*);

// Cells of content tables, read as numbers, texts or flags (a cell of another type reads as 0, empty or false and is a
// content defect).
int table_int(DataTable const&, size_t row, size_t column);
std::string table_text(DataTable const&, size_t row, size_t column);
bool table_flag(DataTable const&, size_t row, size_t column);
// A column of numbers, top to bottom.
std::vector<int> table_ints(DataTable const&, size_t column = 0);

}
