// The rewards every activity shares: the star burst and the gift that drops into a new gift holder and bounces.
#pragma once

#include "spine/AppRoot.h"

#include <functional>

namespace sc::app {

class Rewards final : public Module {
public:
    explicit Rewards(AppRoot&);
    // Binds the gift class; on every home entry `container` becomes a new, empty holder, not shown.
    void install(AppRoot&) override;

    // A new GroupStars on top of the screen (in the calm mode, its calm art: fewer stars, slower).
    void add_star_burst(Point at);
    // A new Container on top at (65, 0), kept in `container`, with a gift thrown up inside; a tap on the gift
    // runs `on_tap`.
    void drop_gift(std::function<void()> on_tap);

private:
    AppRoot& m_root;
};

}
