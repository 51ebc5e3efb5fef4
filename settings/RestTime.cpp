// The resting screen: the play time counted in ticks, the place to stop, the screen and its way out.
#include "settings/RestTime.h"
#include "spine/Progress.h"

namespace sc::app {

namespace {

constexpr char const* screen_symbol = "rs_Rest";
constexpr char const* screen_name = "restingScreen";

}

RestTime::RestTime(AppRoot& root, Gate& gate)
    : m_root(root)
    , m_gate(gate)
{
}

void RestTime::install(AppRoot& root)
{
    auto& fields = root.fields();
    fields.add_reader("rest_showing", [this] { return std::string(showing() ? "true" : "false"); });
    fields.add_reader("rest_played_ticks", [this] { return std::to_string(m_played); });
    if (auto* progress = progress_of(root))
        progress->on_finished([this] { finished_something(); });
}

void RestTime::set_minutes(int minutes)
{
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    m_played = 0;
    // Only a limit counts the ticks: without one (the default) nothing ticks on a still screen.
    auto& stage = m_root.context().stage;
    if (minutes > 0)
        stage.add_tick(nullptr, "rest_time", [this] { tick(); }, { [this] { return at_rest(); }, {} });
    else
        stage.remove_tick(nullptr, "rest_time");
    m_finished = false;
    m_settling = -1;
}

bool RestTime::at_a_menu() const
{
    auto const* scene = m_root.current_scene();
    if (!scene)
        return false;
    if (scene->name == "Scene_MAin" || scene->name == "Scene_MAin1" || scene->name == "Scene_MAin2")
        return true;
    // The number board is the numbers' own menu.
    return scene->name == "Scene_1" && m_root.current_label() == "THE_Main_NUMBERS";
}

bool RestTime::at_rest() const
{
    if (showing())
        return true;
    if (m_played < limit())
        return false;
    // The time is up: nothing happens until a grown-up is done or the child finishes what is in hand.
    if (m_busy && m_busy())
        return true;
    return m_settling < 0 && !m_finished && !at_a_menu();
}

int64_t RestTime::limit() const { return int64_t(m_minutes) * 60 * m_root.context().stage.size().fps; }

void RestTime::tick()
{
    if (m_minutes <= 0 || showing())
        return;
    if (m_played < limit()) {
        ++m_played;
        m_finished = false; // what was finished before the time was up does not count
        return;
    }
    if (m_busy && m_busy())
        return;
    if (m_settling < 0) {
        if (!m_finished && !at_a_menu())
            return;
        m_settling = settle_ticks;
    }
    if (--m_settling <= 0)
        show();
}

void RestTime::show()
{
    m_settling = -1;
    m_finished = false;
    m_root.cues().stop_all_sounds();
    m_screen = m_root.create(screen_symbol);
    m_screen->set_name(screen_name);
    auto size = m_root.context().stage.size();
    m_root.add_on_top(m_screen, { size.width / 2.0, size.height / 2.0 });
    require_child(*m_screen, "rest_grown_ups").add_listener(EventType::Click, "rest_grown_ups", [this](Event&) {
        m_gate.ask([this] { dismiss(); });
    });
}

void RestTime::dismiss()
{
    remove_if_shown(m_screen.get());
    m_screen.reset();
    m_played = 0;
}

}
