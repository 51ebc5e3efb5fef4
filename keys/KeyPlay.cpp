// KeyPlay: the focus ring follows the interface language and the grown-ups' scan step; the driver reads where it is.
#include "keys/KeyPlay.h"
#include "engine/Color.h"

namespace sc::app {

KeyPlay::KeyPlay(AppRoot& root, NumeralStyle& style)
    : m_root(root)
    , m_style(style)
    , m_focus(root.context().stage)
{
}

void KeyPlay::install(AppRoot& root)
{
    m_focus.set_direction([this] { return m_style.right_to_left() ? ReadingDirection::RightToLeft : ReadingDirection::LeftToRight; });
    root.on_access_change([this] { m_focus.set_scan_ms(m_root.access().scan_ms); });
    // Where the ring is (`-` while it is not drawn), and the places it visits on this screen, in order.
    root.fields().add_reader("focus", [this] { return m_focus.showing() ? path_of(m_focus.focused()) : std::string("-"); });
    root.fields().add_object("focused", [this] { return m_focus.showing() ? m_focus.focused() : nullptr; });
    // The tint of what the ring is on ("none" for none): a region the ring painted shows its colour here.
    root.fields().add_reader("focus_tint", [this] {
        auto const* o = m_focus.showing() ? m_focus.focused() : nullptr;
        auto const c = o ? o->color_transform().tint_color() : std::nullopt;
        return c ? format_rgb(*c) : std::string("none");
    });
    root.fields().add_reader("focus_order", [this] {
        std::string out;
        for (auto const* o : m_focus.targets())
            out += (out.empty() ? "" : ",") + path_of(o);
        return out;
    });
}

std::string KeyPlay::path_of(DisplayObject const* o)
{
    if (!o)
        return "-";
    std::string path;
    for (; o && o->parent(); o = o->parent()) {
        auto const& name = o->name().empty() ? o->class_name() : o->name();
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

}
