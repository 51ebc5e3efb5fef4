// The gate's panel over the screen, the hold on its button and its cancel.
#include "gate/Gate.h"
#include "engine/Clip.h"

#include <algorithm>

namespace sc::app {

namespace {

constexpr char const* panel_symbol = "gt_Gate";
constexpr char const* panel_name = "grownUpsGate";

}

Gate::Gate(AppRoot& root)
    : m_root(root)
{
}

void Gate::install(AppRoot& root)
{
    root.fields().add_reader("gate_showing", [this] { return showing() ? std::string("true") : std::string("false"); });
    root.fields().add_reader("gate_held", [this] { return std::to_string(m_held_ticks); });
}

int Gate::hold_ticks() const { return hold_seconds * std::max(1, m_root.context().stage.size().fps); }

void Gate::ask(std::function<void()> passed)
{
    if (!enabled()) {
        passed();
        return;
    }
    if (showing())
        return;
    m_passed = std::move(passed);
    m_panel = m_root.create(panel_symbol);
    m_panel->set_name(panel_name);
    auto size = m_root.context().stage.size();
    m_root.add_on_top(m_panel, { size.width / 2.0, size.height / 2.0 });
    m_holding = false;
    m_held_ticks = 0;
    auto& panel = static_cast<Container&>(*m_panel);
    auto& hold = require_child(panel, "gate_hold");
    hold.add_listener(EventType::PointerDown, "gate_press", [this](Event&) { press(); });
    // Sliding off the button is letting go of it.
    hold.add_listener(EventType::PointerLeave, "gate_release", [this](Event&) { release(); });
    require_child(panel, "gate_cancel").add_listener(EventType::Click, "gate_cancel", [this](Event&) { cancel(); });
    require_clip(panel, "gate_ring").go_to(1, Playback::Stop);
    auto& stage = m_root.context().stage;
    stage.add_listener(EventType::PointerUp, "gate_release", [this](Event&) { release(); });
    stage.add_listener(EventType::PointerLeave, "gate_release", [this](Event&) { release(); });
    stage.add_tick(m_panel.get(), "gate_hold", [this] { step(); });
}

void Gate::press()
{
    m_holding = true;
    m_held_ticks = 0;
}

void Gate::release()
{
    m_holding = false;
    m_held_ticks = 0;
    if (m_panel)
        require_clip(static_cast<Container&>(*m_panel), "gate_ring").go_to(1, Playback::Stop);
}

void Gate::step()
{
    if (!m_panel || !m_holding)
        return;
    ++m_held_ticks;
    auto& ring = require_clip(static_cast<Container&>(*m_panel), "gate_ring");
    int steps = std::max(1, ring.frame_count() - 1);
    ring.go_to(1 + std::min(steps, m_held_ticks * steps / hold_ticks()), Playback::Stop);
    if (m_held_ticks < hold_ticks())
        return;
    auto passed = std::move(m_passed);
    close();
    if (passed)
        passed();
}

void Gate::cancel()
{
    if (!m_panel)
        return;
    close();
}

void Gate::close()
{
    auto& stage = m_root.context().stage;
    stage.remove_listener(EventType::PointerUp, "gate_release");
    stage.remove_listener(EventType::PointerLeave, "gate_release");
    stage.remove_tick(m_panel.get(), "gate_hold");
    remove_if_shown(m_panel.get());
    m_panel.reset();
    m_passed = nullptr;
    m_holding = false;
    m_held_ticks = 0;
}

}
