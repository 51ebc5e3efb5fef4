// The colouring pages: the palette, filling the regions under a tap, sparkles and piano notes.
#include "numbers/Numbers.h"
#include "engine/Focus.h"
#include "spine/Calm.h"
#include "spine/Progress.h"

namespace sc::app {

static constexpr int swatch_count = 17;

void Numbers::page_entry()
{
    if (auto* progress = progress_of(m_root))
        progress->colouring_opened(m_root.The_Number);
    F_ArabicEnglishArrow();
    require_child(m_root, "button_next").add_listener(EventType::Click, "fl_button_next", [this](Event&) { fl_button_next(); });
    require_child(m_root, "button_back_2").add_listener(EventType::Click, "fl_button_back1_2", [this](Event&) { fl_button_back1_2(); });
    coloring();
}

void Numbers::coloring()
{
    auto& book = require_child(m_root, "Colo_Book");
    // Without a pointer, each region of the picture is a place of its own to paint.
    book.set_field(focus_parts_field, true);
    book.add_listener(EventType::Click, "on_Colo_Book_click", [this](Event& e) {
        if (e.current_target)
            on_Colo_Book_click(*e.current_target, e.stage_point);
    });
    for (int i = 0; i < swatch_count; ++i) {
        auto& swatch = require_child(m_root, "palette_" + std::to_string(i));
        if (static_cast<size_t>(i) < colors.size())
            swatch.set_color_transform(ColorTransform::tint(colors[static_cast<size_t>(i)]));
        swatch.set_field("ind", static_cast<double>(i));
        swatch.add_listener(EventType::Click, "on_palette_click", [this](Event& e) {
            if (e.current_target)
                on_palette_click(*e.current_target);
        });
        swatch.add_listener(EventType::Click, "fl_MD", [this](Event& e) { fl_MD(e.stage_point); });
    }
}

void Numbers::on_palette_click(DisplayObject& swatch)
{
    current_color = static_cast<int>(value_as_number(swatch.field("ind")).value_or(0));
    if (current_color >= 0 && static_cast<size_t>(current_color) < colors.size())
        blueTint = ColorTransform::tint(colors[static_cast<size_t>(current_color)]);
    for (int i = 0; i < swatch_count; ++i) {
        auto& s = require_child(m_root, "palette_" + std::to_string(i));
        s.set_scale_x(1);
        s.set_scale_y(1);
    }
    swatch.set_scale_x(1.2);
    swatch.set_scale_y(1);
    // The widening alone is hard to see on a pale crayon: a tick marks the choice as well.
    auto& mark = require_child(m_root, "palette_mark");
    mark.set_position(swatch.position());
    mark.set_visible(true);
}

void Numbers::on_Colo_Book_click(DisplayObject& book, Point stage_point)
{
    if (book.kind() != ObjectKind::Clip && book.kind() != ObjectKind::Container)
        return;
    int index = current_color;
    if (index < 0 || static_cast<size_t>(index) >= colors.size())
        return;
    auto fill = ColorTransform::tint(colors[static_cast<size_t>(index)]);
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
    // The calm mode makes one sparkle in a few, drifting more slowly; the notes are the same.
    int share = sparkle_share(m_root.access());
    for (int k = 0; k < static_cast<int>(maxParticles); ++k) {
        if (k % share == 0)
            addParticle(stage_point);
        else
            skip_particle();
        m_root.cues().sound_Piano();
    }
}

// The draws of a sparkle that is not made, so that the game's later draws are those of a burst in full.
void Numbers::skip_particle()
{
    for (int draw = 0; draw < 4; ++draw)
        m_root.random();
}

void Numbers::addParticle(Point stage_point)
{
    auto dot = m_root.create("DOT");
    dot->set_alpha(m_root.random() * 0.8 + 0.2);
    dot->set_color_transform(blueTint);
    dot->set_scale(m_root.random() * 0.8 + 0.2);
    double x_movement = m_root.random() * 10 - 5;
    double y_movement = m_root.random() * 10 - 5;
    if (double slowdown = motion_slowdown(m_root.access()); slowdown > 1) {
        x_movement /= slowdown;
        y_movement /= slowdown;
    }
    dot->set_field("xMovement", x_movement);
    dot->set_field("yMovement", y_movement);

    auto& particles = m_root.particleArray;
    particles.push_back(dot);
    m_root.add_on_top(dot, stage_point);
    dot->set_cache_as_bitmap(true);
    if (static_cast<double>(particles.size()) >= maxParticles) {
        remove_if_shown(particles.front().get());
        particles.erase(particles.begin());
    }

    // The tick belongs to the sparkle: it ends when the sparkle is dropped and freed. A sparkle that has drifted off the
    // stage and goes on away from it is never seen again: it rests, and ticks passed without running bring it on
    // as its drift would have.
    DisplayObject* self = dot.get();
    auto& stage = m_root.context().stage;
    stage.add_tick(self, "moveParticle", [self] { moveParticle(*self, 1); },
        { [self, &stage] { return drifted_away(*self, stage.size()); }, [self](uint64_t ticks) { moveParticle(*self, ticks); } });
}

void Numbers::moveParticle(DisplayObject& sparkle, uint64_t ticks)
{
    double const dx = value_as_number(sparkle.field("xMovement")).value_or(0);
    double const dy = value_as_number(sparkle.field("yMovement")).value_or(0);
    // Step by step, so that many ticks at once land exactly where as many single ones would.
    double x = sparkle.x();
    double y = sparkle.y();
    for (uint64_t i = 0; i < ticks; ++i) {
        x += dx;
        y += dy;
    }
    sparkle.set_x(x);
    sparkle.set_y(y);
}

bool Numbers::drifted_away(DisplayObject const& sparkle, StageSize const& stage)
{
    // Room for the edge pixels a smoothed picture spreads beyond its box.
    constexpr double margin = 4;
    Point drift { value_as_number(sparkle.field("xMovement")).value_or(0), value_as_number(sparkle.field("yMovement")).value_or(0) };
    if ((drift.x == 0 && drift.y == 0) || !sparkle.on_stage())
        return true;
    // The drift as the stage sees it, through whatever holds the sparkle.
    if (auto const* parent = sparkle.parent()) {
        Matrix const m = parent->global_matrix();
        Point const from = m.apply(Point {});
        Point const to = m.apply(drift);
        drift = { to.x - from.x, to.y - from.y };
    }
    Rect const box = sparkle.stage_bounds();
    return (box.max_x < -margin && drift.x <= 0) || (box.min_x > stage.width + margin && drift.x >= 0)
        || (box.max_y < -margin && drift.y <= 0) || (box.min_y > stage.height + margin && drift.y >= 0);
}

}
