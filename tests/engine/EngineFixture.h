// Shared pieces of the engine tests: the test content, a call recorder, and a stage running the test root.
#pragma once

#include "engine/Content.h"
#include "engine/Debug.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sc::test {

inline std::string content_folder() { return std::string(STARCOUNT_TEST_DATA) + "/engine/content"; }

// Collects what ran, in order; tests compare the whole list.
struct Recorder {
    std::vector<std::string> calls;
    void operator()(std::string call) { calls.push_back(std::move(call)); }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

// Catches the engine's debug lines for the life of a test.
class DebugLines {
public:
    DebugLines()
    {
        set_debug_sink([this](std::string const& line) { m_lines.push_back(line); });
    }
    ~DebugLines() { set_debug_sink(nullptr); }
    DebugLines(DebugLines const&) = delete;
    DebugLines& operator=(DebugLines const&) = delete;
    std::vector<std::string> take() { return std::exchange(m_lines, {}); }
    std::vector<std::string> const& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// What a test calls an object in its records: the instance name, else the class, else "root".
inline std::string label_of(DisplayObject const* o)
{
    if (!o)
        return "nothing";
    if (!o->name().empty())
        return o->name();
    if (!o->parent())
        return "root";
    return o->class_name();
}

// Children bottom to top, by name ("-" for unnamed ones).
inline std::vector<std::string> child_names(Container const& c)
{
    std::vector<std::string> out;
    for (auto const& child : c.children())
        out.push_back(child->name().empty() ? "-" : child->name());
    return out;
}

// A stage running the test content. Every frame the content says carries an entry action gets one that
// records "enter SCENE LOCAL"; every action frame of a clip symbol records "NAME FRAME".
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto loaded = load_content(content_folder());
        ASSERT_FALSE(loaded.is_error()) << loaded.error();
        m_content = loaded.release_value();
        m_stage = std::make_unique<Stage>(m_content.stage);
        auto& library = *m_content.library;
        for (auto const& [name, symbol] : library.symbols()) {
            if (symbol.kind != SymbolDef::Kind::Clip)
                continue;
            for (int frame : symbol.timeline->action_frames)
                library.bind_frame_action(name, frame, [this, frame](Clip& c) { rec(label_of(&c) + " " + std::to_string(frame)); });
        }
        m_root = make_root(m_content);
        for (int frame : m_content.root->action_frames)
            m_root->set_frame_action(frame, [this](Clip&) { rec("enter " + where()); });
        m_stage->set_root(m_root);
    }

    void TearDown() override
    {
        for (auto const& line : m_debug.lines())
            ADD_FAILURE() << "unexpected debug line: " << line;
    }

    Stage& stage() { return *m_stage; }
    Clip& root() { return *m_root; }
    Library& library() { return *m_content.library; }

    // "SCENE LOCAL" of the root playhead.
    std::string where() const
    {
        auto const* scene = m_root->current_scene();
        return (scene ? scene->name : std::string("?")) + " " + std::to_string(m_root->current_local_frame());
    }
    int global_frame(std::string const& scene, int local) const
    {
        auto const* s = m_content.root->scene_named(scene);
        EXPECT_NE(s, nullptr) << scene;
        return s ? s->first_frame + local - 1 : 0;
    }
    // Jumps there and stops, dropping what the jump recorded.
    void stand_at(std::string const& scene, int local)
    {
        root().go_to_scene(scene, local, Playback::Stop);
        rec.take();
    }
    DisplayObject* child(std::string const& name) const { return m_root->child_by_name(name); }
    ObjectRef child_ref(std::string const& name) const { return m_root->child_ref_by_name(name); }
    Clip* clip(std::string const& name) const
    {
        auto* o = child(name);
        return o && o->kind() == ObjectKind::Clip ? static_cast<Clip*>(o) : nullptr;
    }
    // A stage point inside the object's box, at fractions (fx, fy) of its width and height.
    static Point point_in(DisplayObject const& o, double fx = 0.5, double fy = 0.5)
    {
        Rect r = o.stage_bounds();
        return { r.min_x + r.width() * fx, r.min_y + r.height() * fy };
    }

    DebugLines m_debug;
    Recorder rec;
    Content m_content;
    std::unique_ptr<Stage> m_stage;
    std::shared_ptr<Clip> m_root;
};

}
