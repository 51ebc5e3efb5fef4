// How a child plays beyond the plain touch screen, as the grown-ups set it: a calm mode for children whom motion
// upsets, and the one-switch scan for children who play with a single key.
#pragma once

namespace sc::app {

struct Access {
    // No shaking, slower flights and fewer particles.
    bool calm { false };
    // The focus ring steps to the next target on its own every `scan_ms` milliseconds, and the switch taps; 0: the
    // ring moves only by the keys.
    int scan_ms { 0 };

    bool operator==(Access const&) const = default;
};

}
