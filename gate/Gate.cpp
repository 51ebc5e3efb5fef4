// The gate's panel over the screen: the task in words, the shuffled keys and the cancel.
#include "gate/Gate.h"
#include "engine/Clip.h"
#include "engine/Debug.h"
#include "engine/TextField.h"
#include "spine/Fill.h"
#include "spine/Shuffle.h"

#include <numeric>

namespace sc::app {

namespace {

constexpr char const* panel_symbol = "gt_Gate";
constexpr char const* panel_name = "grownUpsGate";

std::string key_name(int slot) { return "gate_key_" + std::to_string(slot); }

// The catalogue's text of `key`, or the key itself when the catalogue lacks it.
std::string message(Library const& lib, std::string const& key)
{
    auto const* catalogue = lib.catalogue();
    auto const* text = catalogue ? catalogue->find(key) : nullptr;
    if (!text) {
        lib.content_defect("the catalogue '" + lib.language() + "' lacks the message '" + key + "'");
        return key;
    }
    return *text;
}

}

Gate::Gate(AppRoot& root, NumeralStyle const& style)
    : m_root(root)
    , m_style(style)
{
}

void Gate::install(AppRoot& root)
{
    auto& fields = root.fields();
    fields.add_reader("gate_showing", [this] { return showing() ? std::string("true") : std::string("false"); });
    fields.add_reader("gate_task", [this] {
        std::string out;
        for (int d : m_task)
            out += (out.empty() ? "" : ",") + std::to_string(d);
        return out;
    });
    fields.add_reader("gate_tapped", [this] { return std::to_string(m_tapped); });
    // The key the task asks for next: what a grown-up reading the task would tap (scripts use it to pass).
    fields.add_object("gate_next", [this]() -> DisplayObject* {
        if (!showing() || m_tapped >= static_cast<int>(m_task.size()))
            return nullptr;
        return key_showing(m_task[m_tapped]);
    });
    // Its name, for a test that can only read fields and press keys.
    fields.add_reader("gate_next_key", [this] {
        auto* next = showing() && m_tapped < static_cast<int>(m_task.size()) ? key_showing(m_task[m_tapped]) : nullptr;
        return next ? next->name() : std::string("-");
    });
}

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
    // The language's frame first (laid out right to left for Arabic): each frame has keys of its own.
    m_style.show_language(*m_panel);
    auto& panel = static_cast<Container&>(*m_panel);
    for (int slot = 0; slot < key_count; ++slot)
        require_child(panel, key_name(slot)).add_listener(EventType::Click, "gate_key", [this, slot](Event&) { key(slot); });
    require_child(panel, "gate_cancel").add_listener(EventType::Click, "gate_cancel", [this](Event&) { cancel(); });
    new_task();
}

void Gate::new_task()
{
    auto random = [this] { return m_root.random(); };
    std::vector<int> digits(key_count);
    std::iota(digits.begin(), digits.end(), 0);
    shuffle_by_swaps(digits, random);
    std::copy(digits.begin(), digits.end(), m_digits.begin());
    // Four different digits: the first four of a second shuffle.
    shuffle_by_swaps(digits, random);
    m_task.assign(digits.begin(), digits.begin() + task_length);
    m_tapped = 0;

    auto& panel = static_cast<Container&>(*m_panel);
    for (int slot = 0; slot < key_count; ++slot) {
        auto& key = require_child(panel, key_name(slot));
        key.set_alpha(1);
        // The grown-up reads the task: the keys show the digits of the interface's language.
        m_style.show_reader_number(require_child(key, "digit"), m_digits[slot]);
    }
    auto const& lib = m_root.lib();
    std::vector<std::string> words;
    for (int d : m_task)
        words.push_back(message(lib, "number." + std::to_string(d)));
    auto& field = require_child(panel, "gate_task");
    if (field.kind() != ObjectKind::Text) {
        content_defect(panel, "object 'gate_task' is not a text field");
        return;
    }
    auto& task = static_cast<TextField&>(field);
    task.set_text(fill(message(lib, "gate.task"), words));
    if (auto const* catalogue = lib.catalogue())
        task.set_direction(catalogue->direction);
}

void Gate::key(int slot)
{
    if (!m_panel || m_tapped >= static_cast<int>(m_task.size()))
        return;
    if (m_digits[slot] != m_task[m_tapped]) {
        // A wrong tap: a new task and a new order, so a guess teaches nothing.
        new_task();
        return;
    }
    // The tapped key fades: the grown-up sees how far the task has come.
    require_child(static_cast<Container&>(*m_panel), key_name(slot)).set_alpha(0.35);
    if (++m_tapped < static_cast<int>(m_task.size()))
        return;
    auto passed = std::move(m_passed);
    close();
    if (passed)
        passed();
}

DisplayObject* Gate::key_showing(int digit) const
{
    auto& panel = static_cast<Container&>(*m_panel);
    for (int slot = 0; slot < key_count; ++slot)
        if (m_digits[slot] == digit)
            return &require_child(panel, key_name(slot));
    return nullptr;
}

void Gate::cancel()
{
    if (!m_panel)
        return;
    close();
}

void Gate::close()
{
    remove_if_shown(m_panel.get());
    m_panel.reset();
    m_passed = nullptr;
    m_task.clear();
    m_tapped = 0;
}

}
