// Control over the app's own life: quitting.
#pragma once

namespace sc {

class AppControl {
public:
    virtual ~AppControl() = default;
    // Ends the app; the main loop stops after the current tick.
    virtual void quit() = 0;
    virtual bool has_quit() const = 0;
};

}
