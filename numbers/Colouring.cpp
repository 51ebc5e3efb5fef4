// The colouring pages: the palette, filling the regions under a tap, sparkles and piano notes.
#include "numbers/Numbers.h"
#include "engine/Clip.h"
#include "shell/AppRoot.h"

namespace sc::app {

static constexpr int swatch_count = 17;

void Numbers::page_entry()
{
    F_ArabicEnglishArrow();
    AppRoot::on(m_root.obj("button_next"), EventType::Click, "fl_button_next", [this] { fl_button_next(); });
    AppRoot::on(m_root.obj("button_back_2"), EventType::Click, "fl_button_back1_2", [this] { fl_button_back1_2(); });
    coloring();
}

void Numbers::coloring()
{
    AppRoot::on_event(m_root.obj("Colo_Book"), EventType::Click, "on_Colo_Book_click", [this](Event& e) {
        if (e.current_target)
            on_Colo_Book_click(*e.current_target, e.stage_point);
    });
    for (int i = 0; i < swatch_count; ++i) {
        auto& swatch = m_root.obj("palette_" + std::to_string(i));
        if (static_cast<size_t>(i) < m_root.colors.size())
            swatch.set_color_transform(ColorTransform::tint(m_root.colors[static_cast<size_t>(i)]));
        swatch.set_field("ind", static_cast<double>(i));
        AppRoot::on_event(swatch, EventType::Click, "on_palette_click", [this](Event& e) {
            if (e.current_target)
                on_palette_click(*e.current_target);
        });
        AppRoot::on_event(swatch, EventType::Click, "fl_MD", [this](Event& e) { fl_MD(e.stage_point); });
    }
}

void Numbers::on_palette_click(DisplayObject& swatch)
{
    m_root.current_color = static_cast<int>(value_as_number(swatch.field("ind")).value_or(0));
    if (m_root.current_color >= 0 && static_cast<size_t>(m_root.current_color) < m_root.colors.size())
        m_root.blueTint = ColorTransform::tint(m_root.colors[static_cast<size_t>(m_root.current_color)]);
    for (int i = 0; i < swatch_count; ++i) {
        auto& s = m_root.obj("palette_" + std::to_string(i));
        s.set_scale_x(1);
        s.set_scale_y(1);
    }
    swatch.set_scale_x(1.2);
    swatch.set_scale_y(1);
}

void Numbers::on_Colo_Book_click(DisplayObject& book, Point stage_point)
{
    if (book.kind() != ObjectKind::Clip && book.kind() != ObjectKind::Container)
        return;
    int index = m_root.current_color;
    if (index < 0 || static_cast<size_t>(index) >= m_root.colors.size())
        return;
    auto fill = ColorTransform::tint(m_root.colors[static_cast<size_t>(index)]);
    auto regions = static_cast<Container&>(book).children();
    for (auto const& region : regions) {
        if (!region->hit_test_point(stage_point, HitTest::Shape))
            continue;
        auto transform = fill;
        transform.alpha_multiplier = region->color_transform().alpha_multiplier;
        transform.alpha_offset = region->color_transform().alpha_offset;
        region->set_color_transform(transform);
    }
}

void Numbers::fl_MD(Point stage_point)
{
    for (int k = 0; k < static_cast<int>(m_root.maxParticles); ++k) {
        addParticle(stage_point);
        m_root.sound_Piano();
    }
}

void Numbers::addParticle(Point stage_point)
{
    auto dot = m_root.create("DOT");
    dot->set_alpha(m_root.random() * 0.8 + 0.2);
    dot->set_color_transform(m_root.blueTint);
    dot->set_scale(m_root.random() * 0.8 + 0.2);
    dot->set_field("xMovement", m_root.random() * 10 - 5);
    dot->set_field("yMovement", m_root.random() * 10 - 5);

    auto& particles = m_root.particleArray;
    particles.push_back(dot);
    m_root.add_on_top(dot, stage_point);
    dot->set_cache_as_bitmap(true);
    if (static_cast<double>(particles.size()) >= m_root.maxParticles) {
        AppRoot::remove_if_shown(particles.front().get());
        particles.erase(particles.begin());
    }

    // The tick belongs to the sparkle: it ends when the sparkle is dropped and freed.
    DisplayObject* self = dot.get();
    dot->add_tick("moveParticle", [self] {
        self->set_x(self->x() + value_as_number(self->field("xMovement")).value_or(0));
        self->set_y(self->y() + value_as_number(self->field("yMovement")).value_or(0));
    });
}

}
