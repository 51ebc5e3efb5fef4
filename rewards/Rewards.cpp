// The star burst and the gift drop.
#include "rewards/Rewards.h"
#include "engine/Debug.h"
#include "rewards/Gift.h"
#include "rewards/SimplePhysics.h"

namespace sc::app {

Rewards::Rewards(AppRoot& root)
    : m_root(root)
{
}

void Rewards::install(AppRoot& root)
{
    root.lib().bind_class("Gift", [](TimelineRef timeline, Library* library) -> std::shared_ptr<Clip> {
        return std::make_shared<Gift>(std::move(timeline), library);
    });
    root.on_home_entry([this] { m_root.container = std::static_pointer_cast<Clip>(m_root.create("Container")); });
}

void Rewards::add_star_burst(Point at)
{
    if (!m_root.access().calm) {
        m_root.add_on_top(m_root.create("GroupStars"), at);
        return;
    }
    // The calm burst: fewer stars, flying twice as slowly. It is the same reward, and is known by the same class.
    auto burst = m_root.create("num_CalmStars");
    burst->set_class_name("GroupStars");
    m_root.add_on_top(burst, at);
}

void Rewards::drop_gift(std::function<void()> on_tap)
{
    auto container = std::dynamic_pointer_cast<Clip>(m_root.create("Container"));
    if (!container) {
        content_defect(m_root, "symbol 'Container' is not a clip");
        return;
    }
    m_root.container = container;
    m_root.add_on_top(container, { 65, 0 });
    SimplePhysics::start(m_root, container, std::move(on_tap));
}

}
